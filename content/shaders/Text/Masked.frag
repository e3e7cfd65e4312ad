#version 330 core
// A text behind blinds while the mask is on (_MinMaskValue 0): every other band of
// _BandPixels screen rows is hidden, so the words can be guessed but not read. A cancelled
// mask (_MinMaskValue 1) shows it whole.
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform float _MinMaskValue = 0.0;
uniform float _BandPixels = 6.0;
out vec4 o_Color;
void main() {
    float band = step(0.5, fract(gl_FragCoord.y / (2.0 * _BandPixels)));
    float coverage = texture(_MainTex, v_Uv).r * max(band, _MinMaskValue);
    o_Color = vec4(v_Color.rgb, v_Color.a * coverage);
}
