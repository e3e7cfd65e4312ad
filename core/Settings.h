#pragma once

#include "engine/scene/FieldCodec.h"

#include <memory>
#include <string>

namespace rb {

// The tuning record the hub refers to: a data asset, content/settings/<name>.json.
struct Settings {
    float ropeElementDamping = 0.99f;
    float pullSpeed = 4;
    int fluid_capacity = 200;
    float fluid_speed = 1;
    float showDotDuration = 0.75f; // seconds
    float showDotYOffset = 50;     // world units
    float removeDotDuration = 0.25f;
    float dotsPanelPosition = 490;

    // Reads a settings file; absent keys keep their defaults. Errors name the file and the key.
    static std::shared_ptr<const Settings> Load(const std::string& contentPath, LoadContext& ctx);
};

// A scene field naming a settings file by content path ("settings/Settings").
template <> struct FieldCodec<std::shared_ptr<const Settings>> {
    static bool Read(const DataNode& n, std::shared_ptr<const Settings>& out, LoadContext& ctx);
};

} // namespace rb
