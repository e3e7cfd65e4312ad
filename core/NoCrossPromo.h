#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace rb {

// A placeholder that removes itself.
class NoCrossPromo : public Component {
public:
    void Awake() override { GetObject().SetActive(false); }
};

} // namespace rb
