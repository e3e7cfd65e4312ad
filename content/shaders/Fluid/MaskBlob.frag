#version 330 core
// A blob of the reveal mask: drawn over what is there, so the mask only ever grows.
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 1.0, 1.0, texture(_MainTex, v_Uv).r * v_Color.a); }
