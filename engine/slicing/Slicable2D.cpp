/*
 * Keeps a shared list of enabled slicables and, per object, the callbacks that may refuse a cut
 * and the look its pieces take over. OnEnable and OnDisable maintain the list, and Enabled drops
 * dead handles before lending it out. Awake sees to it that there is a polygon collider to cut.
 * GetLook reads the sprite renderer once, unless SetLook has already supplied a look.
 */
#include "engine/slicing/Slicable2D.h"

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

namespace {

std::vector<Handle<Slicable2D>>& Registry() {
    static std::vector<Handle<Slicable2D>> enabled;
    return enabled;
}

} // namespace

Vec2 Slicable2D::Look::UvOf(Vec2 local) const {
    const Vec2 unflipped{local.x * flip.x, local.y * flip.y};
    // Mirroring is undone first, then the point becomes a fraction of the rectangle. With
    // localMin.x -2 and width 4, x = 1 gives 0.75, or 0.25 when flipped. A zero size gives 0
    // instead of dividing by it.
    const float tx = localSize.x != 0 ? (unflipped.x - localMin.x) / localSize.x : 0;
    const float ty = localSize.y != 0 ? (unflipped.y - localMin.y) / localSize.y : 0;
    return {uvRect.x + tx * (uvRect.z - uvRect.x), uvRect.y + ty * (uvRect.w - uvRect.y)};
}

void Slicable2D::AddSliceCallback(const Component& owner, SliceCallback callback) {
    const Handle<Component> key(const_cast<Component*>(&owner));
    for (Registration& r : callbacks)
        if (r.owner == key) {
            r.callback = std::move(callback);
            return;
        }
    callbacks.push_back({key, std::move(callback)});
}

void Slicable2D::RemoveSliceCallback(const Component& owner) {
    const Handle<Component> key(const_cast<Component*>(&owner));
    std::erase_if(callbacks, [&](const Registration& r) { return r.owner == key; });
}

bool Slicable2D::RunSliceCallbacks(SliceResult& result) {
    // A callback may register or remove others: run over a snapshot, skipping owners now gone.
    const std::vector<Registration> snapshot = callbacks;
    for (const Registration& r : snapshot) {
        const Component* owner = r.owner.Get();
        if (!owner || owner->IsBeingDestroyed()) continue;
        if (!r.callback(result)) return false;
    }
    return true;
}

const Slicable2D::Look& Slicable2D::GetLook() {
    if (hasLook) return look;
    // Set before the lookup, so an object without a sprite keeps the default look even if it gets
    // a sprite later.
    hasLook = true;
    const SpriteRenderer* renderer = GetObject().GetComponent<SpriteRenderer>();
    if (!renderer || !renderer->sprite) return look;
    const Sprite& sprite = *renderer->sprite;
    const Vec2 drawn = renderer->DrawnSize();
    look.texture = sprite.GetTexture();
    // The pivot is a fraction of the drawn size: width 4 with pivot 0.5 starts at -2.
    look.localMin = {-drawn.x * sprite.Pivot().x, -drawn.y * sprite.Pivot().y};
    look.localSize = drawn;
    look.uvRect = sprite.UvRect();
    look.flip = {renderer->flipX ? -1.0f : 1.0f, renderer->flipY ? -1.0f : 1.0f};
    look.color = renderer->color;
    look.sortingLayer = renderer->sortingLayer;
    look.sortingOrder = renderer->sortingOrder;
    look.material = renderer->sharedMaterial;
    return look;
}

const std::vector<Handle<Slicable2D>>& Slicable2D::Enabled() {
    // The reference is to the live list, which enabling or disabling a slicable changes; copy it
    // before a loop that may do either.
    std::erase_if(Registry(), [](const Handle<Slicable2D>& h) { return !h.Get(); });
    return Registry();
}

void Slicable2D::Awake() {
    if (GetObject().GetComponent<PolygonCollider2D>()) return;
    const SpriteRenderer* renderer = GetObject().GetComponent<SpriteRenderer>();
    auto* collider = GetObject().AddComponent<PolygonCollider2D>();
    if (renderer && renderer->sprite && renderer->sprite->Outline().size() >= 3)
        collider->SetPath(0, renderer->sprite->Outline());
}

void Slicable2D::OnEnable() {
    const Handle<Slicable2D> self(this);
    // The search keeps one entry per slicable, so a stroke over the list meets it once.
    if (std::find(Registry().begin(), Registry().end(), self) == Registry().end()) Registry().push_back(self);
}

void Slicable2D::OnDisable() { std::erase(Registry(), Handle<Slicable2D>(this)); }

} // namespace rb
