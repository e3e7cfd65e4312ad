/*
 * Gives drawable components their material choice, world bounds and registration with Render,
 * which they join while enabled.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Render.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

const Material& Renderer::GetMaterial() const {
    if (instance && instanceOf == sharedMaterial) return *instance;
    if (sharedMaterial) return *sharedMaterial;
    return *DefaultMaterial();
}

// The copy belongs to one sharedMaterial. Once another is assigned, GetMaterial ignores the old
// copy and the next call here replaces it, dropping its edits.
Material& Renderer::MaterialInstance() {
    if (!instance || instanceOf != sharedMaterial) {
        instance = GetMaterial().Clone();
        instanceOf = sharedMaterial;
    }
    return *instance;
}

std::shared_ptr<Material> Renderer::DefaultMaterial() const { return Material::Shared("Sprites/Default"); }

DrawState Renderer::StateFor(const Texture* mainTexture) const {
    // Points at this renderer's own data, so the state must not outlive it.
    return {&GetMaterial(), mainTexture, properties.IsEmpty() ? nullptr : &properties};
}

Bounds Renderer::GetBounds() const {
    return TransformBounds(GetLocalBounds(), GetTransform().LocalToWorldMatrix());
}

Bounds Renderer::TransformBounds(const Bounds& local, const Mat4& toWorld) {
    const Vec3 lo = local.Min(), hi = local.Max();
    Vec3 min = toWorld.MultiplyPoint(lo), max = min;
    // The bits of i pick the corner: 5 gives hi.x, lo.y, hi.z. All eight are needed because
    // rotation can make any of them the extreme.
    for (int i = 1; i < 8; ++i) {
        const Vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const Vec3 p = toWorld.MultiplyPoint(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    return Bounds::FromMinMax(min, max);
}

void Renderer::OnEnable() { Render::Instance().Add(this); }
void Renderer::OnDisable() { Render::Instance().Remove(this); }

} // namespace rb
