/*
 * Starts a popup's opening tweens and returns without waiting for them; content and background are
 * each optional.
 */
#include "screens/PopIn.h"

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/ColorTweens.h"
#include "engine/ui/Image.h"

namespace rb {

void PopIn(Object* content, Image* background, float dimAlpha) {
    if (content) {
        // Set before the tween is created, so that growth starts from zero.
        content->GetTransform().SetLocalScale({0, 0, 0});
        ScaleTo(*content, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
    }
    if (background) {
        background->color = Color(0, 0, 0, 0);
        if (dimAlpha > 0) ColorTo(background->GetObject(), Color(0, 0, 0, dimAlpha), 0.25f);
    }
}

} // namespace rb
