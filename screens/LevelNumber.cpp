/*
 * Polls the level manager every frame and rewrites the caption just when the number differs from
 * the last one seen.
 */
#include "screens/LevelNumber.h"

#include "core/Game.h"
#include "core/LevelManager.h"
#include "engine/core/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace rb {

void LevelNumber::Show() { GetObject().SetActive(true); }

void LevelNumber::Hide() { GetObject().SetActive(false); }

void LevelNumber::Update() {
    Game* game = Game::Instance();
    // Until the game and its level manager exist, the caption keeps its text.
    if (!game || !game->Levels) return;
    const int level = game->Levels->NextLevelNumberInGameUI();
    if (level == _shownLevel) return;
    _shownLevel = level;
    if (Text* caption = number.Get()) caption->SetText(Format("Level {}", level));
}

} // namespace rb
