#version 330 core
// A text that shows where the fluid has flowed. Its vertices are in world space: the fragment's
// place in the drawn box (_WorldClipRect) is mapped onto the text's place in the level picture
// (_MaskUV_Rect) to read the mask. _MinFluidMask 1 shows it all.
in vec2 v_Uv;
in vec4 v_Color;
in vec2 v_World;
uniform sampler2D _MainTex;
uniform sampler2D _FluidMask;
uniform vec4 _MaskUV_Rect = vec4(0.0, 0.0, 1.0, 1.0);
uniform vec4 _WorldClipRect = vec4(0.0, 0.0, 1.0, 1.0);
uniform float _MinFluidMask = 0.0;
out vec4 o_Color;
void main() {
    vec2 inBox = (v_World - _WorldClipRect.xy) / max(_WorldClipRect.zw - _WorldClipRect.xy, vec2(1e-4));
    float mask = texture(_FluidMask, mix(_MaskUV_Rect.xy, _MaskUV_Rect.zw, inBox)).a;
    float shown = max(smoothstep(0.15, 0.6, mask), _MinFluidMask);
    o_Color = vec4(v_Color.rgb, v_Color.a * texture(_MainTex, v_Uv).r * shown);
}
