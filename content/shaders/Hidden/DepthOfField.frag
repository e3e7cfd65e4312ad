#version 330 core
// The blurred picture _A over the sharp one _B: _DofIllum - _DofOffset is the share of the blur
// (1 and above: blur alone).
in vec2 v_Uv;
uniform sampler2D _A;
uniform sampler2D _B;
uniform float _DofIllum = 1.5;
uniform float _DofOffset = 0.0;
out vec4 o_Color;
void main() {
    float blur = clamp(_DofIllum - _DofOffset, 0.0, 1.0);
    o_Color = vec4(mix(texture(_B, v_Uv).rgb, texture(_A, v_Uv).rgb, blur), 1.0);
}
