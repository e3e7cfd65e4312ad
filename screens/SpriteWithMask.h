#pragma once

#include "blocks/Maskable.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace rb {

class Renderer;

// Switches its renderer's shader mask on ("_MinMaskValue" 0) at the first frame; CancelMask
// reveals the hidden part ("_MinMaskValue" 1) for good. "_MaxMaskValue" caps what shows.
class SpriteWithMask : public Maskable {
public:
    bool CancelMaskOnComplete = false;

    // Also before start: the cancel waits for the renderer and stays in force.
    void CancelMask() override;
    void SetMaxMaskValue(float max);
    bool IsMaskCancelled() const { return _cancelled; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Write(float minMask);

    Handle<Renderer> _renderer;
    MaterialPropertyBlock _propBlock;
    float _maxMask = 1;
    bool _updatedMaskInfo = false;
    bool _cancelled = false;
    Subscription levelCompleted;
};

} // namespace rb
