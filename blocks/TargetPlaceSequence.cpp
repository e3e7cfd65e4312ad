/*
 * Compares the tracked object's position with bounds taken once at start, and raises a numbered
 * event only in the frame where inside and outside swap.
 */
#include "blocks/TargetPlaceSequence.h"

#include "core/QVLExtension.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace rb {

void TargetPlaceSequence::Start() {
    if (Renderer* renderer = GetObject().GetComponent<Renderer>()) _bounds = renderer->GetBounds();
}

void TargetPlaceSequence::RaiseAt(const std::vector<EventList>& events, int index) {
    if (index >= 0 && index < static_cast<int>(events.size())) events[index].Invoke();
}

void TargetPlaceSequence::LateUpdate() {
    Object* tracked = trackObject.Get();
    if (!tracked) return;
    Vec3 position = tracked->GetTransform().Position();
    bool inside = QVLExtension::ContainsPoint2D(_bounds, position);
    if (_outOfPlace && inside) {
        Log::Info("in {} {} {}", position.x, position.y, position.z);
        _outOfPlace = false;
        // The count starts at -1, so the first entry makes it 0 and raises OnPlace[0]. Leaving
        // does not change it, so that exit raises OutOfPlace[0].
        ++_onPlaceCount;
        RaiseAt(OnPlace, _onPlaceCount);
    } else if (!_outOfPlace && !inside) {
        Log::Info("out {} {} {}", position.x, position.y, position.z);
        _outOfPlace = true;
        RaiseAt(OutOfPlace, _onPlaceCount);
    }
}

} // namespace rb
