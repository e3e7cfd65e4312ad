#version 330 core
// Glyph coverage is the red channel of the atlas; v_Color carries _Color already.
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    float coverage = texture(_MainTex, v_Uv).r;
    o_Color = vec4(v_Color.rgb, v_Color.a * coverage);
}
