/*
 * Turns clip JSON into tracks and time-ordered events, shares the parsed clips by path, and poses
 * objects from them. Load returns a clip still in use or parses text from a registered source or
 * an asset file; Parse hands the array entries to ReadTrack and ReadEvent. An error gains a prefix
 * at each level on its way out, so the final message names the file, the entry and the key.
 * ResolveTargets has to run before Apply and on the same clip, because the two pair tracks with
 * targets by index.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Object.h"
#include "engine/ui/ObjectColor.h"

#include <algorithm>
#include <map>

namespace rb {

namespace {

// The loaded map holds weak pointers, so the store never keeps a clip alive by itself. An expired
// entry stays in the map until Load replaces it or RegisterSource erases it.
struct ClipStore {
    std::map<std::string, std::weak_ptr<const AnimationClip>, std::less<>> loaded;
    std::map<std::string, std::string, std::less<>> sources;
};

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds a constructed store.
ClipStore& Store() {
    static ClipStore store;
    return store;
}

// ReadTrack makes this many curves per track and Apply reads them by index, so a new property
// needs the same count here and there. Alpha and Active take the default of one channel.
size_t ChannelCount(AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Scale:
        return 3;
    case AnimatedProperty::Color:
        return 4;
    default:
        return 1;
    }
}

// One key's value into its channels: numbers, a bool for "active", [r, g, b(, a)] for colours.
bool ReadValue(const DataNode& n, AnimatedProperty property, float* out, std::string& error) {
    // The caller's buffer must hold four floats whatever the property, because the array branch
    // below writes out[3] even for a three-channel value.
    const size_t count = ChannelCount(property);
    if (property == AnimatedProperty::Active) {
        // The comma operator assigns the message first and then yields false as the return value;
        // the other error returns here use the same form.
        if (!n.IsBool()) return error = "expected true or false, found " + n.Describe(), false;
        out[0] = n.AsBool() ? 1.0f : 0.0f;
        return true;
    }
    if (count == 1) {
        if (!n.IsNumber()) return error = "expected a number, found " + n.Describe(), false;
        out[0] = static_cast<float>(n.AsDouble());
        return true;
    }
    const bool colourWithoutAlpha = property == AnimatedProperty::Color && n.IsArray() && n.Size() == 3;
    if (!n.IsArray() || (n.Size() != count && !colourWithoutAlpha))
        return error = (property == AnimatedProperty::Color ? "expected [r, g, b] or [r, g, b, a], found "
                                                            : "expected [x, y, z], found ") +
                       n.Describe(),
               false;
    // Gives an [r, g, b] colour full alpha; a fourth element overwrites it in the loop. For
    // position, rotation and scale the slot is written too, but ReadTrack copies only the first
    // three.
    out[3] = 1;
    for (size_t c = 0; c < n.Size(); ++c) {
        if (!n[c].IsNumber()) return error = "expected a number, found " + n[c].Describe(), false;
        out[c] = static_cast<float>(n[c].AsDouble());
    }
    return true;
}

bool ReadTrack(const DataNode& n, AnimationTrack& track, std::string& error) {
    if (!n.IsObject())
        return error = "expected a track {\"property\", \"keys\"}, found " + n.Describe(), false;
    // Refusing unknown keys means a misspelt optional key is reported instead of silently leaving
    // its default in force.
    for (const std::string& key : n.MemberNames())
        if (key != "path" && key != "property" && key != "interpolation" && key != "keys")
            return error = "unknown key \"" + key + "\"", false;
    DataNode path = n.Member("path");
    if (!path.IsMissing()) {
        if (!path.IsString()) return error = "path: expected a string, found " + path.Describe(), false;
        track.path = path.AsString();
    }
    DataNode property = n.Member("property");
    bool known = false;
    for (const auto& [name, value] : EnumNames<AnimatedProperty>::values)
        if (property.IsString() && property.AsString() == name) known = true, track.property = value;
    if (!known)
        return error = "property: expected position, rotation, scale, color, alpha or active, found " +
                       property.Describe(),
               false;
    // Active is stored as 0 or 1 and Apply switches above 0.5. With linear interpolation, false at
    // 0 s and true at 1 s would turn the object on about halfway, so this property steps at its
    // keys.
    CurveInterpolation interpolation = track.property == AnimatedProperty::Active
                                           ? CurveInterpolation::Constant
                                           : CurveInterpolation::Linear;
    DataNode mode = n.Member("interpolation");
    if (!mode.IsMissing()) {
        known = false;
        for (const auto& [name, value] : EnumNames<CurveInterpolation>::values)
            if (mode.IsString() && mode.AsString() == name) known = true, interpolation = value;
        // For Active even a valid mode name is refused unless it is constant, which keeps that
        // stepping guaranteed.
        if (!known ||
            (track.property == AnimatedProperty::Active && interpolation != CurveInterpolation::Constant))
            return error = "interpolation: expected " +
                           std::string(track.property == AnimatedProperty::Active
                                           ? "constant"
                                           : "linear, smooth or constant") +
                           ", found " + mode.Describe(),
                   false;
    }
    DataNode keys = n.Member("keys");
    if (!keys.IsArray() || keys.Size() == 0)
        return error = "keys: expected an array of [time, value], found " + keys.Describe(), false;
    const size_t count = ChannelCount(track.property);
    // One list of (time, value) points per channel. Every key adds a point to each list, so all
    // channels of a track share the same key times.
    std::vector<std::vector<Vec2>> points(count);
    for (size_t i = 0; i < keys.Size(); ++i) {
        DataNode k = keys[i];
        const std::string where = "keys[" + std::to_string(i) + "]: ";
        if (!k.IsArray() || k.Size() != 2 || !k[0].IsNumber())
            return error = where + "expected [time, value], found " + k.Describe(), false;
        const float time = static_cast<float>(k[0].AsDouble());
        if (time < 0) return error = where + "a key time is 0 or more", false;
        // Checking channel 0 is enough because the times are shared. The comparison is made after
        // narrowing to float, so two times that differ only beyond float precision count as equal
        // and are refused.
        if (i > 0 && time <= points[0].back().x) return error = where + "key times must increase", false;
        float value[4] = {0, 0, 0, 1};
        std::string fault;
        if (!ReadValue(k[1], track.property, value, fault)) return error = where + fault, false;
        for (size_t c = 0; c < count; ++c)
            points[c].push_back({time, value[c]});
    }
    // From here the track has ChannelCount curves with at least one key each, since an empty key
    // array was refused above. Parse depends on that when it takes channels.front().
    track.channels.clear();
    for (const std::vector<Vec2>& channel : points)
        track.channels.push_back(Curve::FromPoints(channel, interpolation));
    return true;
}

bool ReadEvent(const DataNode& n, AnimationEvent& event, std::string& error) {
    if (!n.IsObject())
        return error = "expected an event {\"time\", \"method\"}, found " + n.Describe(), false;
    for (const std::string& key : n.MemberNames())
        if (key != "time" && key != "method" && key != "argument")
            return error = "unknown key \"" + key + "\"", false;
    DataNode time = n.Member("time"), method = n.Member("method"), argument = n.Member("argument");
    if (!time.IsNumber() || time.AsDouble() < 0)
        return error = "time: expected a time of 0 or more, found " + time.Describe(), false;
    if (!method.IsString() || method.AsString().empty())
        return error = "method: expected a method name, found " + method.Describe(), false;
    event.time = static_cast<float>(time.AsDouble());
    event.method = method.AsString();
    // The type chosen here decides which methods can take the argument, as ArgumentFor in
    // Animator.cpp compares variant types. The integer test comes before the general number test
    // so that a whole number such as 1 is kept as an int rather than a float.
    if (argument.IsMissing())
        event.argument = std::monostate{};
    else if (argument.IsBool())
        event.argument = argument.AsBool();
    else if (argument.IsInteger())
        event.argument = static_cast<int>(argument.AsInt());
    else if (argument.IsNumber())
        event.argument = static_cast<float>(argument.AsDouble());
    else if (argument.IsString())
        event.argument = argument.AsString();
    else
        return error = "argument: expected a bool, number or string, found " + argument.Describe(), false;
    return true;
}

} // namespace

bool AnimationClip::Parse(std::string_view text, AnimationClip& out, std::string& error) {
    DataDocument doc;
    if (!doc.Parse(text, error)) return false;
    DataNode root = doc.Root();
    if (!root.IsObject()) return error = "expected a clip object, found " + root.Describe(), false;
    for (const std::string& key : root.MemberNames())
        if (key != "length" && key != "loop" && key != "tracks" && key != "events")
            return error = "unknown key \"" + key + "\"", false;
    // Everything is built in a local clip and moved to out at the very end, so a failed parse
    // leaves out as it was.
    AnimationClip clip;
    DataNode tracks = root.Member("tracks"), events = root.Member("events");
    if (!tracks.IsMissing() && !tracks.IsArray())
        return error = "tracks: expected an array, found " + tracks.Describe(), false;
    if (!events.IsMissing() && !events.IsArray())
        return error = "events: expected an array, found " + events.Describe(), false;
    float lastTime = 0;
    for (size_t i = 0; i < tracks.Size(); ++i) {
        AnimationTrack track;
        if (!ReadTrack(tracks[i], track, error))
            return error = "tracks[" + std::to_string(i) + "]: " + error, false;
        // The first channel stands for the whole track because its channels share their key times.
        lastTime = std::max(lastTime, track.channels.front().EndTime());
        clip.tracks.push_back(std::move(track));
    }
    for (size_t i = 0; i < events.Size(); ++i) {
        AnimationEvent event;
        if (!ReadEvent(events[i], event, error))
            return error = "events[" + std::to_string(i) + "]: " + error, false;
        lastTime = std::max(lastTime, event.time);
        clip.events.push_back(std::move(event));
    }
    // The stable sort keeps events with equal times in file order, which is also the order
    // Animator::FireEvents calls them in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // With a last key at 0.5 and an event at 0.8 the default is 0.8. An explicit length replaces
    // it even when shorter: at 0.6 the pose stops changing there and the event at 0.8 is not
    // reached.
    clip.length = lastTime;
    DataNode length = root.Member("length"), loop = root.Member("loop");
    if (!length.IsMissing()) {
        if (!length.IsNumber() || length.AsDouble() < 0)
            return error = "length: expected a time of 0 or more, found " + length.Describe(), false;
        clip.length = static_cast<float>(length.AsDouble());
    }
    if (!loop.IsMissing()) {
        if (!loop.IsBool()) return error = "loop: expected true or false, found " + loop.Describe(), false;
        clip.loop = loop.AsBool();
    }
    // Animator::Update wraps a looping clip by subtracting its length until the time fits; with a
    // length of 0 that loop would never end.
    if (clip.loop && clip.length <= 0) return error = "a looping clip needs a length above 0", false;
    out = std::move(clip);
    return true;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path, std::string& error) {
    ClipStore& store = Store();
    // The lock fails once the last holder has let the clip go, and the text is then read and
    // parsed again.
    if (auto it = store.loaded.find(path); it != store.loaded.end())
        if (auto clip = it->second.lock()) return clip;
    const std::string file = "clips/" + path + ".json";
    std::string text;
    // A registered source wins over the asset file. Its parse errors still carry the clips/ file
    // name.
    if (auto source = store.sources.find(path); source != store.sources.end()) {
        text = source->second;
    } else if (!Assets::ReadText(file, text, error)) {
        error = file + ": " + error;
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    if (!Parse(text, *clip, error)) {
        error = file + ": " + error;
        return nullptr;
    }
    // Stored only after a successful parse, so a path that failed is tried afresh on the next
    // Load.
    store.loaded[path] = clip;
    return clip;
}

void AnimationClip::RegisterSource(const std::string& path, std::string json) {
    Store().sources[path] = std::move(json);
    // Without this, Load would keep returning the clip parsed from the earlier text while someone
    // held it. Existing holders keep their old clip.
    Store().loaded.erase(path);
}

void AnimationClip::ResolveTargets(Object& root, std::vector<Handle<Object>>& targets) const {
    targets.clear();
    // Every track adds an entry, even when its object is not found, so that targets[i] stays the
    // object of tracks[i].
    for (const AnimationTrack& track : tracks)
        targets.emplace_back(track.path.empty() ? &root : root.FindPath(track.path));
}

void AnimationClip::Apply(const std::vector<Handle<Object>>& targets, float time) const {
    time = std::clamp(time, 0.0f, length);
    // The second bound covers a target list shorter than the tracks, such as an empty one; the
    // tracks past its end are skipped.
    for (size_t i = 0; i < tracks.size() && i < targets.size(); ++i) {
        Object* target = targets[i].Get();
        // Handles are resolved on each call, since an object may have gone after ResolveTargets
        // ran.
        if (!target || target->IsBeingDestroyed()) continue;
        const AnimationTrack& track = tracks[i];
        auto at = [&](size_t c) { return track.channels[c].Evaluate(time); };
        Transform& t = target->GetTransform();
        switch (track.property) {
        case AnimatedProperty::Position:
            t.SetLocalPosition({at(0), at(1), at(2)});
            break;
        case AnimatedProperty::Rotation:
            t.SetLocalEulerAngles({at(0), at(1), at(2)});
            break;
        case AnimatedProperty::Scale:
            t.SetLocalScale({at(0), at(1), at(2)});
            break;
        case AnimatedProperty::Color:
            WriteObjectColor(*target, {at(0), at(1), at(2), at(3)});
            break;
        case AnimatedProperty::Alpha:
            // Only the alpha changes, on top of the colour the object has now. Tracks apply in
            // clip order, so an earlier colour track on the same object keeps its r, g and b,
            // while a later one replaces this alpha. An object without a colour is skipped.
            if (std::optional<Color> c = ReadObjectColor(*target))
                WriteObjectColor(*target, c->WithAlpha(at(0)));
            break;
        case AnimatedProperty::Active:
            // The keys hold exactly 0 or 1, so any threshold between them separates the two.
            target->SetActive(at(0) > 0.5f);
            break;
        }
    }
}

bool FieldCodec<std::shared_ptr<const AnimationClip>>::Read(const DataNode& n,
                                                            std::shared_ptr<const AnimationClip>& out,
                                                            LoadContext& ctx) {
    if (n.IsNull()) {
        out.reset();
        return true;
    }
    if (!n.IsString()) return ctx.Fail("expected a clip path, found " + n.Describe()), false;
    std::string error;
    // A failed load also leaves the field null, because Load's result is assigned before it is
    // checked.
    out = AnimationClip::Load(n.AsString(), error);
    if (!out) return ctx.Fail(error), false;
    return true;
}

} // namespace rb
