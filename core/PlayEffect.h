#pragma once

#include "core/FXType.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace rb {

// Plays one effect kind at this object's position: on enable when PlayOnAwake (stopped again on
// disable), or whenever Play is called.
class PlayEffect : public Component {
public:
    FXType effect = FXType::Confeti;
    bool PlayOnAwake = false;

    void Play();
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<ParticleSystem> _effect;
};

} // namespace rb
