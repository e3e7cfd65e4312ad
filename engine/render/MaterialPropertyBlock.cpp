/*
 * Stores named shader values in a flat list, one entry per name, each tagged with the kind it was
 * last set as. Setters go through Slot, which reuses or adds the entry; getters go through Find
 * and return a fallback when the name is absent or its kind does not fit. Float, int and vector
 * values can be read as one another, while textures and vector arrays answer only to their own
 * getters. Texture scale and offset share one vector under the texture's name plus "_ST".
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace rb {

namespace {
// "<name>_ST" without a heap string for the usual short names: texture offsets are set per frame.
class StName {
public:
    explicit StName(std::string_view name) {
        // Names of up to 61 characters fit with the suffix: "_MainTex" takes 8 + 3 = 11 of the 64.
        // Longer ones go to the heap string.
        if (name.size() + 3 <= sizeof buffer) {
            std::copy(name.begin(), name.end(), buffer);
            std::copy_n("_ST", 3, buffer + name.size());
            view = {buffer, name.size() + 3};
        } else {
            spill = std::string(name) + "_ST";
            view = spill;
        }
    }
    // The view points into this object, so it must not outlive it, and a copied StName would still
    // refer to the original's characters.
    operator std::string_view() const { return view; }

private:
    char buffer[64];
    std::string spill;
    std::string_view view;
};

// The kinds whose setters fill both value and integer, and so can be read through any numeric
// getter.
bool IsNumeric(MaterialPropertyBlock::Kind kind) {
    return kind == MaterialPropertyBlock::Kind::Float || kind == MaterialPropertyBlock::Kind::Int ||
           kind == MaterialPropertyBlock::Kind::Vector;
}
} // namespace

const MaterialPropertyBlock::Property* MaterialPropertyBlock::Find(std::string_view name) const {
    for (const Property& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

// The returned reference holds only until another property is added, as that may move the list.
MaterialPropertyBlock::Property& MaterialPropertyBlock::Slot(std::string_view name, Kind kind) {
    for (Property& p : properties)
        if (p.name == name) {
            p.kind = kind;
            // Lets go of a texture the name held before, which would otherwise stay alive unseen.
            // Other old values remain but are hidden by the kind.
            if (kind != Kind::Texture) p.texture.reset();
            return p;
        }
    properties.push_back({std::string(name), kind, {}, 0, {}, nullptr});
    return properties.back();
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    Property& p = Slot(name, Kind::Float);
    p.value = {value, 0, 0, 0};
    // Kept for GetInt, with the fraction cut off: 2.7 reads as 2.
    p.integer = static_cast<int>(value);
}

void MaterialPropertyBlock::SetInt(std::string_view name, int value) {
    Property& p = Slot(name, Kind::Int);
    p.value = {static_cast<float>(value), 0, 0, 0};
    // The exact integer is kept beside the float, which cannot hold every large value: 16777217
    // would become 16777216.
    p.integer = value;
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& c) {
    // Red, green, blue and alpha go to x, y, z and w unchanged, so a colour can also be read as a
    // vector.
    SetVector(name, {c.r, c.g, c.b, c.a});
}

void MaterialPropertyBlock::SetVector(std::string_view name, const Vec4& value) {
    Property& p = Slot(name, Kind::Vector);
    p.value = value;
    p.integer = static_cast<int>(value.x);
}

void MaterialPropertyBlock::SetVectorArray(std::string_view name, std::span<const Vec4> values) {
    Property& p = Slot(name, Kind::VectorArray);
    p.array.assign(values.begin(), values.end());
}

void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // A null texture still takes a slot and hides any earlier value of that name.
    Slot(name, Kind::Texture).texture = std::move(texture);
}

void MaterialPropertyBlock::SetTextureOffset(std::string_view name, Vec2 offset) {
    const StName st(name);
    // x and y hold the scale, z and w the offset. Reading the old value first keeps the other
    // half: with nothing set, an offset of (0.5, 0) stores (1, 1, 0.5, 0).
    const Vec4 old = GetVector(st, {1, 1, 0, 0});
    SetVector(st, {old.x, old.y, offset.x, offset.y});
}

void MaterialPropertyBlock::SetTextureScale(std::string_view name, Vec2 scale) {
    const StName st(name);
    const Vec4 old = GetVector(st, {1, 1, 0, 0});
    SetVector(st, {scale.x, scale.y, old.z, old.w});
}

// On a vector or colour this gives the first component, such as red.
float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    const Property* p = Find(name);
    return p && IsNumeric(p->kind) ? p->value.x : fallback;
}

int MaterialPropertyBlock::GetInt(std::string_view name, int fallback) const {
    const Property* p = Find(name);
    return p && IsNumeric(p->kind) ? p->integer : fallback;
}

Color MaterialPropertyBlock::GetColor(std::string_view name, const Color& fallback) const {
    const Property* p = Find(name);
    if (!p || !IsNumeric(p->kind)) return fallback;
    return {p->value.x, p->value.y, p->value.z, p->value.w};
}

Vec4 MaterialPropertyBlock::GetVector(std::string_view name, const Vec4& fallback) const {
    const Property* p = Find(name);
    return p && IsNumeric(p->kind) ? p->value : fallback;
}

// The span looks into the stored array without copying, so it must not be used after that property
// is set again or the block changes. A missing name or another kind gives an empty span.
std::span<const Vec4> MaterialPropertyBlock::GetVectorArray(std::string_view name) const {
    const Property* p = Find(name);
    return p && p->kind == Kind::VectorArray ? std::span<const Vec4>(p->array) : std::span<const Vec4>();
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const Property* p = Find(name);
    return p && p->kind == Kind::Texture ? p->texture : nullptr;
}

Vec2 MaterialPropertyBlock::GetTextureOffset(std::string_view name) const {
    // The fallback is scale 1 and offset 0, so a texture without an entry reads as unshifted here
    // and unscaled in GetTextureScale.
    const Vec4 st = GetVector(StName(name), {1, 1, 0, 0});
    return {st.z, st.w};
}

Vec2 MaterialPropertyBlock::GetTextureScale(std::string_view name) const {
    const Vec4 st = GetVector(StName(name), {1, 1, 0, 0});
    return {st.x, st.y};
}

} // namespace rb
