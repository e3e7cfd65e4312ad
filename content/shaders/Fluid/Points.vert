#version 330 core
// The 2D vertex with its world position, for shaders that work in world units.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_MVP;
uniform mat4 u_Model;
uniform vec4 _Color = vec4(1.0);
out vec2 v_Uv;
out vec4 v_Color;
out vec2 v_World;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_World = (u_Model * vec4(a_Position, 1.0)).xy;
    v_Uv = a_Uv;
    v_Color = a_Color * _Color;
}
