#version 330 core
// _TextureSample0 tinted by _Color (in v_Color), its colours pushed away from grey by
// _Vibrance (1 leaves them, 0 is grey, above 1 is more vivid).
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _TextureSample0;
uniform float _Vibrance = 1.0;
out vec4 o_Color;
void main() {
    vec4 c = texture(_TextureSample0, v_Uv) * v_Color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    o_Color = vec4(clamp(mix(vec3(grey), c.rgb, _Vibrance), 0.0, 1.0), c.a);
}
