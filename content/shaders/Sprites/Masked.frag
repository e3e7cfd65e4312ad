#version 330 core
// A picture seen through the alpha of _MaskTex while the mask is on (_MinMaskValue 0); a
// cancelled mask (_MinMaskValue 1) shows all of it. _MaxMaskValue caps what shows.
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform float _MinMaskValue = 0.0;
uniform float _MaxMaskValue = 1.0;
out vec4 o_Color;
void main() {
    float mask = clamp(max(texture(_MaskTex, v_Uv).a, _MinMaskValue), 0.0, _MaxMaskValue);
    vec4 c = texture(_MainTex, v_Uv) * v_Color;
    o_Color = vec4(c.rgb, c.a * mask);
}
