#version 330 core
// A sprite that shows where the fluid has flowed: the mask is read at the sprite's place in the
// level picture (_MaskUV_Rect: min x, min y, max x, max y in the picture's 0..1 frame).
// _MinFluidMask 1 shows it all.
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform sampler2D _FluidMask;
uniform vec4 _MaskUV_Rect = vec4(0.0, 0.0, 1.0, 1.0);
uniform float _MinFluidMask = 0.0;
out vec4 o_Color;
void main() {
    float mask = texture(_FluidMask, mix(_MaskUV_Rect.xy, _MaskUV_Rect.zw, v_Uv)).a;
    float shown = max(smoothstep(0.15, 0.6, mask), _MinFluidMask);
    vec4 c = texture(_MainTex, v_Uv) * v_Color;
    o_Color = vec4(c.rgb, c.a * shown);
}
