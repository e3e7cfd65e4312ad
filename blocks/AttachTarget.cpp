/*
 * Remembers one attached source through a handle, with a separate flag that drives completion.
 */
#include "blocks/AttachTarget.h"

#include "blocks/CanAttachTo.h"

namespace rb {

void AttachTarget::Attach(CanAttachTo* source) {
    _attached = true;
    _attachedObj = source;
}

void AttachTarget::Deattach(CanAttachTo*) {
    _attached = false;
    _attachedObj.Reset();
}

// A null source does not match, even when nothing is attached.
bool AttachTarget::IsAttached(const CanAttachTo* source) const {
    const CanAttachTo* attached = _attachedObj.Get();
    return attached && attached == source;
}

} // namespace rb
