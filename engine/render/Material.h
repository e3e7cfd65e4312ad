#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/FieldCodec.h"

#include <memory>
#include <string>
#include <string_view>

namespace rb {

class Shader;

// A shader (content/shaders) with property values. A material file ("materials/Glow" is
// content/materials/Glow.json) names its shader and sets properties:
//   {"shader": "Sprites/Default", "properties": {"_Color": "#FF8000", "_NoiseScale": 2,
//    "_Count": {"int": 3}, "_Offset": [0, 1, 0, 0], "_Points": [[0, 0, 0, 1], [1, 0, 0, 1]],
//    "_MainTex": "images/star.png"}}
// A number is a float, "#RRGGBB[AA]" a colour, [x, y, z, w] a vector, an array of those a vector
// array, any other string a texture by content path.
class Material {
public:
    // A new material; an unknown shader is logged and replaced by "Sprites/Default".
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    // The one material per shader that renderers share unless given their own.
    static std::shared_ptr<Material> Shared(std::string_view shaderName);
    // A material file by content path without extension; shared while in use. Null with a message.
    static std::shared_ptr<Material> Load(std::string_view path, std::string& error);
    // A copy with the same shader and properties.
    std::shared_ptr<Material> Clone() const;

    // Null only when the content folder lacks even the default shader: such a material draws nothing.
    const Shader* GetShader() const { return shader.get(); }
    const std::string& ShaderName() const;
    int PassCount() const;
    // The content path of a loaded material, else empty.
    const std::string& Path() const { return path; }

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
    explicit Material(std::shared_ptr<const Shader> shader) : shader(std::move(shader)) {}
    std::shared_ptr<const Shader> shader;
    std::string path;
    MaterialPropertyBlock properties;
};

// A material field is a material file ("materials/Glow") or, for a string that does not start
// with "materials/", a shader name whose shared material the renderers then use.
template <> struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const DataNode& n, std::shared_ptr<Material>& out, LoadContext& ctx);
};

} // namespace rb
