#pragma once

#include "engine/scene/FieldCodec.h"
#include "engine/text/TextAlignment.h"

namespace rb {

// Scene-file names of the text alignments, shared by world and UI texts.
template <> struct EnumNames<TextAlignment> {
    static constexpr std::pair<const char*, TextAlignment> values[] = {
        {"TopLeft", TextAlignment::TopLeft},           {"TopCenter", TextAlignment::TopCenter},
        {"TopRight", TextAlignment::TopRight},         {"MiddleLeft", TextAlignment::MiddleLeft},
        {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
        {"BottomLeft", TextAlignment::BottomLeft},     {"BottomCenter", TextAlignment::BottomCenter},
        {"BottomRight", TextAlignment::BottomRight}};
};

} // namespace rb
