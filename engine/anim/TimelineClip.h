#pragma once

#include "engine/anim/TimelineClipAsset.h"
#include "engine/scene/FieldCodec.h"

#include <memory>
#include <string>

namespace rb {

// A clip placed on a timeline: when it runs and what it is. In a scene file:
//   {"kind": "TextBaloonClip", "start": 1, "duration": 11, "baloon": "Balloon", "text": "Hi"}
// (every other key is a field of the kind).
struct TimelineClip {
    float start = 0;
    float duration = 1;
    std::string kind;
    std::unique_ptr<TimelineClipAsset> asset;

    TimelineClip() = default;
    // A copy has its own asset with the same field values.
    TimelineClip(const TimelineClip& other);
    TimelineClip& operator=(const TimelineClip& other);
    TimelineClip(TimelineClip&&) noexcept = default;
    TimelineClip& operator=(TimelineClip&&) noexcept = default;
};

template <> struct FieldCodec<TimelineClip> {
    static bool Read(const DataNode& n, TimelineClip& out, LoadContext& ctx);
    static void Remap(TimelineClip& value, const RemapTable& table);
};

} // namespace rb
