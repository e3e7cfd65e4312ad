#include "engine/vantrel/VantrelAdvertView.h"

#include "engine/core/Format.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"

#include <cmath>

namespace rb {

void VantrelAdvertView::Update() {
    VantrelAdState state = Vantrel::Instance().Ads().State();
    bool showing = state.showing != VantrelAdKind::None;
    if (Object* p = panel.Get(); p && p->IsActiveSelf() != showing) p->SetActive(showing);
    if (Object* b = banner.Get(); b && b->IsActiveSelf() != state.bannerShown)
        b->SetActive(state.bannerShown);
    if (Text* text = label.Get(); text && showing) {
        // The placement is the game's own name for the slot; a player sees only that this is an advert.
        int seconds = static_cast<int>(std::ceil(state.secondsLeft));
        text->SetText(Format("Advert\n{}", seconds));
    }
}

} // namespace rb
