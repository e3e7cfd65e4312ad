#pragma once

#include "engine/tween/TweenId.h"

#include <cstdint>
#include <functional>

namespace rb {

class Tweens;

// Fills a sequence in the statement that makes it. Parts play one after another; the time a part
// leaves over in a frame carries into the next part. Cancelling the sequence cancels its parts;
// a part cancelled on its own is skipped. Calls on a sequence that has ended, or was refused, do
// nothing, except that a tween appended to a refused sequence is cancelled so it never plays alone.
class SequenceBuilder {
public:
    SequenceBuilder(Tweens& tweens, TweenId id) : tweens(&tweens), id(id) {}

    // The tween waits for its turn, then plays with its own delay; it no longer runs on its own.
    SequenceBuilder& Append(TweenId tween);
    SequenceBuilder& AppendInterval(float seconds);
    SequenceBuilder& AppendCallback(std::function<void()> callback);
    SequenceBuilder& SetTarget(uint64_t target);
    // Once, after the last part; never on cancel.
    SequenceBuilder& OnComplete(std::function<void()> callback);

    TweenId Id() const { return id; }
    operator TweenId() const { return id; }

private:
    Tweens* tweens;
    TweenId id;
};

} // namespace rb
