/*
 * Offers a level in return for a rewarded advert, or moves on to the next level in its category.
 * Show stores the level and resets the screen; OnPlay and OnCancel then hide it and load a level
 * from a splash callback. The leaving flag lets a single way out win per showing. The callbacks
 * hold a handle and check it, because the screen may be gone when they run.
 */
#include "screens/SpecialLevelScreen.h"

#include "core/Game.h"
#include "core/LevelManager.h"
#include "core/SplashScreen.h"
#include "core/UserProgress.h"
#include "engine/core/Format.h"
#include "engine/random/Random.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Text.h"
#include "engine/vantrel/Vantrel.h"
#include "engine/vantrel/VantrelApp.h"

namespace rb {

namespace {
constexpr float kFade = 0.5f;
} // namespace

void SpecialLevelScreen::Show(const LevelInfo& lvl) {
    const bool vipTitle = Vantrel::Instance().GameConfig().categories_show_vip_header > 0;
    if (Object* o = header.Get()) o->SetActive(!vipTitle);
    if (Object* o = vipHeader.Get()) o->SetActive(vipTitle);
    _lvl = lvl;
    leaving = false;
    GetObject().SetActive(true);
    if (Text* caption = no.Get()) {
        Object& o = caption->GetObject();
        // Show can run again on the same objects, and tweens left from the last time would compete
        // with the new ones.
        Tweens::Instance().CancelTarget(TweenTarget(o));
        o.GetTransform().SetLocalScale({0, 0, 0});
        // The pass-by caption stays at zero size for three seconds before it grows in.
        ScaleTo(o, {1, 1, 1}, 1).SetEase(Ease::OutBack).SetDelay(3);
    }
    for (const Handle<Object>& picture : icons)
        if (Object* o = picture.Get()) o->SetActive(false);
    // With three icons this gives 0, 1 or 2; -1 means there is no picture, and it also goes into
    // the analytics item name.
    iconIDx = icons.empty() ? -1 : Random::Range(0, static_cast<int>(icons.size()));
    if (iconIDx >= 0)
        if (Object* o = icons[iconIDx].Get()) o->SetActive(true);
    if (Object* play = next.Get()) {
        Tweens::Instance().CancelTarget(TweenTarget(*play));
        // Starting at -2 and looping to 2 and back makes the button rock evenly about upright.
        play->GetTransform().SetLocalEulerAngles({0, 0, -2});
        play->GetTransform().SetLocalScale({1, 1, 1});
        RotateLocalTo(*play, {0, 0, 2}, 0.5f).SetLoops(-1, LoopMode::PingPong);
        ScaleTo(*play, {1.1f, 1.1f, 1}, 0.25f).SetLoops(-1, LoopMode::PingPong);
    }
}

void SpecialLevelScreen::Hide() { GetObject().SetActive(false); }

void SpecialLevelScreen::OnPlay() {
    if (leaving) return;
    Vantrel::Instance().Analytics().Item(Format("special_level_{}", iconIDx));
    Handle<SpecialLevelScreen> self(this);
    Vantrel::Instance().Ads().ShowRewarded(VantrelApp::AD_REWARDED_UNLOCK_LEVEL, [self](bool paid) {
        SpecialLevelScreen* screen = self.Get();
        // Without a reward leaving stays false, so the player can try again or pass. It is checked
        // again here because OnCancel may have been called since the advert was requested.
        if (!screen || !paid || screen->leaving) return;
        screen->leaving = true;
        SplashScreen::Show(Color::White(), kFade, [self] {
            SpecialLevelScreen* s = self.Get();
            if (!s) return;
            s->Hide();
            // The watched mark is set and saved before the level loads, so the unlock does not
            // depend on finishing it.
            s->_lvl.SetIsAdForLevelWatched(true);
            UserProgress::Instance().SaveToDisk();
            if (Game* game = Game::Instance()) game->LoadLevelByInfo(s->_lvl);
        });
    });
}

void SpecialLevelScreen::OnCancel() {
    if (leaving) return;
    leaving = true;
    Vantrel::Instance().Analytics().ItemLoss(Format("special_level_{}", iconIDx), 0,
                                             VantrelItemSource::Advert);
    Handle<SpecialLevelScreen> self(this);
    SplashScreen::Show(Color::White(), kFade, [self] {
        SpecialLevelScreen* s = self.Get();
        Game* game = Game::Instance();
        if (!s || !game || !game->Levels) return;
        s->Hide();
        Vantrel::Instance().Ads().ShowInterstitial(VantrelApp::AD_INTERSTITIAL_WIN);
        // Looked up from the offered level's scene name; that level is not marked as watched.
        game->LoadLevelByInfo(game->Levels->GetNextLevelInCategory(s->_lvl.sceneName));
    });
}

} // namespace rb
