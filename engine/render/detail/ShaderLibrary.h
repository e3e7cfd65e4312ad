#pragma once

#include <string_view>
#include <vector>

namespace rb::detail {

enum class BlendMode { Alpha, Additive, Opaque };

struct ShaderPass {
    const char* vertex;
    const char* fragment;
    BlendMode blend;
};

struct ShaderSource {
    const char* name;
    std::vector<ShaderPass> passes;
};

// Our GLSL 330 shaders. Attributes: 0 position, 1 uv, 2 colour. The engine sets u_MVP; every
// other uniform is a property looked up by name (renderer block, material, globals, else its
// initial value).
const ShaderSource* FindShader(std::string_view name);

} // namespace rb::detail
