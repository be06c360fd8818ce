// The run's kill count: every death counts, also the second and later lives of a pooled monster.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Level/KillTally.h"
#include "Scripts/monsters/Monster.h"
#include "Tests/Level/LevelFixture.h"

namespace {

// Kills every monster now alive; returns them.
std::vector<game::Monster*> KillAll() {
    std::vector<game::Monster*> killed;
    const std::vector<game::Monster*> alive = game::Monster::Active();  // deaths edit the list
    for (game::Monster* m : alive)
        if (m->IsAlive()) {
            m->TakeDamage(m->currentHp + 1000, {}, 0.0f);
            killed.push_back(m);
        }
    return killed;
}

TEST(KillTally, CountsEveryLifeOfPooledMonsters) {
    level_test::Level level;
    level.Seconds(1.0);
    const auto* tally = level.scene().FindObjectOfType<game::KillTally>();
    ASSERT_NE(tally, nullptr);
    ASSERT_EQ(tally->kills(), 0);

    int deaths = 0;
    std::vector<game::Monster*> first = KillAll();
    ASSERT_FALSE(first.empty());
    deaths += static_cast<int>(first.size());
    level.Seconds(5.0);  // the normal slots refill from their pools
    std::vector<game::Monster*> second = KillAll();
    deaths += static_cast<int>(second.size());
    const bool reused = std::any_of(second.begin(), second.end(), [&](game::Monster* m) {
        return std::find(first.begin(), first.end(), m) != first.end();
    });
    ASSERT_TRUE(reused) << "no monster came back from its pool for a second life";
    level.Seconds(5.0);
    deaths += static_cast<int>(KillAll().size());
    level.Frames(1);

    EXPECT_EQ(tally->kills(), deaths);
}

}  // namespace
