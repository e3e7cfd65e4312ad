#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace rb {

class AttachTarget;
class Touchable3D;

// Dropped by the main drag controller within attachRadius of its target, it snaps onto the target
// and attaches; picked up again, it detaches. A merged partner with its own CanAttachTo goes along.
class CanAttachTo : public Component {
public:
    Handle<AttachTarget> attachTo;
    float attachRadius = 0;
    EventList OnAttach, OnDeattach;   // raised first
    EventList OnAttach2, OnDeattach2; // raised second

    bool IsAttached() const { return _attached; }
    void Attach();
    void Deattach();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Subscribe();
    void DragEnded(const Touchable3D& dragged);
    void DragBegan(const Touchable3D& dragged);
    // The CanAttachTo of a merged partner, if any.
    CanAttachTo* MergedPartner() const;

    bool _attached = false;
    Subscription dragBegin, dragEnd;
};

} // namespace rb
