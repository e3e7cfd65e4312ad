/*
 * Copies the clip's settings into a new behaviour for each playable and converts the text to
 * UTF-16 once, so that typing can cut it by units without converting every frame.
 */
#include "screens/TextBaloonClip.h"

#include "engine/text/Utf16.h"
#include "screens/TextBaloon.h"
#include "screens/TextBaloonBehaviour.h"

namespace rb {

std::unique_ptr<TimelinePlayable> TextBaloonClip::CreatePlayable(Object&) const {
    auto behaviour = std::make_unique<TextBaloonBehaviour>();
    behaviour->baloon = baloon;
    behaviour->showBaloonDuration = showBaloonDuration;
    behaviour->hideTime = hideTime;
    behaviour->showTextDuration = showTextDuration;
    behaviour->text = Utf16::FromUtf8(text);
    return behaviour;
}

} // namespace rb
