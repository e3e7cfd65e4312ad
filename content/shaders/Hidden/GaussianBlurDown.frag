#version 330 core
// A quarter-size copy: the mean of a 4 x 4 block of source pixels, read as four bilinear taps.
in vec2 v_Uv;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    o_Color = 0.25 * (texture(_MainTex, v_Uv + texel * vec2(-1.0, -1.0)) + texture(_MainTex, v_Uv + texel * vec2(1.0, -1.0)) +
                      texture(_MainTex, v_Uv + texel * vec2(-1.0, 1.0)) + texture(_MainTex, v_Uv + texel * vec2(1.0, 1.0)));
}
