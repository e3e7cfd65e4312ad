#pragma once

#include "engine/anim/TimelinePlayable.h"

#include <memory>

namespace rb {

class Object;

// The settings of one clip on a timeline, as the scene gives them. Game code derives a kind per
// clip type and registers it with TimelineClipKinds; references to scene objects are ordinary
// Handle fields, resolved when the scene loads.
class TimelineClipAsset {
public:
    virtual ~TimelineClipAsset() = default;
    // owner: the object of the Timeline playing the clip.
    virtual std::unique_ptr<TimelinePlayable> CreatePlayable(Object& owner) const = 0;
};

} // namespace rb
