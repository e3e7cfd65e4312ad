#pragma once

#include "engine/events/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Component.h"

#include <memory>

namespace rb {

class Camera;

// Base of everything drawn: sprites, meshes, lines, trails, particles, texts. Drawn while enabled
// on an active object, in order of sorting layer, then sorting order, then depth (farther first).
// Scene fields: "sortingLayer", "sortingOrder", "material" (a material file or a shader name).
class Renderer : public Component {
public:
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    // Null: the kind's default material (shared). Changing it changes every renderer using it.
    std::shared_ptr<Material> sharedMaterial;

    // What this renderer draws with: its own instance when it has one, else the shared material.
    const Material& GetMaterial() const;
    // This renderer's own copy of its material, made from the shared one on the first call;
    // changes to it reach this renderer only. Assigning sharedMaterial later drops the copy.
    Material& MaterialInstance();
    // Per-renderer properties on top of the material. Copy in, copy out.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = properties; }
    bool HasPropertyBlock() const { return !properties.IsEmpty(); }

    // World-space box around what this renderer draws; current also while disabled or inactive.
    virtual Bounds GetBounds() const;
    // Around the object's origin in its own space.
    virtual Bounds GetLocalBounds() const = 0;
    bool IsVisible() const { return IsActiveAndEnabled(); }

    // Raised when a camera has found this renderer visible, before that camera draws anything.
    Event<Camera&>& WillRenderObject() { return willRender; }

    // Drawing, renderer side: update anything the bounds depend on (before culling), then add
    // world-space geometry.
    virtual void PrepareForDraw() {}
    // The texture this renderer draws with, if one: renderers that tie on layer, order and depth
    // are grouped by it so they batch into fewer draws.
    virtual const Texture* BatchTexture() const { return nullptr; }
    virtual void Draw(DrawList& list, const Camera& camera) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual std::shared_ptr<Material> DefaultMaterial() const;
    DrawState StateFor(const Texture* mainTexture) const;
    static Bounds TransformBounds(const Bounds& local, const Mat4& toWorld);

    MaterialPropertyBlock properties;

private:
    Event<Camera&> willRender;
    std::shared_ptr<Material> instance;
    std::shared_ptr<Material> instanceOf; // the shared material the instance was copied from
};

} // namespace rb
