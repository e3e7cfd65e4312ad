#pragma once

#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

#include <vector>

namespace rb {

// Numbered enter and leave events: the n-th time (from 0) trackObject enters the bounds of this
// object's renderer raises OnPlace[n], the exit after it OutOfPlace[n]; entries past the end or
// left empty raise nothing.
class TargetPlaceSequence : public Component {
public:
    std::vector<EventList> OnPlace;
    std::vector<EventList> OutOfPlace;
    Handle<Object> trackObject;

    void Start() override;
    void LateUpdate() override;

private:
    static void RaiseAt(const std::vector<EventList>& events, int index);

    int _onPlaceCount = -1;
    bool _outOfPlace = true;
    Bounds _bounds;
};

} // namespace rb
