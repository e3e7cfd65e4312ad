#version 330 core
// World-space normal for one directional light.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec3 a_Normal;
uniform mat4 u_MVP;
uniform mat4 u_Model;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_Normal;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    v_Normal = mat3(u_Model) * a_Normal;
}
