/*
 * Keeps the built-in GLSL programs as string constants and finds them by name. Every table entry
 * pairs the same vertex stage with its own fragment stage and a blend mode, so a change to the
 * vertex outputs affects all of them. The table is built on the first lookup and not changed
 * afterwards, so callers may hold on to the returned pointers while the program runs.
 */
#include "engine/render/detail/ShaderLibrary.h"

namespace rb::detail {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_MVP;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
}
)";

constexpr const char* kTextured = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color = vec4(1.0);
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_Uv) * v_Color * _Color; }
)";

// The red channel is coverage and scales alpha alone: vertex alpha 0.5 with coverage 0.5 gives
// 0.25 before _Color is applied.
constexpr const char* kText = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color = vec4(1.0);
out vec4 o_Color;
void main() {
    float coverage = texture(_MainTex, v_Uv).r;
    o_Color = vec4(v_Color.rgb, v_Color.a * coverage) * _Color;
}
)";

constexpr const char* kColored = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _Color = vec4(1.0);
out vec4 o_Color;
void main() { o_Color = v_Color * _Color; }
)";

// Vertex colour is ignored, so texels pass through unchanged; _MainTex_ST still applies to the uv.
constexpr const char* kBlit = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_Uv); }
)";

const std::vector<ShaderSource>& Shaders() {
    static const std::vector<ShaderSource> shaders = {
        {"Sprites/Default", {{kVertex, kTextured, BlendMode::Alpha}}},
        {"Particles/Additive", {{kVertex, kTextured, BlendMode::Additive}}},
        {"Text", {{kVertex, kText, BlendMode::Alpha}}},
        {"Internal/Colored", {{kVertex, kColored, BlendMode::Alpha}}},
        {"Hidden/Blit", {{kVertex, kBlit, BlendMode::Opaque}}},
    };
    return shaders;
}

} // namespace

// The match is exact and case-sensitive; an unknown name gives nullptr.
const ShaderSource* FindShader(std::string_view name) {
    for (const ShaderSource& s : Shaders())
        if (name == s.name) return &s;
    return nullptr;
}

} // namespace rb::detail
