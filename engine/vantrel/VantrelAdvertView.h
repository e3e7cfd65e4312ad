#pragma once

#include "engine/scene/Component.h"

namespace rb {

class Text;

// Shows the simulated adverts on screen: a full-screen panel titled "Advert" with a countdown
// while an interstitial or rewarded advert plays, and a banner strip once the banner is shown.
class VantrelAdvertView : public Component {
public:
    Handle<Object> panel;
    Handle<Text> label;
    Handle<Object> banner;

    void Update() override;
};

} // namespace rb
