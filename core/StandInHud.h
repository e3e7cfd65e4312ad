#pragma once

#include "core/LevelHud.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace rb {

class OrvanneCrossPromo;
class Text;

// A bare in-level HUD for playing the levels through before the full HUD lands: the level number,
// and a "next" button offered after a win that fades the overlay in and loads the next level.
class StandInHud : public Component, public LevelHud {
public:
    Handle<Text> levelNumber; // shows "#{0}"
    Handle<Object> nextButton;
    Handle<OrvanneCrossPromo> crossPromo;

    // Bound to the next button.
    void OnNext();

    void PrepareLevelTiles(int) override {}
    void InitLargeCategoryScreen() override {}
    // This HUD has neither screen.
    bool ShowCategoryScreen() override { return false; }
    bool ShowAdLevelOffer(const LevelInfo&) override { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription afterLoad, completed, beforeLoad;
    bool loadingNext = false;
};

} // namespace rb
