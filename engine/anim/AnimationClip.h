#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationTrack.h"
#include "engine/scene/FieldCodec.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

class Object;

// An authored animation: tracks that key properties of an object and its descendants over time,
// and events that call methods at given times. A clip file is content/clips/<path>.json:
//   {"length": 1, "loop": false,
//    "tracks": [{"path": "Panel", "property": "scale", "interpolation": "smooth",
//                "keys": [[0, [0, 0, 1]], [0.5, [1, 1, 1]]]}],
//    "events": [{"time": 0.5, "method": "OnShown", "argument": 1}]}
// "length" defaults to the last key or event time. Clips are shared by every animator using them.
class AnimationClip {
public:
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // in time order

    // Parses a clip file's text; error names the place of the first fault.
    static bool Parse(std::string_view text, AnimationClip& out, std::string& error);
    // The clip at content/clips/<path>.json (or a registered source), read once and shared while
    // anyone holds it. Null with an error naming the file when it cannot be read.
    static std::shared_ptr<const AnimationClip> Load(const std::string& path, std::string& error);
    // A clip file's text under a path, in place of the file (tests and tools).
    static void RegisterSource(const std::string& path, std::string json);

    // Sets every tracked property to its value at time (seconds, clamped to the clip). targets
    // holds each track's object, as ResolveTargets found them; gone ones are passed over.
    void Apply(const std::vector<Handle<Object>>& targets, float time) const;
    // The object of each track below root (none where the path finds nothing).
    void ResolveTargets(Object& root, std::vector<Handle<Object>>& targets) const;
};

// A clip field: the clip's path below content/clips, without ".json"; null for none.
template <> struct FieldCodec<std::shared_ptr<const AnimationClip>> {
    static bool Read(const DataNode& n, std::shared_ptr<const AnimationClip>& out, LoadContext& ctx);
};

} // namespace rb
