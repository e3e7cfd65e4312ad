#include "blocks/OnCompleteCancelMask.h"

#include "blocks/Maskable.h"
#include "engine/scene/Object.h"

namespace rb {

void OnCompleteCancelMask::OnLevelCompleted() {
    for (Maskable* mask : GetObject().GetComponents<Maskable>())
        mask->CancelMask();
}

} // namespace rb
