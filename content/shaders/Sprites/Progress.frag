#version 330 core
// A bar filled from the left up to _Progress (0..1 across the sprite's uvs); the rest shows
// faintly at _EmptyAlpha so the bar's length can be seen.
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform float _Progress = 0.0;
uniform float _EmptyAlpha = 0.25;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_Uv) * v_Color;
    float filled = v_Uv.x <= _Progress ? 1.0 : _EmptyAlpha;
    o_Color = vec4(c.rgb, c.a * filled);
}
