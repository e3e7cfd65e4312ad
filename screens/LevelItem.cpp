/*
 * Turns a level record into the marks of one tile, and hands that record to the HUD when tapped.
 * The tile keeps its own copy, so a changed level needs another UpdateLevelState.
 */
#include "screens/LevelItem.h"

#include "engine/core/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"
#include "screens/HUD.h"

namespace rb {

namespace {
void SetShown(const Handle<Object>& object, bool shown) {
    if (Object* o = object.Get()) o->SetActive(shown);
}
} // namespace

void LevelItem::InitWithLevel(const LevelInfo& info, int number) {
    _info = info;
    _number = number;
    UpdateLevelState(info);
}

bool LevelItem::UpdateLevelState(const LevelInfo& info) {
    _info = info;
    SetShown(locked, info.lockedLevel);
    SetShown(completed, info.completedLevel);
    if (Text* number = levelNumber.Get()) {
        number->SetText(Format("{}", _number));
        number->GetObject().SetActive(!info.lockedLevel);
    }
    // The advert mark goes once the level is completed or its advert watched.
    SetShown(ad, info.adLevel && !info.completedLevel && !info.IsAdForLevelWatched());
    SetShown(vip, info.vipLevel && Vantrel::Instance().GameConfig().categories_show_vip_header > 0);
    if (Button* button = GetComponent<Button>()) button->SetInteractable(!info.lockedLevel);
    // An advert level gives false even after its advert was watched.
    return !info.completedLevel && !info.lockedLevel && !info.adLevel;
}

void LevelItem::OnSelect() {
    // False leaves adverts allowed for this opening.
    if (HUD* hud = HUD::Instance()) hud->OpenLevelFromCategory(_info, false);
}

} // namespace rb
