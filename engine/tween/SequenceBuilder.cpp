/*
 * Forwards each chained call to the Tweens that owns the sequence, naming it by id, so the builder
 * holds no parts of its own and a stale or null id is dealt with there.
 */
#include "engine/tween/SequenceBuilder.h"

#include "engine/tween/Tweens.h"

namespace rb {

SequenceBuilder& SequenceBuilder::Append(TweenId tween) {
    tweens->AppendPart(id, tween);
    return *this;
}

SequenceBuilder& SequenceBuilder::AppendInterval(float seconds) {
    tweens->AppendInterval(id, seconds);
    return *this;
}

SequenceBuilder& SequenceBuilder::AppendCallback(std::function<void()> callback) {
    tweens->AppendCallback(id, std::move(callback));
    return *this;
}

// The key goes on the sequence's own record; its parts keep theirs.
SequenceBuilder& SequenceBuilder::SetTarget(uint64_t target) {
    if (TweenSettings* settings = detail::EditTween(*tweens, id)) settings->target = target;
    return *this;
}

SequenceBuilder& SequenceBuilder::OnComplete(std::function<void()> callback) {
    if (TweenSettings* settings = detail::EditTween(*tweens, id)) settings->onComplete = std::move(callback);
    return *this;
}

} // namespace rb
