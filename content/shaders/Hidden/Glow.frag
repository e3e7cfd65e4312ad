#version 330 core
// A soft halo around bright parts: what is brighter than _Threshold in a ring of taps
// _Radius pixels out is added back, times _GlowStrength and _GlowColor.
in vec2 v_Uv;
uniform sampler2D _MainTex;
uniform float _Threshold = 0.6;
uniform float _Radius = 6.0;
uniform float _GlowStrength = 1.0;
uniform vec4 _GlowColor = vec4(1.0);
out vec4 o_Color;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec4 base = texture(_MainTex, v_Uv);
    vec3 halo = vec3(0.0);
    for (int ring = 1; ring <= 3; ++ring)
        for (int i = 0; i < 8; ++i) {
            float angle = float(i) * 0.785398;
            vec2 offset = vec2(cos(angle), sin(angle)) * _Radius * float(ring) / 3.0 * texel;
            halo += max(texture(_MainTex, v_Uv + offset).rgb - _Threshold, 0.0);
        }
    o_Color = vec4(base.rgb + halo / 24.0 * _GlowStrength * _GlowColor.rgb, 1.0);
}
