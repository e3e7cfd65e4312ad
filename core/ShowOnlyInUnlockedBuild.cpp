/*
 * Reads the flag once, so later changes have no effect here.
 */
#include "core/ShowOnlyInUnlockedBuild.h"

#include "core/Game.h"
#include "engine/scene/Object.h"

namespace rb {

void ShowOnlyInUnlockedBuild::Start() { GetObject().SetActive(Game::UnlockedBuild); }

} // namespace rb
