/*
 * Start settles once whether the object is active; Update compares the stored VIP level count with
 * the last one shown.
 */
#include "screens/VipLevelsCount.h"

#include "core/UserProgress.h"
#include "engine/core/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"

namespace rb {

void VipLevelsCount::Start() {
    GetObject().SetActive(Vantrel::Instance().GameConfig().categories_show_vip_header > 0);
}

void VipLevelsCount::Update() {
    const int count = UserProgress::Instance().VipLevels();
    // The last shown count begins at -1, so a first count of 0 still gets written.
    if (count == _shownPoints) return;
    _shownPoints = count;
    if (Text* text = txt.Get()) text->SetText(Format("{}", count));
}

} // namespace rb
