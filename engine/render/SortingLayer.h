#pragma once

#include "engine/scene/FieldCodec.h"

#include <string>
#include <string_view>

namespace rb {

// Named draw layers, drawn in this order: "Background", "Default", "Foreground", "Effects", "UI".
struct SortingLayer {
    int value = 1; // "Default"

    // -1 for an unknown name.
    static int FromName(std::string_view name);
    static std::string Name(int value);
    bool operator==(const SortingLayer&) const = default;
};

template <> struct FieldCodec<SortingLayer> {
    static bool Read(const DataNode& n, SortingLayer& out, LoadContext& ctx);
};

} // namespace rb
