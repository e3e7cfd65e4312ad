#version 330 core
// Shared by the 2D shaders: position, uv (scaled and offset by _MainTex_ST) and colour. The
// material's _Color is applied here, per vertex: it is the same for the whole draw, so the
// fragments get the same product for a fraction of the work.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_MVP;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color * _Color;
}
