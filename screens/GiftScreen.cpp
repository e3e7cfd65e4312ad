/*
 * Runs the reward step between a won level and the next one. Show resets the screen and derives
 * the meter, and the clip's events then start the fill; a full meter brings out the ready gift.
 * Each button handler plays its reward and, after a wait, reaches Leave, except that an opened
 * gift may hand over to the chapter popup instead. The busy flag and the buttons' interactable
 * state together keep a second tap from starting another road. Leave waits for flying points,
 * saves, and goes to the popup or the next level.
 */
#include "screens/GiftScreen.h"

#include "core/Game.h"
#include "core/HapticGate.h"
#include "core/LevelManager.h"
#include "core/SplashScreen.h"
#include "core/UserProgress.h"
#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"
#include "engine/vantrel/VantrelApp.h"
#include "screens/HUD.h"
#include "screens/NoxelPointsUI.h"
#include "screens/UIEffects.h"
#include "screens/UnlockCategoryPopup.h"

#include <functional>

namespace rb {

namespace {
constexpr float kMeterSeconds = 0.8f;
constexpr float kLeaveFade = 0.5f;

void SetShown(Component* part, bool shown) {
    if (part) part->GetObject().SetActive(shown);
}

void SetInteractable(const Handle<Button>& button, bool value) {
    if (Button* b = button.Get()) b->SetInteractable(value);
}

Object* ObjectOf(const Handle<Button>& button) {
    Button* b = button.Get();
    return b ? &b->GetObject() : nullptr;
}

bool IsInteractable(const Handle<Button>& button) {
    const Button* b = button.Get();
    return b && b->interactable;
}

void PopScale(Object& object, float seconds, Ease ease = Ease::Linear) {
    // A tween left from an earlier showing would fight the new one over the scale, so it is
    // cancelled before the scale is set to zero.
    Tweens::Instance().CancelTarget(TweenTarget(object));
    object.GetTransform().SetLocalScale({0, 0, 0});
    ScaleTo(object, {1, 1, 1}, seconds).SetEase(ease);
}

VantrelAdverts& Ads() { return Vantrel::Instance().Ads(); }
} // namespace

GiftScreen* GiftScreen::Instance() {
    if (GiftScreen* cached = instance.Get()) return cached;
    HUD* hud = HUD::Instance();
    // Found once: the screen stays inactive (never awake) until first shown, and the HUD asks every frame.
    GiftScreen* found = hud ? hud->GetObject().GetComponentInChildren<GiftScreen>(true) : nullptr;
    // Only a hit is cached, so a failed search is repeated at the next call.
    if (found) instance = found;
    return found;
}

void GiftScreen::Awake() { instance = this; }

void GiftScreen::OnDestroy() {
    // Clears the cache only if it still points here, so another screen that has registered since
    // stays reachable.
    if (instance.Get() == this) instance.Reset();
}

// Walks the list from the front, cutting off one key per round. Unknown and already unlocked
// chapters are passed over: for "a;b;c" with a unlocked, the result is b if it exists and is
// locked. The last key has no separator after it, which ends the walk.
CategoryInfo* GiftScreen::NextGiftChapter(LevelManager& levels, std::string_view giftChapters) {
    while (true) {
        const size_t end = giftChapters.find(';');
        if (CategoryInfo* chapter = levels.GetCategoryById(std::string(giftChapters.substr(0, end))))
            if (!chapter->IsUnlocked()) return chapter;
        if (end == std::string_view::npos) return nullptr;
        giftChapters.remove_prefix(end + 1);
    }
}

void GiftScreen::Show() {
    GetObject().SetActive(true);
    SetShown(ready_gift_animation.Get(), false);
    SetShown(shine1.Get(), false);
    SetShown(shine2.Get(), false);
    if (Object* points = noxelPointsGift.Get()) points->SetActive(false);
    HideButtons();
    // The handlers switch buttons off as they leave, so a second showing must switch them on
    // again. Update then narrows the advert buttons to what is available.
    for (const Handle<Button>* button :
         {&nextButton, &nextWithExtraReward, &openGift, &cancelGift, &collectButton})
        SetInteractable(*button, true);
    busy = false;
    // No share from 0 to 1 gives -1 percent, so the first step of the fill always pulses.
    shownPercent = -1;

    Game* game = Game::Instance();
    const int n = game && game->Levels ? game->Levels->NextLevelNumberInGameUI() : 1;
    // With nine wins per gift, next level 10 fills from 8/9 (89%) to 1 and the gift is ready; next
    // level 11 starts the following gift, from 0 to 1/9 (11%).
    meter = GiftMeter::For(n, Vantrel::Instance().GameConfig().gift_per_level);

    if (Object* title = header.Get()) title->SetActive(true);
    SetShown(gift.Get(), true);
    if (Image* backdrop = gift_bg.Get()) {
        backdrop->GetObject().SetActive(true);
        backdrop->color = Color(1, 1, 1, 0.15f);
    }
    if (Image* picture = gift.Get()) Tweens::Instance().CancelTarget(TweenTarget(picture->GetObject()));
    if (Text* text = giftProgressText.Get())
        text->SetText(Format("{}%", GiftMeter::Percent(meter._start_progress)));
    if (Image* fill = gift_fill.Get()) fill->SetFillAmount(meter._start_progress);
    // The button pairs exclude each other: a full gift offers open and decline, otherwise the two
    // next buttons show.
    SetShown(openGift.Get(), meter._isGiftReady);
    SetShown(cancelGift.Get(), meter._isGiftReady);
    SetShown(nextButton.Get(), !meter._isGiftReady);
    SetShown(nextWithExtraReward.Get(), !meter._isGiftReady);
    ShowPicture(meter.picture);

    Animator* animator = GetComponent<Animator>();
    if (animator && animator->HasState("gift_show")) {
        animator->SetEnabled(true);
        animator->Play("gift_show");
    } else {
        // Without the clip nothing would send these events, and the meter would never move, so
        // both are called here directly.
        OnAnimationEvent_BackgroundIsOpaque();
        OnAnimationEvent_StartGiftProgress();
    }
}

void GiftScreen::ShowPicture(int index) {
    const std::string name = Format("images/gift_icons/gift{}", index);
    Image* ready = ready_gift_animation.Get() ? ready_gift_animation.Get()->GetComponent<Image>() : nullptr;
    // All three images get the same sprite at its native size, so the fill and the ready picture
    // match the plain one.
    for (Image* image : {ready, gift_fill.Get(), gift.Get()}) {
        if (!image) continue;
        image->SetSprite(name);
        image->SetNativeSize();
    }
    UiSprite picture;
    if (!ready || !gift.Get() || !gift.Get()->GetSprite(picture)) return;
    const Vec2 at = RectTransform::Of(gift.Get()->GetObject()).anchoredPosition;
    // Places the ready picture half a picture height below the plain one's anchor: a 200-high
    // picture at y 50 puts it at -50.
    RectTransform::Of(ready->GetObject()).SetAnchoredPosition({at.x, at.y - picture.size.y / 2});
}

void GiftScreen::Hide() { GetObject().SetActive(false); }

void GiftScreen::OnAnimationEvent_BackgroundIsOpaque() {
    if (Game* game = Game::Instance()) game->UnloadLevelSceneAsyncIfNeeded();
}

void GiftScreen::OnAnimationEvent_StartGiftProgress() {
    ValueFor(*this, meter._start_progress, meter._end_progress, kMeterSeconds)
        .OnUpdate([this](float value, float) {
            if (Image* fill = gift_fill.Get()) fill->SetFillAmount(value);
            const int percent = GiftMeter::Percent(value);
            if (Text* text = giftProgressText.Get()) text->SetText(Format("{}%", percent));
            // Pulses once per whole percent, not per frame: moving from 33.1 to 33.4 percent stays
            // silent.
            if (percent != shownPercent) HapticGate::Haptic(HapticType::MediumImpact);
            shownPercent = percent;
        })
        .OnComplete([this] {
            // The ready gift waits for the fill to finish, so the meter is seen to reach 100%
            // first.
            if (meter._isGiftReady) GiftIsReady();
        });
}

void GiftScreen::GiftIsReady() {
    ShowShines();
    if (Image* backdrop = gift_bg.Get()) backdrop->color = Color::White();
    SetShown(gift.Get(), false);
    if (Animator* ready = ready_gift_animation.Get()) {
        ready->GetObject().SetActive(true);
        ready->SetEnabled(true);
        ready->Play("gift_ready_anim");
    }
    StartRoutine(After(2, [this] {
        if (Button* decline = cancelGift.Get()) {
            decline->GetObject().SetActive(true);
            PopScale(decline->GetObject(), 0.5f);
        }
    }));
}

void GiftScreen::ShowShines() {
    for (Image* shine : {shine1.Get(), shine2.Get()}) {
        if (!shine) continue;
        shine->GetObject().SetActive(true);
        PopScale(shine->GetObject(), 0.25f);
    }
}

void GiftScreen::Update() {
    // The decline button acts as the gate. Once a handler has switched it off, this check leaves
    // openGift alone; otherwise an available advert would switch it back on in the next frame. The
    // next button guards its advert partner the same way.
    if (IsInteractable(cancelGift))
        SetInteractable(openGift, Ads().IsRewardedAvailable(VantrelApp::AD_REWARDED_GIFT));
    if (IsInteractable(nextButton))
        SetInteractable(nextWithExtraReward, Ads().IsRewardedAvailable(VantrelApp::AD_REWARDED_EXTRA_POINTS));
}

void GiftScreen::FlyPoints(const Object* from, int n, float duration) {
    UIEffects* flyer = UIEffects::Instance();
    if (!flyer) return;
    // The target falls back in steps: the counter's icon, then the counter itself, then this
    // screen when there is no counter.
    Vec3 end = GetTransform().Position();
    if (const NoxelPointsUI* counter = GetObject().GetComponentInChildren<NoxelPointsUI>(true))
        end = counter->icon.Get() ? counter->icon.Get()->GetTransform().Position()
                                  : counter->GetTransform().Position();
    flyer->ShowNoxelPointsAnimation((from ? *from : GetObject()).GetTransform().Position(), end, n, duration);
}

void GiftScreen::HideButtons() {
    for (const Handle<Button>* button :
         {&nextButton, &nextWithExtraReward, &openGift, &cancelGift, &collectButton})
        SetShown(button->Get(), false);
}

void GiftScreen::OnNext() {
    if (busy || !IsInteractable(nextButton)) return;
    // Set before the wait, so another tap during the flight cannot pay or leave twice.
    busy = true;
    SetInteractable(nextButton, false);
    SetInteractable(nextWithExtraReward, false);
    FlyPoints(ObjectOf(nextButton), 1, 0.75f);
    // One second leaves room for the 0.75 second flight. The 1 must match the number of points
    // flown, because Leave subtracts it to find the total before this reward.
    StartRoutine(After(1, [this] { GoToNextLevel(1); }));
}

void GiftScreen::OnNextWithReward() {
    if (busy || !IsInteractable(nextWithExtraReward)) return;
    busy = true; // until the advert closes
    // The advert can outlast the screen, so the callback holds a handle and checks it again
    // instead of capturing this.
    Handle<GiftScreen> self(this);
    Ads().ShowRewarded(VantrelApp::AD_REWARDED_EXTRA_POINTS, [self](bool paid) {
        GiftScreen* screen = self.Get();
        if (!screen || !screen->GetObject().IsActiveInHierarchy()) return;
        if (!paid) {
            // An advert that did not pay frees the buttons, so the player can try again or
            // continue without it.
            screen->busy = false;
            return;
        }
        SetInteractable(screen->nextButton, false);
        SetInteractable(screen->nextWithExtraReward, false);
        screen->FlyPoints(ObjectOf(screen->nextWithExtraReward), 5, 1);
        screen->StartRoutine(screen->After(1.5f, [screen] { screen->GoToNextLevel(5); }));
    });
}

void GiftScreen::OnCancel() {
    if (busy || !IsInteractable(cancelGift)) return;
    busy = true;
    SetInteractable(openGift, false);
    SetInteractable(cancelGift, false);
    // Declining pays the same single point as the plain next button.
    FlyPoints(ObjectOf(cancelGift), 1, 0.75f);
    StartRoutine(After(1, [this] { GoToNextLevel(1); }));
}

void GiftScreen::OnOpenGift() {
    if (busy || !IsInteractable(openGift)) return;
    busy = true;
    Handle<GiftScreen> self(this);
    Ads().ShowRewarded(VantrelApp::AD_REWARDED_GIFT, [self](bool paid) {
        GiftScreen* screen = self.Get();
        if (!screen || !screen->GetObject().IsActiveInHierarchy()) return;
        if (!paid) {
            screen->busy = false;
            return;
        }
        // Declining is no longer a choice once the gift opens.
        SetInteractable(screen->openGift, false);
        SetInteractable(screen->cancelGift, false);
        if (Animator* animator = screen->GetComponent<Animator>();
            animator && animator->HasState("gift_hide")) {
            animator->SetEnabled(true);
            animator->Play("gift_hide");
        }
        if (Animator* ready = screen->ready_gift_animation.Get()) ready->Play("gift_open");
        // The 0.6 second wait lets the opening clip run before the contents appear. The busy flag
        // stays set from here on, since a paid gift cannot be taken back.
        screen->StartRoutine(screen->After(0.6f, [screen] { screen->OpenGift(); }));
    });
}

// Picks the gift when it is opened, not when the meter fills. A chapter is given only if the popup
// that presents it exists too; otherwise the points are paid.
void GiftScreen::OpenGift() {
    Game* game = Game::Instance();
    HUD* hud = HUD::Instance();
    UnlockCategoryPopup* popup = hud ? hud->UnlockCategory.Get() : nullptr;
    CategoryInfo* chapter =
        game && game->Levels ? NextGiftChapter(*game->Levels, Vantrel::Instance().GameConfig().gift_chapters)
                             : nullptr;
    if (chapter && popup) {
        chapter->SetIsUnlocked(true);
        // Saved before the popup opens, so the unlocked chapter is kept even if the game closes
        // while it shows.
        UserProgress::Instance().SaveToDisk();
        popup->ShowAsGift(*chapter);
        // The popup takes over from here; neither the collect button nor Leave follows.
        return;
    }
    if (Object* points = noxelPointsGift.Get()) {
        points->SetActive(true);
        PopScale(*points, 2, Ease::OutElastic);
        FlyPoints(points, 10, 1);
    }
    // Collecting is offered only after 1.2 seconds, once the one-second flight has had time to
    // finish.
    StartRoutine(After(1.2f, [this] {
        UserProgress::Instance().SaveToDisk();
        SetShown(collectButton.Get(), true);
    }));
}

void GiftScreen::OnCollectButton() {
    // Opening the gift left busy set, so this handler must not test it, or the points could never
    // be collected. The button's own state stops a second tap.
    if (!IsInteractable(collectButton)) return;
    SetInteractable(collectButton, false);
    GoToNextLevel(10);
}

void GiftScreen::GoToNextLevel(int addedNoxelPoints) { StartRoutine(Leave(addedNoxelPoints)); }

// The action is taken by value, so it lives in the routine and is still valid after the wait.
Routine GiftScreen::After(float seconds, std::function<void()> act) {
    co_await WaitForSeconds(seconds);
    act();
}

Routine GiftScreen::Leave(int addedNoxelPoints) {
    // The window of newly reached prices must see every point this screen paid.
    for (UIEffects* flyer = UIEffects::Instance(); flyer && flyer->FlightsInAir() > 0;)
        co_await NextFrame();
    UserProgress& store = UserProgress::Instance();
    store.SaveToDisk();
    const int points = store.NoxelPoints();
    Game* game = Game::Instance();
    HUD* hud = HUD::Instance();
    UnlockCategoryPopup* popup = hud ? hud->UnlockCategory.Get() : nullptr;
    // Looks for a price passed by this reward alone: with 52 points of which 5 are new, the window
    // runs from 47 to 52, so a chapter priced at 50 is found.
    CategoryInfo* reached = game && game->Levels
                                ? game->Levels->GetNewlyUnlockedCategory(points - addedNoxelPoints, points)
                                : nullptr;
    if (reached && popup) {
        // Clears away the meter and buttons but keeps the screen active with its shines while the
        // popup presents the chapter.
        ShowShines();
        if (Object* title = header.Get()) title->SetActive(false);
        SetShown(gift_bg.Get(), false);
        SetShown(gift.Get(), false);
        SetShown(ready_gift_animation.Get(), false);
        HideButtons();
        popup->ShowAsGift(*reached);
        // Ends here without loading the next level, so the player stays with the popup.
        co_return;
    }
    Handle<GiftScreen> self(this);
    SplashScreen::Show(Color::White(), kLeaveFade, [self] {
        // The screen may be gone by the time this runs; the next level is loaded either way.
        if (GiftScreen* screen = self.Get()) screen->Hide();
        if (Game* g = Game::Instance()) g->LoadNextLevel();
    });
}

} // namespace rb
