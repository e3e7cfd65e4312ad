/*
 * Checks what cancelling does from outside an update and from inside one, where a callback may
 * cancel its own tween or everything, or start new tweens while the update is still under way. The
 * smaller tests mainly read a shared journal of updates and completions. The last test lets random
 * callbacks do the same things and compares the outcome with its own record of ids. At 60 frames a
 * second, a duration of 0.1 means 6 updates.
 */
#include "TweenTesting.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace rb;
using rb::testing::Step;

namespace {

// Tweens that write their name into a shared journal on each update and on completion.
class CancelTest : public ::testing::Test {
protected:
    // Setting OnComplete again on the returned builder replaces the one set here, which is how
    // tests swap in their own completion.
    TweenBuilder<float> Journaled(const std::string& name, float duration) {
        return tweens.Value(0.0f, 1.0f, duration)
            .OnUpdate([this, name](float, float) { journal.push_back(name); })
            .OnComplete([this, name] { journal.push_back(name + " done"); });
    }

    Tweens tweens{100};
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(CancelTest, CancelByIdNeverCompletesAndAStaleIdCannotCancelTheSlotsNextTween) {
    TweenId first = Journaled("a", 0.1f);
    Step(tweens, 1);
    tweens.Cancel(first);
    EXPECT_FALSE(tweens.IsRunning(first));
    TweenId second = Journaled("b", 0.1f);
    // The id is stale now: b may sit in the same slot, but under another generation, so this must
    // not touch it.
    tweens.Cancel(first);
    Step(tweens, 6);
    EXPECT_EQ(journal, (Journal{"a", "b", "b", "b", "b", "b", "b", "b done"}));
    EXPECT_FALSE(tweens.IsRunning(second));
}

TEST_F(CancelTest, CancelTargetStopsOnlyThatTargetsTweens) {
    Journaled("a", 1).SetTarget(1);
    Journaled("b", 1).SetTarget(2);
    tweens.DelayedCall(
        0.5f, [this] { journal.push_back("call"); }, 1);
    Step(tweens, 1);
    EXPECT_TRUE(tweens.IsTweening(1));
    tweens.CancelTarget(1);
    tweens.CancelTarget(0); // no target means none, not "every untargeted tween"
    EXPECT_FALSE(tweens.IsTweening(1));
    EXPECT_TRUE(tweens.IsTweening(2));
    Step(tweens, 59);
    // The tween a ran for the one step before the cancel; the call, due on frame 30, shared target
    // 1 and went with it.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b done"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "call"), 0);
}

TEST_F(CancelTest, CancelAllFromACompletionStopsTheRestOfTheFrameAndKeepsTweensStartedAfterIt) {
    Journaled("before", 1);
    Journaled("loader", 0.5f).OnComplete([this] {
        journal.push_back("loader done");
        tweens.CancelAll();
        Journaled("fresh", 0.5f);
        // Both new tweens wait for the next Update, even this one with no delay, so neither shows
        // up in the loader's frame.
        tweens.DelayedCall(0, [this] { journal.push_back("call"); });
    });
    Journaled("after", 1);
    Step(tweens, 30);
    // The loader's frame: the earlier tween had moved, the later one never does again.
    Journal lastFrame(journal.end() - 3, journal.end());
    EXPECT_EQ(lastFrame, (Journal{"before", "loader", "loader done"}));
    EXPECT_EQ(tweens.RunningCount(), 2);

    journal.clear();
    Step(tweens, 1);
    EXPECT_EQ(journal, (Journal{"fresh", "call"}));
    Step(tweens, 29);
    EXPECT_EQ(journal.back(), "fresh done");
    EXPECT_EQ(tweens.RunningCount(), 0);
}

TEST_F(CancelTest, ATweenMayCancelItselfFromItsUpdate) {
    TweenId self;
    int updates = 0;
    // The callback captures self by reference, so it sees the id stored once the chain has
    // returned; that is in time, as nothing runs before the first Update.
    self = tweens.Value(0.0f, 1.0f, 1.0f)
               .OnUpdate([&](float, float) {
                   if (++updates == 2) tweens.Cancel(self);
               })
               .OnComplete([this] { journal.push_back("done"); });
    Journaled("other", 0.1f);
    Step(tweens, 60);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "done") == journal.end());
    EXPECT_EQ(journal.back(), "other done");
}

TEST_F(CancelTest, AtFullCapacityACompletionCanCancelAllAndRefillEverySlot) {
    tweens.SetCapacity(3);
    Journaled("a", 1);
    Journaled("b", 1);
    Journaled("c", 0.1f).OnComplete([this] {
        tweens.CancelAll();
        // The slot of c is free before its completion runs, so after CancelAll three new tweens
        // fit into a capacity of three.
        for (int i = 0; i < 3; ++i)
            Journaled("new", 0.1f);
    });
    Step(tweens, 6);
    EXPECT_EQ(tweens.RunningCount(), 3) << "cancelled slots are free at once, even mid-update";
    Step(tweens, 6);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "new done"), 3);
}

TEST_F(CancelTest, ATweenStartedFromACallbackMovesFromTheNextUpdate) {
    Journaled("first", 0.1f).OnComplete([this] {
        journal.push_back("first done");
        Journaled("second", 0.1f);
    });
    Step(tweens, 6);
    EXPECT_EQ(journal.back(), "first done");
    Step(tweens, 1);
    EXPECT_EQ(journal.back(), "second");
    Step(tweens, 5);
    EXPECT_EQ(journal.back(), "second done");
}

TEST_F(CancelTest, IsRunningTurnsFalseBeforeTheCompletionCallbackRuns) {
    TweenId id;
    // Starts as true so that the test also fails if the completion never runs.
    bool runningInCompletion = true;
    id = tweens.Value(0.0f, 1.0f, 0.1f).OnComplete([&] { runningInCompletion = tweens.IsRunning(id); });
    Step(tweens, 6);
    EXPECT_FALSE(runningInCompletion);
}

// Callbacks that cancel, start and sequence tweens at random, under the sanitizers: nothing may
// dangle, a cancelled tween never completes, and the running count matches the live ids.
TEST(TweensReentrancy, RandomCallbacksKeepEveryTweenConsistent) {
    Tweens tweens(64);
    // A fixed seed gives the same random numbers on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    struct Entry {
        TweenId id;
        uint64_t target;
    };
    std::vector<Entry> entries; // every tween and sequence made
    std::set<std::pair<uint32_t, uint32_t>> cancelled;
    int completions = 0;
    // The index alone would not do, as a slot is used again under a new generation.
    auto key = [](TweenId id) { return std::pair{id.index, id.generation}; };
    // Has to run before the cancel itself: it records only tweens that are still running, and
    // afterwards none of the matches would be.
    auto cancelWhere = [&](auto&& matches) {
        for (const Entry& e : entries) {
            if (matches(e) && tweens.IsRunning(e.id)) cancelled.insert(key(e.id));
        }
    };

    // act and start call each other, so act is declared empty here and filled in below, before the
    // first Update can call it.
    std::function<void()> act;
    auto start = [&](float duration) {
        uint64_t target = 1 + random() % 3;
        // The completion needs the tween's id, which is known only when the chain returns; the
        // shared pointer keeps it alive after start has left.
        auto self = std::make_shared<TweenId>();
        *self = tweens.Value(0.0f, 1.0f, duration)
                    .SetTarget(target)
                    .SetLoops(random() % 8 == 0 ? -1 : 1 + random() % 2, LoopMode::PingPong)
                    .OnUpdate([&](float, float) { act(); })
                    .OnComplete([&, self] {
                        EXPECT_EQ(cancelled.count(key(*self)), 0u);
                        ++completions;
                        act();
                    });
        entries.push_back({*self, target});
        return *self;
    };
    act = [&] {
        switch (random() % 40) {
        case 0:
            cancelWhere([](const Entry&) { return true; });
            tweens.CancelAll();
            break;
        case 1:
        case 2:
        case 3:
            start(static_cast<float>(random() % 10) / 60);
            break;
        case 4: {
            // entries is not empty here, since act is called only by callbacks and the first 20
            // tweens are added before the first Update.
            const Entry& victim = entries[random() % entries.size()];
            cancelWhere([&](const Entry& e) { return e.id == victim.id; });
            tweens.Cancel(victim.id);
            break;
        }
        case 5: {
            uint64_t target = random() % 4; // 0 names no target and cancels nothing
            cancelWhere([&](const Entry& e) { return target != 0 && e.target == target; });
            tweens.CancelTarget(target);
            break;
        }
        case 6: {
            TweenId first = start(0.05f), second = start(0);
            TweenId sequence = tweens.Sequence().Append(first).AppendCallback([&] { act(); }).Append(second);
            entries.push_back({sequence, 0});
            break;
        }
        default:
            break;
        }
    };

    for (int i = 0; i < 20; ++i)
        start(0.1f);
    for (int frame = 0; frame < 600; ++frame) {
        tweens.Update(rb::testing::kFrame);
        auto live = std::count_if(entries.begin(), entries.end(),
                                  [&](const Entry& e) { return tweens.IsRunning(e.id); });
        // A sequence and its parts each count as running, so the two numbers agree only if no slot
        // is lost or counted twice.
        ASSERT_EQ(live, tweens.RunningCount());
        // A CancelAll can leave nothing running, and then no callback would ever act again.
        if (tweens.RunningCount() < 10) start(0.2f);
    }
    EXPECT_GT(completions, 50) << "the run should exercise completions";
}
