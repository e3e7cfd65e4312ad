/*
 * Dresses one daily bonus box as future, previous or current. Each look starts from HideAll, so a
 * box can be switched from one look to another without leftovers of the earlier one.
 */
#include "screens/BonusBox.h"

#include "engine/core/Format.h"
#include "engine/scene/Object.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"

namespace rb {

namespace {
template <class T> void SetShown(const Handle<T>& part, bool shown) {
    if (T* p = part.Get()) p->GetObject().SetActive(shown);
}
} // namespace

void BonusBox::HideAll() {
    SetShown(dayTxt, false);
    SetShown(noxelIcon, false);
    SetShown(hintIcon, false);
    SetShown(countBg, false);
    SetShown(countTxt, false);
    // A box offered at an earlier showing stops pulsing.
    Tweens::Instance().CancelTarget(TweenTarget(GetObject()));
    // A cancelled pulse can stop at a scale between 1 and 1.1, so the size is put back by hand.
    GetTransform().SetLocalScale({1, 1, 1});
}

void BonusBox::InitAsFutureBonus(int dayCount) {
    HideAll();
    if (Image* background = box.Get()) background->color = Color(1, 1, 1, 0.5f);
    if (Text* caption = dayTxt.Get()) {
        caption->color = Color(0, 0, 0, 0.5f);
        // Future boxes show only the day caption on a half-transparent background; icon and amount
        // stay hidden.
        caption->GetObject().SetActive(true);
        caption->SetText(Format(
            "{}\n{}", Vantrel::Instance().Localisation().GetLocalizedString("ui_day_number"), dayCount));
    }
}

void BonusBox::InitAsPreviousBonus() {
    HideAll();
    if (Image* background = box.Get()) background->color = Color::White();
    SetShown(noxelIcon, type == BonusType::NoxelPoints);
    SetShown(hintIcon, type == BonusType::Hint);
    SetShown(countBg, true);
    SetShown(countTxt, true);
    if (Text* amount = countTxt.Get()) amount->SetText(Format("+{}", count));
}

void BonusBox::InitAsCurrentBonus() {
    // Has to come first: it paints the background white and cancels running tweens, which would
    // undo the colour and the pulse set below.
    InitAsPreviousBonus();
    if (Image* background = box.Get()) background->color = currentColor;
    ScaleTo(GetObject(), {1.1f, 1.1f, 1}, 0.5f).SetLoops(-1, LoopMode::PingPong);
}

// True while a tween runs on this object, which the endless pulse does until HideAll cancels it.
bool BonusBox::IsPulsing() const { return Tweens::Instance().IsTweening(TweenTarget(GetObject())); }

} // namespace rb
