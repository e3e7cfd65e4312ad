#version 330 core
// Texture x vertex colour x _LightTint, lit by one directional light (_LightDirection points
// from the light into the scene) over an ambient floor.
in vec2 v_Uv;
in vec4 v_Color;
in vec3 v_Normal;
uniform sampler2D _MainTex;
uniform vec4 _LightTint = vec4(1.0);
uniform vec4 _LightDirection = vec4(0.3, -0.5, 1.0, 0.0);
uniform float _Ambient = 0.35;
out vec4 o_Color;
void main() {
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, -normalize(_LightDirection.xyz)), 0.0);
    vec4 albedo = texture(_MainTex, v_Uv) * v_Color * _LightTint;
    o_Color = vec4(albedo.rgb * (_Ambient + (1.0 - _Ambient) * diffuse), albedo.a);
}
