#pragma once

#include "engine/scene/Component.h"
#include "screens/GiftMeter.h"

#include <functional>
#include <string_view>

namespace rb {

class Animator;
class Button;
class Image;
class LevelManager;
class Text;
struct CategoryInfo;

// Shown after a level's first win when the remote record asks for it: pays the level's point (or
// five for a rewarded advert) and fills the gift meter; a full gift, opened for another rewarded
// advert, gives away the next locked chapter of the remote list, or ten points when none is left.
class GiftScreen : public Component {
public:
    Handle<Button> nextButton;          // continue, +1 point
    Handle<Button> nextWithExtraReward; // continue after a rewarded advert, +5 points
    Handle<Button> openGift;            // open the ready gift after a rewarded advert
    Handle<Button> cancelGift;          // decline the ready gift, +1 point
    Handle<Button> collectButton;       // collect the ten-point gift
    Handle<Object> header;
    Handle<Text> giftProgressText; // "{0}%"
    Handle<Image> gift_fill;       // the gift picture filled by the meter's share
    Handle<Image> gift;
    Handle<Image> gift_bg;
    Handle<Animator> ready_gift_animation; // "gift_ready_anim", "gift_open"
    Handle<Image> shine1, shine2;
    Handle<Object> noxelPointsGift;

    // The cached instance, else the first gift screen below the HUD (inactive ones included).
    static GiftScreen* Instance();

    void Show();
    void Hide();
    // Called by the screen's "gift_show" clip (at once when the screen has no animator).
    void OnAnimationEvent_BackgroundIsOpaque();
    void OnAnimationEvent_StartGiftProgress();
    void OnNext();
    void OnNextWithReward();
    void OnCancel();
    void OnOpenGift();
    void OnCollectButton();
    // Leaves the screen once every flying point has landed: to the chapter-unlock popup when the
    // added points reach a locked chapter's price, else through a white fade to the next level.
    void GoToNextLevel(int addedNoxelPoints);

    const GiftMeter& Meter() const { return meter; }
    // The first chapter of the ";"-separated keys (matched ignoring case) that exists and is locked.
    static CategoryInfo* NextGiftChapter(LevelManager& levels, std::string_view giftChapters);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Gives the next listed chapter away, else pays ten points and offers the collect button.
    void OpenGift();
    void GiftIsReady();
    void ShowPicture(int index);
    // Flies n point icons from `from` to the icon of the screen's own points counter.
    void FlyPoints(const Object* from, int n, float duration);
    void ShowShines();
    void HideButtons();
    Routine After(float seconds, std::function<void()> act);
    Routine Leave(int addedNoxelPoints);

    GiftMeter meter;
    int shownPercent = -1;
    // A button's road (or its advert) is under way: the other buttons wait for it.
    bool busy = false;
    static inline Handle<GiftScreen> instance;
};

} // namespace rb
