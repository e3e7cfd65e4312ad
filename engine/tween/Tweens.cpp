/*
 * Runs tweens, delayed calls and sequences out of one pool of reusable records, each named by an
 * id that goes stale the moment its record ends. Start, DelayedCall and Sequence take a record and
 * queue its id; Update then walks that queue and advances each unpaused record that no sequence
 * owns. A sequence advances its current part itself and hands on the time that part left over.
 * Callbacks may start, cancel or append from inside an Update, so an ended record is freed only
 * once its own callbacks are off the stack.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace rb {

namespace {

// Frame times summed in double still land a few float ulps short of an end (3 x 0.1f < 0.3f);
// an end this close counts as reached.
constexpr double kTimeEpsilon = 1e-5;
// What Advance returns while a tween goes on; once it ends, the time it left over (0 or more).
constexpr double kRunning = -1;

// Negative, NaN and infinite times all count as 0, so an infinite delay means no delay, and
// AdvanceTween divides only by a finite duration above 0.
double ValidTime(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

} // namespace

struct Tweens::Impl {
    // Ended is the state between Kill and Free: ids no longer find the record, but its slot cannot
    // be reused yet.
    enum class State : uint8_t { Free, Alive, Ended };
    enum class PartKind : uint8_t { Tween, Interval, Callback };

    // One step of a sequence. Only the field that matches `kind` is meaningful; the null `tween`
    // of the other kinds lets Kill look up each part without checking its kind.
    struct Part {
        PartKind kind = PartKind::Tween;
        TweenId tween;
        float seconds = 0;
        std::function<void()> callback;

        static Part Tween(TweenId id) { return {PartKind::Tween, id, 0, {}}; }
        static Part Interval(float seconds) { return {PartKind::Interval, {}, seconds, {}}; }
        static Part Callback(std::function<void()> fn) { return {PartKind::Callback, {}, 0, std::move(fn)}; }
    };

    struct Record {
        uint32_t index = 0; // its own slot, 1-based like TweenId
        uint32_t generation = 1;
        State state = State::Free;
        bool isSequence = false;
        bool hasStarted = false;
        bool isPaused = false;
        // Set while the record is advanced: its callbacks are on the stack, so freeing waits.
        bool isBusy = false;
        TweenId parent; // the sequence that plays it
        TweenSettings settings;
        double time = 0;       // a tween: since it first moved, delay included; a sequence: in its part
        uint64_t zeroLegs = 0; // legs played by an endless zero-duration tween, one per Update
        std::vector<Part> parts;
        // Parts before this index are done.
        size_t nextPart = 0;
    };

    // Records live in fixed blocks that never move, so a record stays put while new tweens are made
    // from inside its callbacks.
    static constexpr uint32_t kBlockSize = 256;
    std::vector<std::unique_ptr<Record[]>> blocks;
    uint32_t slotCount = 0;
    std::vector<uint32_t> freeSlots;
    std::vector<TweenId> order; // in start order; ids of ended tweens are dropped after each Update
    // Limits the records alive, not the slots: a sequence of three tweens uses four, while its
    // intervals and callbacks use none.
    int capacity = 0;
    int aliveCount = 0;
    bool isUpdating = false;

    // Indices are 1-based: 256 is the last record of the first block and 257 the first of the
    // second.
    Record& Slot(uint32_t index) { return blocks[(index - 1) / kBlockSize][(index - 1) % kBlockSize]; }

    Record* Find(TweenId id) {
        if (id.IsNull() || id.index > slotCount) return nullptr;
        Record& record = Slot(id.index);
        return record.state == State::Alive && record.generation == id.generation ? &record : nullptr;
    }

    template <class Action> void ForEachSlot(Action&& action) {
        for (uint32_t index = 1; index <= slotCount; ++index)
            action(Slot(index));
    }

    static TweenId IdOf(const Record& record) { return {record.index, record.generation}; }

    // Adds slots until there are `wanted` of them and never removes any. A new block is needed
    // whenever the existing ones are exactly full, which includes the very first slot.
    void Grow(size_t wanted) {
        while (slotCount < wanted) {
            if (slotCount % kBlockSize == 0) blocks.push_back(std::make_unique<Record[]>(kBlockSize));
            Record& record = Slot(++slotCount);
            record.index = slotCount;
            freeSlots.push_back(record.index);
        }
    }

    TweenId Create(TweenSettings settings, bool isSequence) {
        if (aliveCount >= capacity) {
            Log::Error("tweens: all {} tweens are running; a new one is refused", capacity);
            return {};
        }
        // The free list can be empty below capacity, because an ended record keeps its slot while
        // its callbacks run. With a capacity of 1, an onComplete that starts a tween finds no
        // tween alive but the only slot still taken, so a second one is made.
        if (freeSlots.empty()) Grow(slotCount + 1);
        Record& record = Slot(freeSlots.back());
        freeSlots.pop_back();
        record.state = State::Alive;
        record.isSequence = isSequence;
        record.settings = std::move(settings);
        ++aliveCount;
        // Between frames, make room by dropping stale ids rather than growing the list.
        if (!isUpdating && order.size() == order.capacity()) DropEnded();
        order.push_back(IdOf(record));
        return IdOf(record);
    }

    // Ends a record without calling onComplete, and takes the unfinished parts of a sequence with
    // it. The new generation makes every id handed out for the record stale at once. A busy record
    // is left for Advance to free, since freeing it here would destroy a callback that is still
    // running.
    void Kill(Record& record) {
        if (record.state != State::Alive) return;
        record.state = State::Ended;
        ++record.generation;
        --aliveCount;
        for (const Part& part : record.parts) {
            if (Record* child = Find(part.tween)) Kill(*child);
        }
        if (!record.isBusy) Free(record);
    }

    void Free(Record& record) {
        uint32_t index = record.index, generation = record.generation;
        // Resetting drops the callbacks and whatever they captured. The generation must survive,
        // or old ids would match the slot's next user.
        record = Record{};
        record.index = index;
        record.generation = generation;
        freeSlots.push_back(index);
    }

    void DropEnded() {
        std::erase_if(order, [this](TweenId id) { return Find(id) == nullptr; });
    }

    // The completion callback runs after the record has ended, so it sees the tween as finished.
    void Complete(Record& record) {
        std::function<void()> callback = std::move(record.settings.onComplete);
        Kill(record);
        if (callback) callback();
    }

    // Runs one record for `dt` seconds and returns kRunning or the time left over. An exception
    // stops here and cancels only this record and its parts, so the rest of the Update goes on. A
    // record that was cancelled or threw reports 0 left over, which lets a parent sequence move on
    // to its next part.
    double Advance(Record& record, double dt) {
        record.isBusy = true;
        double left = kRunning;
        try {
            left = record.isSequence ? AdvanceSequence(record, dt) : AdvanceTween(record, dt);
        } catch (const std::exception& error) {
            Log::Error("tweens: a callback threw ({}); its tween is cancelled", error.what());
            Kill(record);
        } catch (...) {
            Log::Error("tweens: a callback threw; its tween is cancelled");
            Kill(record);
        }
        record.isBusy = false;
        if (record.state == State::Ended) {
            Free(record);
            return std::max(left, 0.0);
        }
        return left;
    }

    // Works out the value from the total time rather than step by step, so a long frame may skip
    // whole plays. After each callback the state is checked again, because the callback may have
    // cancelled this very tween.
    double AdvanceTween(Record& record, double dt) {
        TweenSettings& s = record.settings;
        double delay = ValidTime(s.delay);
        record.time += dt;
        if (!record.hasStarted) {
            if (record.time < delay - kTimeEpsilon) return kRunning;
            record.hasStarted = true;
            if (s.getter) s.getter(s.from.data());
            if (record.state != State::Alive) return 0;
        }

        double play = std::max(record.time - delay, 0.0);
        double duration = ValidTime(s.duration);
        bool isEndless = s.loopCount < 0;
        // A loop count of 0 still plays once.
        uint64_t playCount = static_cast<uint64_t>(std::max(s.loopCount, 1));
        bool isFinished = false;
        bool isAtEnd = true; // the value is exactly `from` or `to`
        uint64_t leg = 0;
        double legShare = 1;
        double left = kRunning;
        if (duration == 0 && isEndless) {
            leg = record.zeroLegs++; // one leg per Update, so it cannot spin
        } else if (duration == 0 || (!isEndless && play >= playCount * duration - kTimeEpsilon)) {
            // Two plays of 1 s after a 0.5 s delay, at time 2.7: play is 2.2, the last leg is 1,
            // and 0.2 s is left over for the next part of a sequence.
            isFinished = true;
            leg = playCount - 1;
            left = std::max(play - playCount * duration, 0.0);
        } else {
            // With a duration of 2, play 2.6 gives 1.3 plays: leg 1 at share 0.3. On ping-pong
            // that leg is a return, so the share becomes 0.7.
            double plays = play / duration;
            leg = static_cast<uint64_t>(plays);
            legShare = plays - static_cast<double>(leg);
            isAtEnd = false;
        }
        // A ping-pong return leg runs the ease backwards in time, so the motion mirrors the way out.
        bool isReturning = s.loopMode == LoopMode::PingPong && leg % 2 == 1;
        float share = static_cast<float>(isReturning ? 1 - legShare : legShare);

        // Only the first valueCount entries are filled; for a plain timer the callbacks get an
        // array with nothing set.
        float values[TweenSettings::kMaxValues];
        float progress = EaseProgress(s.ease, share);
        for (int i = 0; i < s.valueCount; ++i) {
            if (isAtEnd) {
                // The ends are copied rather than computed, since from + (to - from) can round to
                // something other than `to`. A ping-pong of two plays finishes at share 0, exactly
                // on `from`.
                values[i] = share == 1 ? s.to[i] : s.from[i];
            } else {
                values[i] = s.from[i] + (s.to[i] - s.from[i]) * progress;
            }
        }

        if (s.setter && !s.setter(values)) {
            Kill(record);
            return 0;
        }
        if (record.state != State::Alive) return 0;
        if (s.onUpdate) {
            s.onUpdate(values, share);
            if (record.state != State::Alive) return 0;
        }
        if (isFinished) Complete(record);
        return left;
    }

    // Plays as many parts as fit into `dt`. With a 0.3 s tween, a 0.2 s interval and a callback, a
    // step of 0.6 leaves 0.3 after the tween and 0.1 after the interval, and the callback runs in
    // the same Update.
    double AdvanceSequence(Record& record, double dt) {
        double left = dt;
        // The size is read again on each pass, so a part appended by a callback of the last part
        // still plays.
        while (record.nextPart < record.parts.size()) {
            // Copy what the part needs: a callback may append parts and move the vector.
            Part& part = record.parts[record.nextPart];
            switch (part.kind) {
            case PartKind::Callback: {
                std::function<void()> callback = std::move(part.callback);
                ++record.nextPart;
                if (callback) callback();
                if (record.state != State::Alive) return 0;
                break;
            }
            case PartKind::Interval: {
                double seconds = ValidTime(part.seconds);
                record.time += left;
                if (record.time < seconds - kTimeEpsilon) return kRunning;
                left = std::max(record.time - seconds, 0.0);
                // The next interval counts from zero; what ran over is already in `left`.
                record.time = 0;
                ++record.nextPart;
                break;
            }
            case PartKind::Tween: {
                Record* child = Find(part.tween);
                // A paused part holds up the whole sequence, and the time of this step is dropped
                // rather than saved up.
                if (child && child->isPaused) return kRunning;
                if (child) {
                    double childLeft = Advance(*child, left);
                    // The part's callbacks may have cancelled this sequence or appended to it, so
                    // `part` must not be used from here on.
                    if (record.state != State::Alive) return 0;
                    if (childLeft < 0) return kRunning;
                    left = childLeft;
                }
                ++record.nextPart;
                break;
            }
            }
        }
        Complete(record);
        return left;
    }

    // Scans every slot, so the cost grows with the pool and not with the number of matches. Key 0
    // means no target and matches nothing.
    template <class Action> void ForTarget(uint64_t target, Action&& action) {
        if (target == 0) return;
        ForEachSlot([&](Record& record) {
            if (record.state == State::Alive && record.settings.target == target) action(record);
        });
    }

    Record* FindSequence(TweenId id) {
        Record* record = Find(id);
        return record && record->isSequence ? record : nullptr;
    }
};

// The reset handler is added once, but the frame hook again after each reset, by the next call to
// Instance. Until that call nothing updates the shared tweens.
Tweens& Tweens::Instance() {
    static Tweens instance;
    static bool isHooked = false;
    static bool hasResetHandler = false;
    if (!hasResetHandler) {
        hasResetHandler = true;
        // A reset drops every hook with the old engine and starts the game over without tweens.
        Engine::AddResetHandler([] {
            instance.CancelAll();
            isHooked = false;
        });
    }
    if (!isHooked) {
        isHooked = true;
        Engine::Instance().AddHook(FramePhase::AfterUpdate, [] { instance.Update(Time::DeltaTime()); });
    }
    return instance;
}

Tweens::Tweens(int capacity) : impl(std::make_unique<Impl>()) { SetCapacity(capacity); }

// Defined here because unique_ptr needs the complete Impl to delete it.
Tweens::~Tweens() = default;

void Tweens::Update(float dt) {
    assert(!impl->isUpdating && "Tweens::Update re-entered from a tween callback");
    if (impl->isUpdating) return;
    // A bad or negative step becomes 0, but the records are still advanced: setters write, and
    // calls that are already due fire.
    double step = std::isfinite(dt) && dt > 0 ? dt : 0;
    impl->isUpdating = true;
    // Tweens started from callbacks land past `count` and wait for the next Update.
    size_t count = impl->order.size();
    for (size_t i = 0; i < count; ++i) {
        Impl::Record* record = impl->Find(impl->order[i]);
        if (record && record->parent.IsNull() && !record->isPaused) impl->Advance(*record, step);
    }
    impl->isUpdating = false;
    impl->DropEnded();
}

// Lowering the capacity cancels nothing and frees no slots; new tweens are refused until enough
// running ones have ended.
void Tweens::SetCapacity(int capacity) {
    impl->capacity = std::max(capacity, 0);
    // Make every record now so starting a tween does not allocate one.
    impl->Grow(static_cast<size_t>(impl->capacity));
    impl->order.reserve(static_cast<size_t>(impl->capacity));
}

int Tweens::Capacity() const { return impl->capacity; }

int Tweens::RunningCount() const { return impl->aliveCount; }

TweenId Tweens::Start(TweenSettings settings) {
    assert(settings.valueCount >= 0 && settings.valueCount <= TweenSettings::kMaxValues);
    settings.valueCount = std::clamp(settings.valueCount, 0, TweenSettings::kMaxValues);
    return impl->Create(std::move(settings), false);
}

// Tweens the curve parameter from 0 to 1, so an ease set on the builder shapes the motion along
// the path. The path is copied into the setter and need not outlive this call.
TweenBuilder<float> Tweens::Path(const CubicBezier& path, float duration,
                                 std::function<bool(const Vec3& point, const Vec3& direction)> setter) {
    TweenBuilder<float> builder = Value(0.0f, 1.0f, duration);
    if (setter) {
        builder.SetSetter([path, setter = std::move(setter)](const float& t) {
            return setter(path.PointAt(t), path.DirectionAt(t));
        });
    }
    return builder;
}

// A tween with no values and zero duration: it finishes in the first Update that reaches the
// delay, and its onComplete is the call.
TweenId Tweens::DelayedCall(float seconds, std::function<void()> callback, uint64_t target) {
    TweenSettings settings;
    settings.delay = seconds;
    settings.target = target;
    settings.onComplete = std::move(callback);
    return Start(std::move(settings));
}

// Without parts the sequence completes in the next Update that advances it. If the pool is full
// the builder holds a null id.
SequenceBuilder Tweens::Sequence() { return {*this, impl->Create({}, true)}; }

void Tweens::Cancel(TweenId id) {
    if (Impl::Record* record = impl->Find(id)) impl->Kill(*record);
}

void Tweens::CancelTarget(uint64_t target) {
    impl->ForTarget(target, [this](Impl::Record& record) { impl->Kill(record); });
}

void Tweens::CancelAll() {
    impl->ForEachSlot([this](Impl::Record& record) { impl->Kill(record); });
}

// Marks only the records alive now; a tween started later with the same key runs. Pausing a
// sequence stops its parts too, since only the sequence advances them.
void Tweens::PauseTarget(uint64_t target) {
    impl->ForTarget(target, [](Impl::Record& record) { record.isPaused = true; });
}

void Tweens::ResumeTarget(uint64_t target) {
    impl->ForTarget(target, [](Impl::Record& record) { record.isPaused = false; });
}

bool Tweens::IsRunning(TweenId id) const { return impl->Find(id) != nullptr; }

// Paused tweens and those still in their delay or waiting in a sequence count as well.
bool Tweens::IsTweening(uint64_t target) const {
    bool found = false;
    impl->ForTarget(target, [&](Impl::Record&) { found = true; });
    return found;
}

void Tweens::AppendPart(TweenId sequence, TweenId tween) {
    Impl::Record* part = impl->Find(tween);
    if (!part) return;
    Impl::Record* owner = impl->FindSequence(sequence);
    if (!owner) {
        impl->Kill(*part); // it would otherwise play on its own, out of turn
        return;
    }
    bool isOwnAncestor = false;
    // Walks up from the sequence through its parents. If `outer` holds `inner`, appending `outer`
    // to `inner` is refused: both would have a parent, and Update would advance neither.
    for (Impl::Record* r = owner; r && !isOwnAncestor; r = impl->Find(r->parent)) {
        isOwnAncestor = r == part;
    }
    assert(part->parent.IsNull() && !isOwnAncestor && "a tween belongs to one sequence at most");
    if (!part->parent.IsNull() || isOwnAncestor) return;
    // From here on Update skips the tween and only the sequence advances it.
    part->parent = sequence;
    owner->parts.push_back(Impl::Part::Tween(tween));
}

void Tweens::AppendInterval(TweenId sequence, float seconds) {
    if (Impl::Record* owner = impl->FindSequence(sequence)) {
        owner->parts.push_back(Impl::Part::Interval(seconds));
    }
}

void Tweens::AppendCallback(TweenId sequence, std::function<void()> callback) {
    if (Impl::Record* owner = impl->FindSequence(sequence)) {
        owner->parts.push_back(Impl::Part::Callback(std::move(callback)));
    }
}

namespace detail {
// The pointer is for immediate use: once the tween ends, its settings are reset and the slot may
// serve another.
TweenSettings* EditTween(Tweens& tweens, TweenId id) {
    Tweens::Impl::Record* record = tweens.impl->Find(id);
    return record ? &record->settings : nullptr;
}
} // namespace detail

} // namespace rb
