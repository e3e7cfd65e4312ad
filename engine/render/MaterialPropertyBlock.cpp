#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Texture.h"

namespace rb {

namespace {
std::string StName(std::string_view name) { return std::string(name) + "_ST"; }
} // namespace

const MaterialPropertyBlock::Property* MaterialPropertyBlock::Find(std::string_view name) const {
    for (const Property& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

MaterialPropertyBlock::Property& MaterialPropertyBlock::Slot(std::string_view name, Kind kind) {
    for (Property& p : properties)
        if (p.name == name) {
            p.kind = kind;
            return p;
        }
    properties.push_back({std::string(name), kind, {}, nullptr});
    return properties.back();
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    Property& p = Slot(name, Kind::Float);
    p.value = {value, 0, 0, 0};
    p.texture.reset();
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& c) {
    SetVector(name, {c.r, c.g, c.b, c.a});
}

void MaterialPropertyBlock::SetVector(std::string_view name, const Vec4& value) {
    Property& p = Slot(name, Kind::Vector);
    p.value = value;
    p.texture.reset();
}

void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name, Kind::Texture).texture = std::move(texture);
}

Vec4 MaterialPropertyBlock::TextureTransform(std::string_view name) const {
    return GetVector(StName(name), {1, 1, 0, 0});
}

void MaterialPropertyBlock::SetTextureOffset(std::string_view name, Vec2 offset) {
    Vec4 st = TextureTransform(name);
    SetVector(StName(name), {st.x, st.y, offset.x, offset.y});
}

void MaterialPropertyBlock::SetTextureScale(std::string_view name, Vec2 scale) {
    Vec4 st = TextureTransform(name);
    SetVector(StName(name), {scale.x, scale.y, st.z, st.w});
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    const Property* p = Find(name);
    return p && p->kind != Kind::Texture ? p->value.x : fallback;
}

Color MaterialPropertyBlock::GetColor(std::string_view name, const Color& fallback) const {
    const Property* p = Find(name);
    if (!p || p->kind == Kind::Texture) return fallback;
    return {p->value.x, p->value.y, p->value.z, p->value.w};
}

Vec4 MaterialPropertyBlock::GetVector(std::string_view name, const Vec4& fallback) const {
    const Property* p = Find(name);
    return p && p->kind != Kind::Texture ? p->value : fallback;
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const Property* p = Find(name);
    return p && p->kind == Kind::Texture ? p->texture : nullptr;
}

Vec2 MaterialPropertyBlock::GetTextureOffset(std::string_view name) const {
    Vec4 st = TextureTransform(name);
    return {st.z, st.w};
}

Vec2 MaterialPropertyBlock::GetTextureScale(std::string_view name) const {
    Vec4 st = TextureTransform(name);
    return {st.x, st.y};
}

} // namespace rb
