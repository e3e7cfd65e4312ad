/*
 * Tells the current HUD, if there is one, that the level has no hints.
 */
#include "blocks/NoHintMarker.h"

#include "core/LevelHud.h"

namespace rb {

void NoHintMarker::Start() {
    if (LevelHud* hud = LevelHud::Current()) hud->NoHintsOnLevel();
}

} // namespace rb
