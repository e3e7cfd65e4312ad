#version 330 core
// The hand-drawn wobble: the picture is read through a noise offset that jumps to a new
// pattern every _NoiseSnap seconds, like redrawn frames of a sketch. _NoiseScale is the
// offset's size in hundredths of the picture; 0 holds it still. _Color comes in v_Color.
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Time;
uniform float _NoiseScale = 2.0;
uniform float _NoiseSnap = 0.25;
out vec4 o_Color;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), u.x),
               u.y);
}

void main() {
    float frame = _NoiseSnap > 0.0 ? floor(_Time.y / _NoiseSnap) : 0.0;
    vec2 seed = v_Uv * 8.0 + vec2(frame * 17.0, frame * 31.0);
    vec2 offset = vec2(Noise(seed), Noise(seed + 5.2)) - 0.5;
    o_Color = texture(_MainTex, v_Uv + offset * _NoiseScale * 0.01) * v_Color;
}
