/*
 * Runs coroutines step by step on behalf of their owning components. Start runs a routine to its
 * first wait and stores what is left; the two resume calls then walk the stored entries and
 * continue those whose wait is over. Entries hold raw coroutine handles and get copied, so each
 * coroutine must be destroyed exactly once and its handle cleared. During a pass, new routines go
 * to a second list and stops are only flagged, which keeps the walked list stable.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneOperation.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>

namespace rb {

// Rethrows the current exception to sort it by type. Because this returns normally, the coroutine
// goes on to its final suspend point, and Resume then sees it as done and destroys it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine threw: {}", e.what());
    } catch (...) {
        Log::Error("routine threw a non-standard exception");
    }
}

void RoutineScheduler::Prepare(Entry& entry) {
    const RoutineWait& wait = entry.coroutine.promise().wait;
    // The delay counts from the moment of suspension, not from the start of the routine.
    entry.resumeAt = Time::TimeSinceStartPrecise() + wait.seconds;
    entry.suspendedFrame = Time::FrameCount();
}

bool RoutineScheduler::Resume(Entry& entry) {
    // A routine may start another while it runs, so the outer entry is put back afterwards.
    Entry* previous = running;
    running = &entry;
    entry.coroutine.resume();
    running = previous;
    // The final suspend keeps a finished coroutine's frame allocated, so it has to be destroyed
    // here.
    if (entry.coroutine.done() || entry.stopRequested) {
        entry.coroutine.destroy();
        entry.coroutine = {};
        return false;
    }
    Prepare(entry);
    return true;
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
    Entry entry{Handle<Component>(&owner), routine.Release()};
    if (!entry.coroutine) return;
    // The entry lives on the stack while it runs its first part, so a nested StopAll can flag it.
    if (!Resume(entry)) return;
    (resuming ? started : entries).push_back(entry);
}

void RoutineScheduler::StopAll(const Component& owner) {
    SlotId id = owner.GetSlotId();
    // Entries whose owner no longer exists are matched too.
    auto matches = [&](Entry& e) {
        Component* c = e.owner.Get();
        return c == &owner || (c == nullptr && id.index != 0);
    };
    // A coroutine must not be destroyed while it is executing, so it is flagged and Resume
    // destroys it once it suspends.
    if (running && running->owner.Get() == &owner) running->stopRequested = true;
    for (auto* list : {&entries, &started})
        for (Entry& e : *list)
            if (e.coroutine && matches(e)) {
                if (&e == running) continue;
                // The slot being resumed still holds the same handle as the running copy, so
                // nothing is destroyed during a pass. Flagged entries go when a pass reaches them,
                // or when started is merged.
                if (resuming) {
                    e.stopRequested = true;
                } else {
                    e.coroutine.destroy();
                    e.coroutine = {};
                }
            }
    if (!resuming) Sweep();
}

void RoutineScheduler::Sweep() {
    std::erase_if(entries, [](const Entry& e) { return !e.coroutine; });
}

template <class Pred> void RoutineScheduler::ResumeWhere(Pred ready) {
    resuming = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (!e.coroutine) continue;
        Component* owner = e.owner.Get();
        if (e.stopRequested || !owner || !owner->IsActiveAndEnabled()) {
            e.coroutine.destroy();
            e.coroutine = {};
            continue;
        }
        if (!ready(e)) continue;
        Entry copy = e; // Resume may append to `started`, never to `entries`
        bool keep = Resume(copy);
        // The copy carries the new wait times. A finished routine leaves an empty slot for Sweep,
        // so indices do not shift during the loop.
        entries[i] = keep ? copy : Entry{};
    }
    resuming = false;
    Sweep();
    for (Entry& e : started)
        if (e.coroutine) {
            if (e.stopRequested) {
                e.coroutine.destroy();
                continue;
            }
            entries.push_back(e);
        }
    started.clear();
}

void RoutineScheduler::ResumeUpdateWaits() {
    double now = Time::TimeSinceStartPrecise();
    int64_t frame = Time::FrameCount();
    ResumeWhere([&](Entry& e) {
        const RoutineWait& wait = e.coroutine.promise().wait;
        switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return frame > e.suspendedFrame;
        case RoutineWait::Kind::Seconds:
            // The small tolerance absorbs rounding: with resumeAt 2.5, a time of 2.4999995 is
            // enough. The frame test makes even a zero delay wait for a later frame.
            return now + 1e-6 >= e.resumeAt && frame > e.suspendedFrame;
        case RoutineWait::Kind::Operation:
            // A null operation counts as done, so the routine continues in the next update pass.
            return !wait.operation || wait.operation->IsDone();
        case RoutineWait::Kind::EndOfFrame:
            return false;
        }
        return false;
    });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeWhere([](Entry& e) { return e.coroutine.promise().wait.kind == RoutineWait::Kind::EndOfFrame; });
}

void RoutineScheduler::Clear() {
    for (auto* list : {&entries, &started})
        for (Entry& e : *list)
            if (e.coroutine) e.coroutine.destroy();
    entries.clear();
    started.clear();
}

} // namespace rb
