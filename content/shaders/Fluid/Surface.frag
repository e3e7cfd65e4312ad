#version 330 core
// The liquid: where the splatted density passes _Threshold the quad takes _FluidColor, with a
// soft edge _Softness wide and a lighter rim just inside it, so the surface reads as one body.
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _FluidDistanceField;
uniform vec4 _FluidColor = vec4(0.0, 0.0, 0.0, 1.0);
uniform float _Threshold = 0.2;
uniform float _Softness = 0.04;
uniform float _Rim = 0.35;
out vec4 o_Color;
void main() {
    float density = texture(_FluidDistanceField, v_Uv).r;
    float inside = smoothstep(_Threshold - _Softness, _Threshold + _Softness, density);
    float rim = 1.0 - smoothstep(_Threshold, _Threshold * 1.8, density);
    vec3 colour = mix(_FluidColor.rgb, vec3(1.0), rim * _Rim);
    o_Color = vec4(colour, _FluidColor.a * inside) * v_Color;
}
