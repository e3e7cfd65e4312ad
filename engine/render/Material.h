#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/FieldCodec.h"

#include <memory>
#include <string>
#include <string_view>

namespace rb {

// One of our shaders with property values. Shaders by name:
//   "Sprites/Default"     texture x vertex colour x _Color, alpha blended (sprites, meshes, lines, particles)
//   "Particles/Additive"  the same, added to what is behind
//   "Text"                glyph coverage from the red channel of _MainTex x vertex colour x _Color
//   "Internal/Colored"    vertex colour x _Color, no texture
//   "Hidden/Blit"         copies _MainTex (for blits)
class Material {
public:
    // A new material; an unknown shader is logged and replaced by "Sprites/Default".
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    // The one material per shader that renderers share unless given their own.
    static std::shared_ptr<Material> Shared(std::string_view shaderName);
    // A copy with the same shader and properties.
    std::shared_ptr<Material> Clone() const;

    const std::string& ShaderName() const { return shaderName; }
    int PassCount() const;

    MaterialPropertyBlock& Properties() { return properties; }
    const MaterialPropertyBlock& Properties() const { return properties; }
    // "_Color", white unless set.
    Color GetColor() const { return properties.GetColor("_Color"); }
    void SetColor(const Color& c) { properties.SetColor("_Color", c); }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        properties.SetTexture("_MainTex", std::move(texture));
    }
    std::shared_ptr<Texture> MainTexture() const { return properties.GetTexture("_MainTex"); }

    static bool ShaderExists(std::string_view shaderName);

private:
    explicit Material(std::string shaderName) : shaderName(std::move(shaderName)) {}
    std::string shaderName;
    MaterialPropertyBlock properties;
};

// A material field names a shader; the renderers then share that shader's material.
template <> struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const DataNode& n, std::shared_ptr<Material>& out, LoadContext& ctx);
};

} // namespace rb
