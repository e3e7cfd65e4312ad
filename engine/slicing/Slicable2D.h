#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec4.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Component.h"
#include "engine/slicing/SliceResult.h"

#include <functional>
#include <memory>
#include <vector>

namespace rb {

class Material;
class Texture;

// Marks an object the slicer may cut: its polygon collider is the shape, its sprite (or, on a
// piece, its mesh) the look. Without a polygon collider one is added from the sprite's outline.
class Slicable2D : public Component {
public:
    using SliceCallback = std::function<bool(SliceResult&)>;

    // Runs before the pieces of a cut exist; false keeps the object whole. One callback per owner:
    // registering again replaces it. Callbacks stay with this object; its pieces start without any.
    void AddSliceCallback(const Component& owner, SliceCallback callback);
    void RemoveSliceCallback(const Component& owner);
    // False when a callback refused the cut.
    bool RunSliceCallbacks(SliceResult& result);

    // How the pieces are drawn: the texture, the uv rectangle and the local rectangle it covers.
    struct Look {
        std::shared_ptr<Texture> texture;
        Vec2 localMin;
        Vec2 localSize{1, 1};
        Vec4 uvRect{0, 0, 1, 1}; // u0, v0, u1, v1
        Vec2 flip{1, 1};         // -1 on a mirrored axis
        Color color = Color::White();
        SortingLayer sortingLayer;
        int sortingOrder = 0;
        std::shared_ptr<Material> material;
        // Texture coordinates of a local point.
        Vec2 UvOf(Vec2 local) const;
    };
    // Taken from the sprite renderer the first time it is asked for, then kept (pieces are given
    // their source's look).
    const Look& GetLook();
    void SetLook(Look value) { look = std::move(value), hasLook = true; }

    // Every enabled slicable, in the order they were enabled. A borrow for one call.
    static const std::vector<Handle<Slicable2D>>& Enabled();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Registration {
        Handle<Component> owner;
        SliceCallback callback;
    };
    std::vector<Registration> callbacks;
    Look look;
    bool hasLook = false;
};

} // namespace rb
