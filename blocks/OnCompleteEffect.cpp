#include "blocks/OnCompleteEffect.h"

#include "core/EffectsManager.h"
#include "engine/scene/Transform.h"

namespace rb {

void OnCompleteEffect::OnLevelCompleted() {
    // The service refuses a value that names no kind, Num included.
    if (EffectsManager* effects = EffectsManager::Instance())
        effects->PlayEffect(GetTransform().Position(), type);
}

} // namespace rb
