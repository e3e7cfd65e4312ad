#pragma once

#include "engine/scene/FieldCodec.h"

#include <string>

namespace rb {

class Object;

// A prefab file by content path without ".json", e.g. "prefabs/Confetti".
struct Prefab {
    std::string path;

    bool IsSet() const { return !path.empty(); }
    // Builds a copy under parent (or as a root of the active scene); nullptr with the errors
    // logged when the file is missing or bad.
    Object* Instantiate(Object* parent) const;
    bool operator==(const Prefab&) const = default;
};

template <> struct FieldCodec<Prefab> { static bool Read(const DataNode& n, Prefab& out, LoadContext& ctx); };

} // namespace rb
