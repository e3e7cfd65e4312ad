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
        int seconds = static_cast<int>(std::ceil(state.secondsLeft));
        const char* kind = state.showing == VantrelAdKind::Rewarded ? "Rewarded advert" : "Advert";
        text->SetText(Format("{}\n{}\n{}", kind, state.placement, seconds));
    }
}

} // namespace rb
