#pragma once

#include "engine/anim/AnimatorState.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace rb {

// Plays one named state (a clip) at a time on its object and the objects below it. Each Update
// advances the state by the frame time times speed, sets the keyed properties and then makes
// the calls of the events the play head reached: each fires once per pass, an event at the start
// in the first update of a play from the start. A clip that does not loop stays on its last pose. Enabling
// the animator plays defaultState from its start, when there is one; disabling it leaves the pose as it is.
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;
    float speed = 1;

    // Plays the state from its start; the pose of the start is set at once. An unknown name is
    // logged and changes nothing.
    void Play(const std::string& state);
    // Plays from a share of the state's length (1: its end, e.g. to show a toggle already on
    // without animating). Events at or before that point do not fire.
    void Play(const std::string& state, float normalizedTime);
    void PlayAtEnd(const std::string& state) { Play(state, 1); }

    bool HasState(const std::string& state) const { return FindState(state) != nullptr; }
    // The state playing (or last played), "" before any.
    const std::string& CurrentState() const;
    // Time in the state over its length; a looping state counts up past 1 as it repeats.
    float NormalizedTime() const;
    // A state is playing that loops or has not reached its end.
    bool IsPlaying() const;

    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* FindState(const std::string& name) const;
    // The events after from (or at it, with includeFrom) up to and at to.
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

    int current = -1;
    float time = 0;
    int loops = 0;
    bool startInclusive = false;
    bool finished = false;
    // Bumped by every Play, so an event that plays another state stops the old state's events.
    unsigned playCount = 0;
    std::vector<Handle<Object>> targets;
};

} // namespace rb
