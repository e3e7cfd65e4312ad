#pragma once

#include "engine/scene/FieldCodec.h"

#include <utility>

namespace rb {

// How a look is meant to be drawn; kept with the look for its authors.
enum class FluidRenderType { Quad = 0, Sprites = 1, Both = 2 };

template <> struct EnumNames<FluidRenderType> {
    static constexpr std::pair<const char*, FluidRenderType> values[] = {
        {"Quad", FluidRenderType::Quad},
        {"Sprites", FluidRenderType::Sprites},
        {"Both", FluidRenderType::Both}};
};

} // namespace rb
