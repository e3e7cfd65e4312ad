/*
 * Hands its position to the cross-promotion instance, if there is one, clears doNotShow there,
 * then hides its own object.
 */
#include "core/CrossPromoPlace.h"

#include "core/OrvanneCrossPromo.h"
#include "engine/scene/Object.h"

namespace rb {

void CrossPromoPlace::Start() {
    if (OrvanneCrossPromo* promo = OrvanneCrossPromo::Instance()) {
        promo->showPos = GetTransform().Position();
        promo->doNotShow = false;
    }
    GetObject().SetActive(false);
}

} // namespace rb
