#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <memory>

namespace rb {

class Canvas;
class RenderTexture;
class Text;
class VideoPlayer;

// The cross-promotion video widget on the HUD's canvas: after a win in a level that holds a
// promotion place, and only every n-th win, it plays the publisher's video where the place is.
class OrvanneCrossPromo : public Component {
public:
    static OrvanneCrossPromo* Instance() { return instance.Get(); }

    Handle<Text> gameTitle;
    Handle<Text> CTA;
    Handle<VideoPlayer> promoVideo;
    Vec3 showPos;
    bool doNotShow = true;

    void Init();
    void ResetToDefaults();
    void Show();
    void Hide();
    void OnPromoClick();

    int SkippedCount() const { return _skipped; }
    static Vec3 worldToUISpace(const Canvas& parentCanvas, const Vec3& worldPos);
    static void ClearOutRenderTexture(const std::shared_ptr<RenderTexture>& renderTexture);

    void OnDestroy() override;

private:
    Vec3 _defaultPos;
    Handle<Canvas> _canvas;
    int _skipped = 0;
    static inline Handle<OrvanneCrossPromo> instance;
};

} // namespace rb
