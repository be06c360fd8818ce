// Three hours of game time of the default level, played by the bot on one seed, meet the pacing goals
// as the balance report judges them from the timeline; the headless summary agrees with the timeline's
// last row. Game-clock figures: the same on every machine. Under the sanitizers, which run the game
// many times slower, it skips itself.
#include <gtest/gtest.h>

#include "Level/BalanceGoals.h"
#include "Level/BalancePlay.h"
#include "Level/LevelSummary.h"
#include "Tests/Level/LevelFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define WC_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define WC_SLOW_BUILD 1
#endif
#endif

namespace {

constexpr double kHours = 3.0;

TEST(BalancePlay, ThreeHoursOfTheDefaultLevelMeetThePacingGoals) {
#ifdef WC_SLOW_BUILD
    GTEST_SKIP() << "three hours of play take too long under the sanitizers";
#endif
    game::BalancePlay play;
    std::string error;
    ASSERT_TRUE(play.Start(level_test::DataDir(), 1, error)) << error;
    play.RunFor(kHours * 3600.0);
    const game::BalanceRecorder& run = play.recorder();
    ASSERT_EQ(run.rows().size(), static_cast<size_t>(kHours * 60.0 + 0.5));
    for (const game::BalanceGoal& goal : game::JudgeBalance(run, false))
        EXPECT_TRUE(goal.met) << "goal " << goal.number << ": " << goal.measured << "\n  (" << goal.text
                              << ")";

    const game::BalanceRecorder::Row& last = run.rows().back();
    const game::LevelSummary summary = play.session().Summary();
    EXPECT_EQ(summary.deaths, last.deaths);
    EXPECT_EQ(summary.woodBurned, last.woodBurned);
    EXPECT_NEAR(summary.fireOutSeconds / 60.0, last.fireOutMinutes, 0.01);
    EXPECT_EQ(summary.campfireLevel, last.campfireLevel);
    EXPECT_EQ(summary.purchases, last.purchases);
    EXPECT_EQ(summary.rank, last.rank);
    EXPECT_EQ(summary.stagesBought, last.stages);
}

}  // namespace
