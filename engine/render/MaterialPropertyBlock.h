#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec4.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

class Texture;

// Shader properties by name ("_MainTex", "_Color", "_Progress", ...): floats, ints, colours,
// vectors, vector arrays and textures. A texture's scale and offset live in the vector
// "<name>_ST" = (scale x, scale y, offset x, offset y). Used by materials and, per renderer, on top
// of the material. Setting a property that is already there allocates nothing (a vector array
// only when it grows).
class MaterialPropertyBlock {
public:
    enum class Kind { Float, Int, Vector, VectorArray, Texture };
    struct Property {
        std::string name;
        Kind kind = Kind::Float;
        Vec4 value; // a float or an int is x; a colour is (r, g, b, a)
        int integer = 0;
        std::vector<Vec4> array;
        std::shared_ptr<Texture> texture;
    };

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetColor(std::string_view name, const Color& value);
    void SetVector(std::string_view name, const Vec4& value);
    // A shader reads the array either as a uniform array of its capacity ("uniform vec4
    // _Points[64];", items past it dropped; GL 3.3 promises room for about 250 vec4s in all), or,
    // for any length, as a float texture ("uniform sampler2D _Points;") where item i is
    // texelFetch(_Points, ivec2(i % 1024, i / 1024), 0).
    void SetVectorArray(std::string_view name, std::span<const Vec4> values);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTextureOffset(std::string_view name, Vec2 offset);
    void SetTextureScale(std::string_view name, Vec2 scale);

    // The fallback when the property is not set here.
    float GetFloat(std::string_view name, float fallback = 0) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    Color GetColor(std::string_view name, const Color& fallback = Color::White()) const;
    Vec4 GetVector(std::string_view name, const Vec4& fallback = {}) const;
    std::span<const Vec4> GetVectorArray(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    Vec2 GetTextureOffset(std::string_view name) const;
    Vec2 GetTextureScale(std::string_view name) const;

    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    const Property* Find(std::string_view name) const;
    bool IsEmpty() const { return properties.empty(); }
    void Clear() { properties.clear(); }
    const std::vector<Property>& Properties() const { return properties; }

private:
    Property& Slot(std::string_view name, Kind kind);
    std::vector<Property> properties;
};

} // namespace rb
