#pragma once

#include "engine/anim/TimelineClip.h"
#include "engine/anim/TimelineWrapMode.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace rb {

// Plays authored clips against a clock of its own. While playing, each Update advances the time
// and gives every clip that spans it (start <= time <= end) its local time. Its length is the
// end of its last clip.
class Timeline : public Component {
public:
    std::vector<TimelineClip> clips;
    bool playOnAwake = true;
    TimelineWrapMode wrapMode = TimelineWrapMode::Hold;

    // Starts from the current time (0 after Stop), making each clip's playable.
    void Play();
    void Pause() { playing = false; }
    // Drops the playables and rewinds to 0.
    void Stop();
    // Moves the play head (clamped to [0, Duration]); Evaluate shows it.
    void SetTime(float seconds);
    // Gives the clips at the current time their frame, playing or not.
    void Evaluate();

    float Time() const { return time; }
    float Duration() const;
    bool IsPlaying() const { return playing; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Build();

    std::vector<std::unique_ptr<TimelinePlayable>> playables; // one per clip, once built
    float time = 0;
    bool playing = false;
};

} // namespace rb
