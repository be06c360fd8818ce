#pragma once
// The pacing goals of the default level, judged from a recorded run: each with the figure the run
// measured beside it. A run shorter than a goal's span judges what it saw (a 3-hour run cannot show the
// shop emptying at 4 hours); `needEnd` makes a run that never saw the shop empty fail its second goal.
#include <string>
#include <vector>

namespace game {

class BalanceRecorder;

struct BalanceGoal {
    int number = 0;
    std::string text;      // what the goal asks
    std::string measured;  // what the run showed
    bool met = false;
};

std::vector<BalanceGoal> JudgeBalance(const BalanceRecorder& run, bool needEnd);

}  // namespace game
