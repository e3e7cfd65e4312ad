/*
 * Moves a play head through the current state's clip. Play places the head, resolves the clip's
 * targets and sets the first pose; Update advances the head, applies the pose and passes the span
 * it covered to FireEvents, which finds receiving methods through the ComponentRegistry. The pose
 * is applied before the events, so called methods see the new one. Those methods may call Play or
 * disable the animator, so the code compares playCount and checks the enabled state before going
 * on.
 */
#include "engine/anim/Animator.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace rb {

namespace {
// A frame longer than this many loops of a clip fires each loop's events at most this often.
constexpr int kMaxLoopsPerUpdate = 8;

// An event's argument as the method takes it: an integer may go to a float parameter.
bool ArgumentFor(const MethodInfo& method, const EventArgument& given, EventArgument& out) {
    // argumentIndex is compared with the variant's index. A method with index 0 takes no argument,
    // so whatever the clip gives is dropped.
    if (method.argumentIndex == 0) return out = std::monostate{}, true;
    if (method.argumentIndex == 3 && std::holds_alternative<int>(given))
        return out = static_cast<float>(std::get<int>(given)), true;
    // Apart from int to float the types must match exactly: a float is not narrowed to an int, and
    // a method that needs an argument is not called without one.
    if (given.index() != method.argumentIndex) return false;
    out = given;
    return true;
}
} // namespace

const AnimatorState* Animator::FindState(const std::string& name) const {
    // With duplicate names the first state wins. The pointer leads into the states vector, so it
    // must not be kept across a change to it.
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(const std::string& state) {
    Play(state, 0);
    // Even a clip of no length gets one update, for the events at its start.
    startInclusive = true;
    finished = false;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = FindState(state);
    if (!s) {
        Log::Warning("{}: Animator has no state \"{}\"", GetObject().Path(), state);
        return;
    }
    current = static_cast<int>(s - states.data());
    ++playCount;
    startInclusive = false;
    loops = 0;
    time = 0;
    finished = false;
    targets.clear();
    if (!s->clip) return;
    const AnimationClip& clip = *s->clip;
    // A share of 0.25 in a 2 second clip gives 0.5 s. A share of 1 on a looping clip puts the head
    // at the end without finishing, and the next Update wraps it.
    time = std::clamp(normalizedTime, 0.0f, 1.0f) * clip.length;
    finished = !clip.loop && time >= clip.length;
    clip.ResolveTargets(GetObject(), targets);
    clip.Apply(targets, time);
}

const std::string& Animator::CurrentState() const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    return current >= 0 && current < static_cast<int>(states.size()) ? states[current].name : none;
}

float Animator::NormalizedTime() const {
    if (current < 0 || !states[current].clip) return 0;
    const float length = states[current].clip->length;
    // On the third pass of a 2 second clip, loops is 2 and a time of 0.5 gives 2.25. A clip of no
    // length counts as at its end.
    return length > 0 ? loops + time / length : 1;
}

bool Animator::IsPlaying() const { return current >= 0 && states[current].clip && !finished; }

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    if (current < 0 || current >= static_cast<int>(states.size()) || finished) return;
    // Hold the clip: an event may replace the states.
    std::shared_ptr<const AnimationClip> clip = states[current].clip;
    if (!clip) return;
    const unsigned play = playCount;
    float from = time;
    // A negative product becomes 0, so a negative speed holds the head still instead of running it
    // backwards.
    float to = time + std::max(0.0f, Time::DeltaTime() * speed * states[current].speed);
    bool includeFrom = startInclusive;
    startInclusive = false;
    if (!clip->loop) {
        if (to >= clip->length) {
            to = clip->length;
            // Set before the events fire, so a method called at the end sees IsPlaying() as false.
            // If it calls Play, the new state survives because nothing is written after
            // FireEvents.
            finished = true;
        }
        time = to;
        clip->Apply(targets, time);
        FireEvents(*clip, from, to, includeFrom);
        return;
    }
    int wraps = 0;
    // With length 1, a head at 0.9 and a step of 2.3, to goes from 3.2 to 0.2 with 3 wraps. Events
    // then fire over 0.9 to 1, twice over 0 to 1, and over 0 to 0.2.
    while (to >= clip->length) {
        to -= clip->length;
        ++wraps;
    }
    loops += wraps;
    time = to;
    clip->Apply(targets, time);
    // The cap limits only the event passes; loops has already counted every wrap.
    for (int pass = 0; pass < std::min(wraps, kMaxLoopsPerUpdate); ++pass) {
        FireEvents(*clip, from, clip->length, includeFrom);
        if (playCount != play || !IsActiveAndEnabled()) return;
        // Later passes include time 0, because events at the very start belong to the new loop and
        // not to the one that just ended.
        from = 0;
        includeFrom = true;
    }
    FireEvents(*clip, from, to, includeFrom);
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    const unsigned play = playCount;
    for (const AnimationEvent& event : clip.events) {
        // Leaving out from and including to makes an event on a frame boundary fire once: at 0.5
        // it fires in the step from 0.4 to 0.5 and not in the step from 0.5 to 0.6.
        const bool afterFrom = event.time > from || (includeFrom && event.time == from);
        const bool beforeTo = event.time <= to;
        if (!afterFrom || !beforeTo) continue;
        bool received = false;
        Object& object = GetObject();
        // By index: a call may add components to the object.
        for (size_t i = 0; i < object.Components().size(); ++i) {
            Component& c = *object.Components()[i];
            if (c.IsBeingDestroyed()) continue;
            const ComponentType* type = ComponentRegistry::Instance().FindByType(typeid(c));
            const MethodInfo* method = type ? type->FindMethod(event.method) : nullptr;
            if (!method) continue;
            // Set before the argument check, so a mismatch logs its own error without the "no
            // receiver" warning as well.
            received = true;
            EventArgument argument;
            if (!ArgumentFor(*method, event.argument, argument)) {
                Log::Error("{}: animation event {} of {} does not take the clip's argument", object.Path(),
                           event.method, type->name);
                continue;
            }
            // An exception is logged here so that the remaining components still receive the
            // event.
            try {
                method->call(c, argument);
            } catch (const std::exception& e) {
                Log::Error("{}: animation event {}.{} threw: {}", object.Path(), type->name, event.method,
                           e.what());
            }
        }
        if (!received) Log::Warning("{}: animation event {} has no receiver", object.Path(), event.method);
        // Checked after the component loop, so the current event reaches all its receivers even if
        // one of them starts another state.
        if (playCount != play || !IsActiveAndEnabled()) return;
    }
}

bool FieldCodec<AnimatorState>::Read(const DataNode& n, AnimatorState& out, LoadContext& ctx) {
    if (!n.IsObject()) return ctx.Fail("expected a state {\"name\", \"clip\"}, found " + n.Describe()), false;
    for (const std::string& key : n.MemberNames())
        if (key != "name" && key != "clip" && key != "speed")
            return ctx.Fail("unknown key \"" + key + "\" in a state"), false;
    if (!FieldCodec<std::string>::Read(n.Member("name"), out.name, ctx)) return false;
    if (out.name.empty()) return ctx.Fail("a state needs a name"), false;
    if (!FieldCodec<std::shared_ptr<const AnimationClip>>::Read(n.Member("clip"), out.clip, ctx))
        return false;
    DataNode speed = n.Member("speed");
    if (!speed.IsMissing()) {
        if (!FieldCodec<float>::Read(speed, out.speed, ctx)) return false;
        // Zero is allowed and holds the state at the point where it was played from.
        if (out.speed < 0) return ctx.Fail("a state's speed is 0 or more"), false;
    }
    return true;
}

} // namespace rb
