#version 330 core
// The liquid straight from the particle positions (for small worlds): a field of r^2 / d^2 over
// every live particle, coloured where it passes 1.
in vec2 v_Uv;
in vec4 v_Color;
in vec2 v_World;
uniform sampler2D _Points;
uniform int _ParticlesCount = 0;
uniform float _Radius = 4.0;
out vec4 o_Color;
void main() {
    float field = 0.0;
    for (int i = 0; i < _ParticlesCount; ++i) {
        vec2 d = v_World - texelFetch(_Points, ivec2(i % 1024, i / 1024), 0).xy;
        field += _Radius * _Radius / max(dot(d, d), 1e-4);
    }
    o_Color = vec4(v_Color.rgb, v_Color.a * smoothstep(0.9, 1.1, field));
}
