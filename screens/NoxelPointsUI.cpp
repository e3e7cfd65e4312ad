/*
 * Polls the stored points every frame and, when they differ from the number on screen, rewrites
 * the counter and bounces it.
 */
#include "screens/NoxelPointsUI.h"

#include "core/UserProgress.h"
#include "engine/core/Format.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Text.h"

namespace rb {

namespace {
void Pop(Object& o) {
    // Cancelling first keeps quick changes from leaving two bounces that fight over the same
    // scale.
    Tweens::Instance().CancelTarget(TweenTarget(o));
    ScaleTo(o, {1.25f, 1.25f, 1}, 0.1f);
    // The delay equals the growth time, so shrinking begins when the growth ends.
    ScaleTo(o, {1, 1, 1}, 0.05f).SetDelay(0.1f);
}
} // namespace

void NoxelPointsUI::Start() {
    _shownNoxelPoints = UserProgress::Instance().NoxelPoints();
    if (Text* number = count.Get()) number->SetText(Format("{}", _shownNoxelPoints));
}

void NoxelPointsUI::Update() {
    const int total = UserProgress::Instance().NoxelPoints();
    if (total != _shownNoxelPoints) ShowTotal(total);
}

void NoxelPointsUI::ShowTotal(int total) {
    _shownNoxelPoints = total;
    if (Text* number = count.Get()) {
        number->SetText(Format("{}", total));
        Pop(number->GetObject());
    }
    if (Object* picture = icon.Get()) Pop(*picture);
}

} // namespace rb
