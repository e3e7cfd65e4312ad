/*
 * Checks sequences and delayed calls by the frame on which things happen. Parts write their first
 * update and their completion into a journal, and Frames raises the frame number before each
 * Update, so the first Update is frame 1. At 60 frames a second a duration of 0.25 is 15 frames
 * and 0.1 is 6, which is how the expected journals are worked out.
 */
#include "TweenTesting.h"
#include "engine/log/LogCapture.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace rb;
using rb::testing::Step;

namespace {

using Journal = std::vector<std::string>;

class SequenceTest : public ::testing::Test {
protected:
    // A tween that journals its first update (with the frame) and its completion.
    TweenBuilder<float> Part(const std::string& name, float duration) {
        return tweens.Value(0.0f, 1.0f, duration)
            .OnUpdate([this, name](float, float) {
                if (started.insert(name).second)
                    journal.push_back(name + " starts @" + std::to_string(frame));
            })
            .OnComplete([this, name] { journal.push_back(name + " done @" + std::to_string(frame)); });
    }

    void Frames(int count, float dt = rb::testing::kFrame) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            tweens.Update(dt);
        }
    }

    Tweens tweens{100};
    Journal journal;
    std::set<std::string> started;
    int frame = 0;
};

} // namespace

TEST_F(SequenceTest, DelayedCallFiresOnceOnTheFrameItsTimeIsUp) {
    tweens.DelayedCall(0.5f, [this] { journal.push_back("call @" + std::to_string(frame)); });
    tweens.DelayedCall(0, [this] { journal.push_back("now @" + std::to_string(frame)); });
    Frames(60);
    // Even a delay of 0 waits for the next Update instead of firing inside DelayedCall.
    EXPECT_EQ(journal, (Journal{"now @1", "call @30"}));
}

TEST_F(SequenceTest, CancelAllCancelsPendingDelayedCalls) {
    tweens.DelayedCall(1.5f, [this] { journal.push_back("restart"); });
    Frames(30);
    tweens.CancelAll();
    Frames(120);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, PartsPlayInOrderWithIntervalsAndCallbacks) {
    SequenceBuilder sequence = tweens.Sequence();
    sequence.Append(Part("a", 0.25f))
        .AppendInterval(0.1f)
        .AppendCallback([this] { journal.push_back("callback @" + std::to_string(frame)); })
        .Append(Part("b", 0.25f).SetDelay(0.05f))
        .OnComplete([this] { journal.push_back("sequence done @" + std::to_string(frame)); });
    Frames(60);
    // The first part takes 15 frames, the interval 6 and the delay of b 3, so b starts on frame 24
    // and ends 15 later; the sequence completes on the same frame as its last part.
    EXPECT_EQ(journal, (Journal{"a starts @1", "a done @15", "callback @21", "b starts @24", "b done @39",
                                "sequence done @39"}));
    EXPECT_FALSE(tweens.IsRunning(sequence));
}

TEST_F(SequenceTest, TimeLeftOverByAPartCarriesIntoTheNext) {
    std::vector<float> second;
    tweens.Sequence()
        .Append(tweens.Value(0.0f, 1.0f, 0.15f))
        .Append(tweens.Value(0.0f, 1.0f, 0.15f).OnUpdate([&](float v, float) { second.push_back(v); }));
    // The first part ends 0.05 into the second step; that remainder goes to the second part, whose
    // share is then 0.05 / 0.15 = 1/3.
    Frames(3, 0.1f);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NEAR(second[0], 1.0f / 3, 1e-4f);
    EXPECT_EQ(second[1], 1.0f);
}

TEST_F(SequenceTest, CancellingTheSequenceCancelsItsPartsWithoutCompletions) {
    TweenId a = Part("a", 0.25f), b = Part("b", 0.25f);
    TweenId sequence =
        tweens.Sequence().Append(a).Append(b).OnComplete([this] { journal.push_back("done"); });
    Frames(20);
    tweens.Cancel(sequence);
    EXPECT_FALSE(tweens.IsRunning(a));
    EXPECT_FALSE(tweens.IsRunning(b));
    EXPECT_EQ(tweens.RunningCount(), 0);
    Frames(60);
    EXPECT_EQ(journal, (Journal{"a starts @1", "a done @15", "b starts @15"}));
}

TEST_F(SequenceTest, APartCancelledOnItsOwnIsSkipped) {
    TweenId b = Part("b", 0.25f);
    tweens.Sequence().Append(Part("a", 0.25f)).Append(b).Append(Part("c", 0.25f));
    // A cancelled part takes no time and does not stop the sequence: c starts on the frame on
    // which a ends.
    tweens.Cancel(b);
    Frames(30);
    EXPECT_EQ(journal, (Journal{"a starts @1", "a done @15", "c starts @15", "c done @30"}));
}

TEST_F(SequenceTest, ATweenAppendedToARefusedSequenceIsCancelled) {
    tweens.SetCapacity(1);
    TweenId alone = Part("alone", 0.1f);
    LogCapture log;
    SequenceBuilder refused = tweens.Sequence();
    refused.Append(alone).AppendInterval(1).OnComplete([this] { journal.push_back("done"); });
    // A refused builder has a null id and the calls chained on it have no effect, except that an
    // appended tween is cancelled rather than left to run by itself.
    EXPECT_TRUE(refused.Id().IsNull());
    EXPECT_FALSE(tweens.IsRunning(alone));
    Frames(60);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, ACallbackPartMayCancelEverything) {
    tweens.Sequence()
        .Append(Part("a", 0.1f))
        .AppendCallback([this] { tweens.CancelAll(); })
        .Append(Part("b", 0.1f))
        .OnComplete([this] { journal.push_back("done"); });
    Frames(30);
    // The callback runs on the frame that ends a, from within the sequence it cancels, so neither
    // b nor the sequence's own completion follows.
    EXPECT_EQ(journal, (Journal{"a starts @1", "a done @6"}));
    EXPECT_EQ(tweens.RunningCount(), 0);
}

TEST_F(SequenceTest, SequenceTargetCancelsAndPausesTheWhole) {
    tweens.Sequence().Append(Part("a", 0.1f)).Append(Part("b", 0.1f)).SetTarget(9);
    Frames(3);
    tweens.PauseTarget(9);
    Frames(30);
    tweens.ResumeTarget(9);
    Frames(4);
    // The first part had played 3 of its 6 frames; 30 paused ones and 3 more put its end on frame
    // 36. The parts have no target of their own and follow the sequence's.
    EXPECT_EQ(journal, (Journal{"a starts @1", "a done @36", "b starts @36"}));
    tweens.CancelTarget(9);
    EXPECT_EQ(tweens.RunningCount(), 0);
}
