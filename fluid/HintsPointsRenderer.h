#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace rb {

class QuadsMesh;
class Skin;

// The one renderer of hint dots. Producers (coverage checkpoints while their hint is on) append
// world points to `points` during the frame's updates; after them the dots are rebuilt in one mesh
// and the list emptied. A frame without points keeps the last dots; a level load or the end of
// the hints removes them.
class HintsPointsRenderer : public Component {
public:
    static constexpr int kCapacity = 2000; // dots past it are not drawn

    std::shared_ptr<Skin> skin; // the dot look; a skin of the defaults when not set
    std::vector<Vec3> points;

    // The live renderer, or null: producers then do nothing.
    static HintsPointsRenderer* Instance() { return instance.Get(); }

    HintsPointsRenderer();
    ~HintsPointsRenderer() override;

    const QuadsMesh* GetQuadsMesh() const { return _hintsMesh.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void RemoveDots();

    static inline Handle<HintsPointsRenderer> instance;
    std::unique_ptr<QuadsMesh> _hintsMesh;
    Subscription levelLoaded, hideHints;
};

} // namespace rb
