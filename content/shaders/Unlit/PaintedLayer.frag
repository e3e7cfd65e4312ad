#version 330 core
// What the brushes painted into the screen texture, tinted by the vertex colour, at the pixel's own
// place on screen.
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _BloomTex;
uniform vec4 _ScreenParams;
out vec4 o_Color;
void main() { o_Color = texture(_BloomTex, gl_FragCoord.xy * _ScreenParams.zw) * v_Color; }
