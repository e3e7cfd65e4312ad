#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Keeps its object active only in the test and marketing mode.
class ShowOnlyInUnlockedBuild : public Component {
public:
    void Start() override;
};

} // namespace rb
