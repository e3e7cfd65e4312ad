/*
 * Enters the gift screen, the daily bonus and its box into the shared component registry. Each
 * lookup string is paired with a member pointer, through Field for stored members and through
 * Method for calls. No state is kept here, as the registry holds the entries.
 */
#include "screens/RewardScreensComponents.h"

#include "core/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/BonusBox.h"
#include "screens/DailyBonus.h"
#include "screens/GiftScreen.h"

namespace rb {

void RegisterRewardScreensComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    // openGift, cancelGift and collectButton are fields, while OnOpenGift, OnCancel and
    // OnCollectButton are the calls. The long OnAnimationEvent_ strings are looked up by their
    // text, so renaming those methods in C++ must leave the strings alone.
    r.Add<GiftScreen>("GiftScreen")
        .Field("nextButton", &GiftScreen::nextButton)
        .Field("nextWithExtraReward", &GiftScreen::nextWithExtraReward)
        .Field("openGift", &GiftScreen::openGift)
        .Field("cancelGift", &GiftScreen::cancelGift)
        .Field("collectButton", &GiftScreen::collectButton)
        .Field("header", &GiftScreen::header)
        .Field("giftProgressText", &GiftScreen::giftProgressText)
        .Field("gift_fill", &GiftScreen::gift_fill)
        .Field("gift", &GiftScreen::gift)
        .Field("gift_bg", &GiftScreen::gift_bg)
        .Field("ready_gift_animation", &GiftScreen::ready_gift_animation)
        .Field("shine1", &GiftScreen::shine1)
        .Field("shine2", &GiftScreen::shine2)
        .Field("noxelPointsGift", &GiftScreen::noxelPointsGift)
        .Method("Show", &GiftScreen::Show)
        .Method("Hide", &GiftScreen::Hide)
        .Method("OnAnimationEvent_BackgroundIsOpaque", &GiftScreen::OnAnimationEvent_BackgroundIsOpaque)
        .Method("OnAnimationEvent_StartGiftProgress", &GiftScreen::OnAnimationEvent_StartGiftProgress)
        .Method("OnNext", &GiftScreen::OnNext)
        .Method("OnNextWithReward", &GiftScreen::OnNextWithReward)
        .Method("OnCancel", &GiftScreen::OnCancel)
        .Method("OnOpenGift", &GiftScreen::OnOpenGift)
        .Method("OnCollectButton", &GiftScreen::OnCollectButton);
    // NoxelPointsPool starts with a capital here, but UIEffects registers noxelPointsPool with a
    // small letter; the case has to match for each type.
    r.Add<DailyBonus>("DailyBonus")
        .Field("NoxelPointsPool", &DailyBonus::NoxelPointsPool)
        .Method("OnCollect", &DailyBonus::OnCollect)
        .Method("Hide", &DailyBonus::Hide);
    // count, countTxt and countBg are three separate entries, and setting count by name writes
    // that member alone.
    r.Add<BonusBox>("BonusBox")
        .Field("box", &BonusBox::box)
        .Field("dayTxt", &BonusBox::dayTxt)
        .Field("countTxt", &BonusBox::countTxt)
        .Field("noxelIcon", &BonusBox::noxelIcon)
        .Field("hintIcon", &BonusBox::hintIcon)
        .Field("countBg", &BonusBox::countBg)
        .Field("currentColor", &BonusBox::currentColor)
        .Field("bonusType", &BonusBox::type) // "type" names the component in a scene file
        .Field("count", &BonusBox::count);
}

} // namespace rb
