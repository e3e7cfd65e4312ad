#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace rb {

// A hidden spot that level scripts mark as found.
class HiddenPlace : public Component {
public:
    EventList OnFound;
    bool found = false;
    bool hideOnStart = true; // its renderer off at start

    void Found();

    void Start() override;
};

} // namespace rb
