#pragma once

#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"

#include <vector>

namespace rb {

class Component;

// Holds every suspended routine with its owner and resumes it when its wait is over.
class RoutineScheduler {
public:
    ~RoutineScheduler() { Clear(); }
    // Runs the routine up to its first wait and keeps it if it did not finish.
    void Start(Component& owner, Routine routine);
    void StopAll(const Component& owner);
    // Resumes routines waiting on time, frames or operations (after the frame's updates).
    void ResumeUpdateWaits();
    // Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrameWaits();
    void Clear();
    size_t Count() const { return entries.size(); }

private:
    struct Entry {
        Handle<Component> owner;
        Routine::HandleType coroutine;
        double resumeAt = 0;
        int64_t suspendedFrame = 0;
        bool stopRequested = false;
    };
    // Resumes one entry; returns false when it is finished or stopped and must be dropped.
    bool Resume(Entry& entry);
    void Prepare(Entry& entry);
    void Sweep();
    template <class Pred> void ResumeWhere(Pred ready);

    std::vector<Entry> entries;
    std::vector<Entry> started; // started during a resume pass, merged after it
    bool resuming = false;
    Entry* running = nullptr;
};

} // namespace rb
