#version 330 core
// One direction of a separable 9-tap Gaussian (sigma about 2 pixels).
in vec2 v_Uv;
uniform sampler2D _MainTex;
out vec4 o_Color;
const float weights[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
void main() {
    vec2 step = vec2(0.0,1.0) / vec2(textureSize(_MainTex, 0));
    vec4 sum = texture(_MainTex, v_Uv) * weights[0];
    for (int i = 1; i < 5; ++i)
        sum += (texture(_MainTex, v_Uv + step * float(i)) + texture(_MainTex, v_Uv - step * float(i))) * weights[i];
    o_Color = sum;
}
