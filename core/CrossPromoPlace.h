#pragma once

#include "engine/scene/Component.h"

namespace rb {

// A level's marker: the cross-promotion may show in this level, at this place.
class CrossPromoPlace : public Component {
public:
    void Start() override;
};

} // namespace rb
