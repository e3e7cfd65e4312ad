#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace rb {

class RenderTexture;

// Plays a video into a render texture. There is no video decoding here: a player never starts,
// so IsPlaying stays false and whoever shows the video keeps its widget hidden.
class VideoPlayer : public Component {
public:
    std::shared_ptr<RenderTexture> targetTexture;

    void Play() {}
    void Stop() {}
    bool IsPlaying() const { return false; }
};

} // namespace rb
