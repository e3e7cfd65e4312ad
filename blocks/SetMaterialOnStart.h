#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace rb {

class Material;

// Its sprite renderer draws with `material` from the start.
class SetMaterialOnStart : public Component {
public:
    std::shared_ptr<Material> material;

    void Start() override;
};

} // namespace rb
