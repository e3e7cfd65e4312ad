/*
 * Keeps a current frame index and copies the matching frame to the sprite renderer found at Start.
 * The next and random steps choose an index and leave the range check and the switch to ChangeTo.
 */
#include "screens/FrameByFrameAnimation.h"

#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

void FrameByFrameAnimation::Start() {
    _sprite = GetObject().GetComponent<SpriteRenderer>();
    ChangeTo(0);
}

void FrameByFrameAnimation::ChangeTo(int id) {
    if (id < 0 || id >= static_cast<int>(frames.size())) return;
    _currentFrame = id;
    if (SpriteRenderer* sprite = _sprite.Get()) sprite->sprite = frames[static_cast<size_t>(id)];
}

void FrameByFrameAnimation::ChangeToNext() {
    if (frames.empty()) return;
    // The remainder wraps the last frame to the first: with 4 frames, 3 leads to 0.
    ChangeTo((_currentFrame + 1) % static_cast<int>(frames.size()));
}

void FrameByFrameAnimation::ChangeToRandom() {
    const int count = static_cast<int>(frames.size());
    // With fewer than two frames the loop below could never find a different index.
    if (count < 2) return;
    int next = _currentFrame;
    while (next == _currentFrame)
        next = Random::Range(0, count);
    ChangeTo(next);
}

} // namespace rb
