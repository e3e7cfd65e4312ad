/*
 * Converts sorting layers between names and indices through one table, whose order is the draw
 * order; scene fields are read through the same lookup.
 */
#include "engine/render/SortingLayer.h"

#include <array>

namespace rb {

namespace {
constexpr std::array<const char*, 5> kNames = {"Background", "Default", "Foreground", "Effects", "UI"};
}

int SortingLayer::FromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<int>(i);
    return -1;
}

std::string SortingLayer::Name(int value) {
    return value >= 0 && value < static_cast<int>(kNames.size()) ? kNames[value] : "";
}

bool FieldCodec<SortingLayer>::Read(const DataNode& n, SortingLayer& out, LoadContext& ctx) {
    // A value that is not a string gets -1 as well, so it fails like an unknown name and out stays
    // unchanged.
    int value = n.IsString() ? SortingLayer::FromName(n.AsString()) : -1;
    if (value < 0)
        return ctx.Fail("expected a sorting layer (Background, Default, Foreground, Effects, UI), found " +
                        n.Describe()),
               false;
    out.value = value;
    return true;
}

} // namespace rb
