#pragma once

#include "engine/render/ShaderPass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// When a renderer draws within its camera: every "Geometry" renderer first, then the camera's
// AfterOpaque hook, then every "Transparent" one. Within a queue renderers keep the 2D order.
enum class RenderQueue { Geometry, Transparent };
template <> struct EnumNames<RenderQueue> {
    static constexpr std::pair<const char*, RenderQueue> values[] = {
        {"Geometry", RenderQueue::Geometry}, {"Transparent", RenderQueue::Transparent}};
};

// A shader read from content/shaders: "Sprites/Default" is content/shaders/Sprites/Default.json,
//   {"queue": "Transparent", "passes": [{"vertex": "Standard.vert", "fragment": "Sprites/Default.frag",
//    "blend": "Alpha", "zTest": "Always", "zWrite": false, "cull": "Off"}]}
// with the GLSL files named relative to content/shaders. Attributes: 0 position, 1 uv, 2 colour,
// 3 normal, 4 tangent. The engine sets u_MVP (object to clip) and u_Model (object to world); every
// other uniform is a property looked up by name (renderer block, material, globals, else its
// initial value in the GLSL).
class Shader {
public:
    // Loaded on first use and kept for the process; null (logged once) when missing or broken.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // Reads a shader description; GLSL file names are resolved under content/shaders.
    static std::shared_ptr<const Shader> Parse(std::string name, std::string_view json, std::string& error);

    const std::string& Name() const { return name; }
    const std::vector<ShaderPass>& Passes() const { return passes; }
    RenderQueue Queue() const { return queue; }
    // Unique per shader: the GPU side keys its programs by it.
    uint64_t Serial() const { return serial; }

private:
    Shader() = default;
    std::string name;
    std::vector<ShaderPass> passes;
    RenderQueue queue = RenderQueue::Transparent;
    uint64_t serial = 0;
};

} // namespace rb
