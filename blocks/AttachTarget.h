#pragma once

#include "core/ObjectWithCompleteState.h"

namespace rb {

class CanAttachTo;

// Completed while a CanAttachTo is attached to it; one at a time.
class AttachTarget : public ObjectWithCompleteState {
public:
    bool IsCompleted() const override { return _attached; }
    void Attach(CanAttachTo* source);
    // Detaches whatever is attached, whatever the argument.
    void Deattach(CanAttachTo* source);
    bool IsAttached(const CanAttachTo* source) const;
    bool AllowAttach() const { return !_attached; }

private:
    Handle<CanAttachTo> _attachedObj;
    bool _attached = false;
};

} // namespace rb
