#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Keeps the object unturned in the world whatever its parent does.
class AlwaysRotateInFrontOfCamera : public Component {
public:
    void Update() override;
};

} // namespace rb
