/*
 * Drives a list of clips from one play head: Play builds the playables and shows the current
 * frame, then each Update advances the head, applies the wrap mode and evaluates. A playable sits
 * at the index of its clip, null where the clip has no asset. Pausing or disabling keeps the
 * playables and the time, while Stop discards both.
 */
#include "engine/anim/Timeline.h"

#include "engine/scene/Object.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace rb {

float Timeline::Duration() const {
    float end = 0;
    for (const TimelineClip& c : clips)
        end = std::max(end, c.start + c.duration);
    return end;
}

void Timeline::Build() {
    // Matching counts are taken as already built, so Play and Evaluate can both call this; Stop
    // empties the list to get a fresh set.
    if (playables.size() == clips.size()) return;
    playables.clear();
    for (const TimelineClip& c : clips)
        playables.push_back(c.asset ? c.asset->CreatePlayable(GetObject()) : nullptr);
}

void Timeline::Play() {
    Build();
    playing = true;
    Evaluate();
}

void Timeline::Stop() {
    playing = false;
    playables.clear();
    time = 0;
}

void Timeline::SetTime(float seconds) { time = std::clamp(seconds, 0.0f, Duration()); }

void Timeline::Evaluate() {
    Build();
    for (size_t i = 0; i < clips.size(); ++i) {
        const TimelineClip& c = clips[i];
        if (playables[i] && time >= c.start && time <= c.start + c.duration)
            playables[i]->ProcessFrame(time - c.start);
    }
}

void Timeline::Start() {
    if (playOnAwake) Play();
}

void Timeline::Update() {
    if (!playing) return;
    const float duration = Duration();
    time += rb::Time::DeltaTime();
    if (time > duration) {
        switch (wrapMode) {
        case TimelineWrapMode::Hold:
            // Landing exactly on the end lets the Evaluate below show the last frame, as a clip's
            // end time is inclusive.
            time = duration;
            playing = false;
            break;
        case TimelineWrapMode::Loop:
            // The overshoot is kept: a length of 4 with the head at 4.5 goes on from 0.5. A zero
            // length is handled apart because fmod by 0 gives NaN.
            time = duration > 0 ? std::fmod(time, duration) : 0;
            break;
        case TimelineWrapMode::None:
            Stop();
            // Falling through to Evaluate would rebuild the playables that Stop has just dropped.
            return;
        }
    }
    Evaluate();
}

void Timeline::OnDisable() { playing = false; }

} // namespace rb
