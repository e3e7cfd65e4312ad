#pragma once

#include "engine/scene/FieldCodec.h"

namespace rb {

// What a timeline does at its end: hold the last frame, start again, or stop.
enum class TimelineWrapMode { Hold, Loop, None };

template <> struct EnumNames<TimelineWrapMode> {
    static constexpr std::pair<const char*, TimelineWrapMode> values[] = {
        {"Hold", TimelineWrapMode::Hold}, {"Loop", TimelineWrapMode::Loop}, {"None", TimelineWrapMode::None}};
};

} // namespace rb
