#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "screens/SubtitleKey.h"

namespace rb {

class Object;
class SpriteRenderer;
class TextRenderer;

// A picture level's localised caption on a sliced background sized to the text. In languages
// without subtitles, or without the caption, it removes itself and the picture's own words stay.
// Shown and hidden by depth.
class Subtitle : public Component {
public:
    SubtitleKey key = SubtitleKey::none;
    float paddingX = 20;
    float paddingY = 20;
    bool showOnComplete = false;
    bool hideOnComplete = false;
    Handle<Object> showTransfom; // when set, shown exactly while this object is active
    Handle<Object> substitute;   // words baked into the picture, hidden when the caption is used
    float visibleZ = -10;

    static constexpr float kHiddenZ = 100000;

    void Show();
    void Hide();
    TextRenderer* Text();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetZ(float z);

    Handle<SpriteRenderer> _bg;
    Handle<TextRenderer> _text;
    Vec2 _fillSize;
    Subscription levelCompleted;
};

} // namespace rb
