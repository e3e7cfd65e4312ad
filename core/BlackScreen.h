#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <functional>

namespace rb {

class Image;

// A self-contained overlay on a full-screen image that flashes to fullColor and back: it fades in
// over showDuration, calls back at full cover, then fades out over hideDuration and hides itself.
class BlackScreen : public Component {
public:
    Color fullColor = Color::White();
    float showDuration = 0.25f;
    float hideDuration = 1;

    void ShowAndHideOverlay(std::function<void()> onShown = {});
};

} // namespace rb
