#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

#include <memory>

namespace rb {

class Camera;
class Material;

// Passes its camera's picture through a glow material, and asks the camera for a depth texture.
class CustomGlowPostProcess : public Component {
public:
    std::shared_ptr<Material> material;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Camera> cam;
    Subscription effect;
};

} // namespace rb
