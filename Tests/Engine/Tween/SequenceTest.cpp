// Sequences: pieces at their times, start values read when a piece begins, callbacks, loops, ends.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Tests/Engine/Tween/TweenTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace {

using eng::Ease;
using eng::Vector3;
using tween_test::ExpectNear;
using tween_test::TweenScene;

// a: x 0 -> 1 in [0, 0.2], then 1 -> 3 in [0.2, 0.6]; b: scale 1 -> 2 joined at 0.2 for 0.2 s;
// c: y 0 -> 5 inserted at 0.1 for 0.2 s; callbacks inserted at 0.15 and appended at 0.6.
struct TimelineFixture : testing::Test {
    // w comes first because members are initialized in declaration order: the three references
    // below call w.Make, so moving w under them would use an unbuilt scene.
    TweenScene w;
    eng::Transform& a = w.Make("a");
    eng::Transform& b = w.Make("b");
    eng::Transform& c = w.Make("c");
    std::vector<std::string> events;
    eng::Sequence seq;

    void SetUp() override {
        seq = w.tweens.Sequence();
        // Join shares the start of the piece appended last (0.2), while Insert takes a time of its
        // own. Neither reaches past 0.6 here, so the end stays at 0.2 + 0.4 and AppendCallback
        // lands there. The inner OnComplete belongs to the scale piece, the last one to the
        // sequence itself.
        seq.Append(w.tweens.DOMoveX(a, 1, 0.2f).SetEase(Ease::Linear))
            .Append(w.tweens.DOMoveX(a, 3, 0.4f).SetEase(Ease::Linear))
            .Join(w.tweens.DOScale(b, 2, 0.2f).SetEase(Ease::Linear).OnComplete([this] {
                events.push_back("b");
            }))
            .Insert(0.1f, w.tweens.DOMoveY(c, 5, 0.2f).SetEase(Ease::Linear))
            .InsertCallback(0.15f, [this] { events.push_back("0.15"); })
            .AppendCallback([this] { events.push_back("end"); })
            .OnComplete([this] { events.push_back("done"); });
    }
};

// Walks the timeline in 0.1 s strides, two frames each, and checks transforms and events together
// so that a piece starting early or late shows up at the next stop.
TEST_F(TimelineFixture, EachPieceRunsAtItsTime) {
    EXPECT_FLOAT_EQ(seq.Duration(), 0.6f);
    w.Run(0.1f);
    EXPECT_NEAR(a.position().x, 0.5f, 1e-4f);
    EXPECT_EQ(b.localScale(), Vector3::one());
    // c's piece begins at exactly this moment, so no part of its move has been played yet.
    EXPECT_NEAR(c.position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(events.empty());

    w.Run(0.1f);
    EXPECT_NEAR(a.position().x, 1.0f, 1e-4f);
    // c is 0.1 s into its 0.2 s move: 5 * 0.5 = 2.5. The 0.15 callback has fired on the way here.
    EXPECT_NEAR(c.position().y, 2.5f, 1e-4f);
    EXPECT_EQ(events, std::vector<std::string>{"0.15"});

    w.Run(0.1f);
    // The second move read its start (1) when it began, not when the sequence was built.
    EXPECT_NEAR(a.position().x, 1.5f, 1e-4f);
    // b joined at 0.2, so it is halfway from 1 to 2 at 0.3.
    ExpectNear(b.localScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_NEAR(c.position().y, 5.0f, 1e-4f);

    w.Run(0.1f);
    ExpectNear(b.localScale(), {2, 2, 2});
    EXPECT_EQ(events, (std::vector<std::string>{"0.15", "b"}));
    EXPECT_TRUE(seq.IsActive());

    w.Run(0.2f);
    EXPECT_EQ(a.position().x, 3.0f);
    // The callback at 0.6 and the sequence's end fall in the same frame; the timeline's own
    // callback must run before OnComplete.
    EXPECT_EQ(events, (std::vector<std::string>{"0.15", "b", "end", "done"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(w.tweens.activeCount(), 0);
}

// Complete is called at 0.1, before b has started and before the first callback is due. The
// results are checked without another step, so the skipped part of the timeline has to be played
// out inside the call, with its callbacks in timeline order.
TEST_F(TimelineFixture, CompletingJumpsEveryPieceToItsEndAndFiresEachCallbackOnce) {
    w.Run(0.1f);
    seq.Complete();
    EXPECT_EQ(a.position().x, 3.0f);
    EXPECT_EQ(b.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(c.position().y, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"0.15", "b", "end", "done"}));
    // Running past the old end shows that the completed sequence does not fire its callbacks a
    // second time.
    w.Run(0.5f);
    EXPECT_EQ(events.size(), 4u);
}

// A piece cannot be killed out of its sequence through its target: the kill reaches the owning
// sequence and takes the other pieces with it.
TEST_F(TimelineFixture, KillingByAPiecesTargetEndsTheWholeSequence) {
    w.Run(0.1f);
    EXPECT_TRUE(w.tweens.IsTweening(b));  // b has not started yet, but its sequence runs
    // The count is 1 because the sequence is what gets killed, not its four tweens one by one.
    EXPECT_EQ(w.tweens.Kill(&c), 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(w.tweens.IsTweening(a));
    w.Run(0.5f);
    // a stays where 0.1 s had brought it, halfway to 1, since a plain kill neither finishes the
    // moves nor runs callbacks.
    EXPECT_NEAR(a.position().x, 0.5f, 1e-4f);
    EXPECT_TRUE(events.empty());
}

// Unlike a kill, destroying c's object takes out just its own piece. The sequence keeps its length
// and still completes at 0.6. The reference c must not be read after the destroy.
TEST_F(TimelineFixture, APieceWhoseTargetIsDestroyedStopsWhileTheRestPlaysOn) {
    w.scene.Destroy(c.gameObject());
    w.Run(0.6f);
    EXPECT_EQ(a.position().x, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"0.15", "b", "end", "done"}));
}

// One loop lasts 0.4 s. At 0.3 the second move is halfway from 2 to 4, which gives 3.
TEST(Sequence, LoopsRestartFromTheFirstPiecesStart) {
    TweenScene w;
    eng::Transform& t = w.Make("t");
    int callbacks = 0, done = 0;
    auto seq = w.tweens.Sequence();
    seq.Append(w.tweens.DOMoveX(t, 2, 0.2f).SetEase(Ease::Linear))
        .Append(w.tweens.DOMoveX(t, 4, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(2)
        .OnComplete([&] { ++done; });
    w.Run(0.3f);
    EXPECT_NEAR(t.position().x, 3.0f, 1e-4f);
    w.Run(0.2f);  // 0.1 s into the second loop
    // The first move starts again from 0, so halfway to 2 is 1. Reading the start afresh from the
    // 4 left by the first loop would give 3 instead.
    EXPECT_NEAR(t.position().x, 1.0f, 1e-4f);
    EXPECT_EQ(callbacks, 1);
    w.Run(0.3f);
    EXPECT_EQ(t.position().x, 4.0f);
    // The appended callback fires once per loop, OnComplete once after both.
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(done, 1);
}

TEST(Sequence, DelaysAndIntervalsPlacePieces) {
    TweenScene w;
    eng::Transform& t = w.Make("t");
    auto seq = w.tweens.Sequence();
    seq.AppendInterval(0.1f)
        .Append(w.tweens.DOMoveX(t, 1, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear))
        .SetDelay(0.1f);
    // The length is 0.1 interval + 0.1 piece delay + 0.2 move. The sequence's own delay is not
    // part of it, yet it still pushes the move to 0.3 to 0.5 on the scene's clock.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.4f);
    w.Run(0.3f);
    EXPECT_EQ(t.position().x, 0.0f);
    w.Run(0.1f);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
    w.Run(0.1f);
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

// The prepended x move takes 0 to 0.2 and shifts the y move to 0.2 to 0.4. At 0.3 x is therefore
// finished and y is halfway.
TEST(Sequence, PrependMovesTheTimelineLater) {
    TweenScene w;
    eng::Transform& t = w.Make("t");
    auto seq = w.tweens.Sequence();
    seq.Append(w.tweens.DOMoveY(t, 1, 0.2f).SetEase(Ease::Linear))
        .Prepend(w.tweens.DOMoveX(t, 1, 0.2f).SetEase(Ease::Linear));
    w.Run(0.1f);
    ExpectNear(t.position(), {0.5f, 0, 0});
    w.Run(0.2f);
    ExpectNear(t.position(), {1, 0.5f, 0});
}

// Once appended, a tween is driven by its sequence. Its old handle still reports whether it is
// active but can no longer end it.
TEST(Sequence, PiecesAreOwnedAndLateAdditionsRefused) {
    test::LogCapture log;
    TweenScene w;
    eng::Transform& t = w.Make("t");
    eng::Tween move = w.tweens.DOMoveX(t, 1, 0.2f);
    auto seq = w.tweens.Sequence();
    seq.Append(move);
    move.Kill();  // controlled by the sequence: refused
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(w.tweens.activeCount(), 1);  // the sequence, not its piece

    // One step starts the sequence, and from then on it takes no more pieces.
    w.scene.Step(tween_test::kDt);
    seq.Append(w.tweens.DOMoveY(t, 1, 0.2f));  // too late
    // One warning comes from the refused kill and one from the late append.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
    w.Run(0.3f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(t.position().x, 1.0f);
}

// The inner sequence is placed like a single piece, after the 0.1 s interval. At 0.25 it is 0.15 s
// in, so its second move is halfway from 1 to 2.
TEST(Sequence, NestedSequencesRunInsideTheirParent) {
    TweenScene w;
    eng::Transform& t = w.Make("t");
    auto inner = w.tweens.Sequence();
    inner.Append(w.tweens.DOMoveX(t, 1, 0.1f).SetEase(Ease::Linear))
        .Append(w.tweens.DOMoveX(t, 2, 0.1f).SetEase(Ease::Linear));
    auto outer = w.tweens.Sequence();
    outer.AppendInterval(0.1f).Append(inner);
    w.Run(0.25f);
    EXPECT_NEAR(t.position().x, 1.5f, 1e-4f);
    w.Run(0.05f);
    EXPECT_EQ(t.position().x, 2.0f);
    EXPECT_FALSE(outer.IsActive());
}

}  // namespace
