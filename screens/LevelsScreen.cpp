/*
 * Fills a list of level tiles for one chapter, marks which levels are open and scrolls to the one
 * to play next. PrepareLevels clones the tiles, InitWithLevels binds them and stores the chapter
 * key, and Show looks the chapter up again by that key. Through all of this, position i in
 * _templates stands for level i of the chapter. The lock rule writes into the chapter's own level
 * records, so it has to run before the tiles are refreshed from them.
 */
#include "screens/LevelsScreen.h"

#include "core/Game.h"
#include "core/LevelManager.h"
#include "engine/core/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"
#include "screens/CategoryIcon.h"
#include "screens/HUD.h"
#include "screens/LevelItem.h"

namespace rb {

namespace {
constexpr float kScrollOffset = -235; // the current tile's distance below the top of the view
} // namespace

void LevelsScreen::PrepareLevels(int n) {
    LevelItem* tile = GetObject().GetComponentInChildren<LevelItem>(true);
    if (!tile) return;
    Object& original = tile->GetObject();
    for (int i = 0; i < n; ++i)
        Object::Instantiate(original, original.Parent());
    original.SetActive(false);
    Object::Destroy(&original);
}

void LevelsScreen::InitWithLevels(const CategoryInfo& catInfo) {
    if (Image* image = icon.Get()) image->sprite.name = CategoryIcon(catInfo.icon);
    if (Text* name = title.Get())
        name->SetText(Vantrel::Instance().Localisation().GetLocalizedString(catInfo.key));
    _templates.clear();
    // The template dropped by PrepareLevels can still be among the children at this point, so
    // tiles that are being destroyed are passed over.
    for (LevelItem* tile : GetObject().GetComponentsInChildren<LevelItem>(true))
        if (!tile->GetObject().IsBeingDestroyed()) _templates.push_back(tile);
    // Surplus tiles are switched off, and levels beyond the last tile get none.
    for (size_t i = 0; i < _templates.size(); ++i) {
        LevelItem* tile = _templates[i].Get();
        const bool used = i < catInfo.levels.size();
        tile->GetObject().SetActive(used);
        if (used) tile->InitWithLevel(catInfo.levels[i], static_cast<int>(i) + 1);
    }
    _catInfo = catInfo.key;
}

int LevelsScreen::ApplyLockRule(std::vector<LevelInfo>& levels, bool noLevelLocks) {
    int last = -1, first = -1;
    const int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) {
        if (levels[i].adLevel) continue;
        if (levels[i].completedLevel) last = i;
        if (!levels[i].completedLevel && first < 0) first = i;
    }
    // Needs a second pass, because the last completed level must be known first. With ordinary
    // level 0 completed, levels 0 and 1 are open; with nothing completed, just level 0 is.
    for (int i = 0; i < count; ++i) {
        bool locked = i > last + 1;
        if (levels[i].adLevel) locked = false;
        // For level 0 completed, 1 an advert and 2 ordinary, last is 0, so level 2 starts out
        // locked and this line opens it.
        if (i >= 2 && locked && levels[i - 1].adLevel && levels[i - 2].completedLevel) locked = false;
        if (noLevelLocks) locked = false;
        levels[i].lockedLevel = locked;
    }
    return first >= 0 ? first : count - 1;
}

void LevelsScreen::Show(bool gotoCurrentLevel) {
    GetObject().SetActive(true);
    Game* game = Game::Instance();
    CategoryInfo* category = game && game->Levels ? game->Levels->GetCategoryById(_catInfo) : nullptr;
    if (!category) return;
    const int current = ApplyLockRule(category->levels, Vantrel::Instance().GameConfig().no_level_locks > 0);
    for (size_t i = 0; i < category->levels.size() && i < _templates.size(); ++i)
        if (LevelItem* tile = _templates[i].Get()) tile->UpdateLevelState(category->levels[i]);
    if (Text* progress = levelsInfo.Get())
        progress->SetText(Format("{}/{}", category->GetCompletedLevelsCount(), category->levels.size()));
    if (gotoCurrentLevel && current >= 0) StartRoutine(ScrollTo(current));
}

Routine LevelsScreen::ScrollTo(int index) {
    co_await EndOfFrame(); // the layout has placed the tiles by then
    if (index >= static_cast<int>(_templates.size())) co_return;
    LevelItem* tile = _templates[index].Get();
    Object* content = tile ? tile->GetObject().Parent() : nullptr;
    if (!content) co_return;
    const float y = RectTransform::Of(tile->GetObject()).LocalPosition().y;
    // A tile at y -600 gives -235 + 600 = 365, which raises the content until the tile sits 235
    // below the top.
    RectTransform::Of(*content).SetAnchoredPosition({0, kScrollOffset - y});
}

void LevelsScreen::Hide() { GetObject().SetActive(false); }

void LevelsScreen::OnBack() {
    if (HUD* hud = HUD::Instance()) hud->OpenCategoriesFromLevelsScreen();
}

} // namespace rb
