#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace rb {

class Sprite;
class SpriteRenderer;

// Switches its sprite among frames on request. Indices outside the frames are ignored.
class FrameByFrameAnimation : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> frames;

    void ChangeTo(int id);
    void ChangeToNext();
    // Another frame than the current one, when there are two or more.
    void ChangeToRandom();
    int CurrentFrame() const { return _currentFrame; }

    void Start() override;

private:
    int _currentFrame = 0;
    Handle<SpriteRenderer> _sprite;
};

} // namespace rb
