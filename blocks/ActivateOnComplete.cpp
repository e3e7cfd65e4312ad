/*
 * Turns its own object active when the level-completed callback runs.
 */
#include "blocks/ActivateOnComplete.h"

#include "engine/scene/Object.h"

namespace rb {

void ActivateOnComplete::OnLevelCompleted() { GetObject().SetActive(true); }

} // namespace rb
