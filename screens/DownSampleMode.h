#pragma once

#include "engine/scene/FieldCodec.h"

#include <utility>

namespace rb {

// How far a full-screen blur shrinks the picture before blurring it.
enum class DownSampleMode { Off = 0, Half = 1, Quarter = 2 };
template <> struct EnumNames<DownSampleMode> {
    static constexpr std::pair<const char*, DownSampleMode> values[] = {
        {"Off", DownSampleMode::Off}, {"Half", DownSampleMode::Half}, {"Quarter", DownSampleMode::Quarter}};
};

} // namespace rb
