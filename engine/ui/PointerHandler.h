#pragma once

#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEventKind.h"

namespace rb {

// A component that takes pointer events (inherit it beside Component). An event goes to the first
// object, from the hit graphic's object up through its parents, with an enabled component handling
// that kind, and then to every such component on that object, in component order.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointerEvent(PointerEventKind kind) const = 0;
    virtual void OnPointerEvent(PointerEventKind kind, const PointerEventData& data) = 0;
};

} // namespace rb
