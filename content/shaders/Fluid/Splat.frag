#version 330 core
// One particle's share of the density field: the blob's alpha, added up in the red channel.
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 1.0, 1.0, texture(_MainTex, v_Uv).r * v_Color.a); }
