// A delivery is one change over two records: killed while the bank is adding what the backpack gave
// up, the game restarts with the load still carried, never with it gone.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"
#include "Scripts/inventory/Backpack.h"
#include "Tests/Scripts/Campfire/CampFixture.h"

namespace {

using game::ResourceType;

struct Totals {
    int wood = 0;
    int gems = 0;
};

// The camp over the save file at `path`, with the player's backpack; the camp is started and stepped once.
game::Backpack& StartOnFile(campfire_test::Camp& camp, const std::string& path) {
    camp.world.fileStore = std::make_shared<eng::SqliteKeyValueStore>(path);
    game::Backpack* backpack = nullptr;
    campfire_test::CampOptions options;
    options.withPlayer = true;
    options.tune = [&](eng::Scene&, game::CampfireSite&) {
        backpack = &camp.player->AddComponent<game::Backpack>();
        backpack->maxCapacity = 100;
    };
    camp.Start(options);
    camp.Step();
    return *backpack;
}

// Carried plus banked, as a restarted game reads them from the file.
Totals SavedTotals(const std::string& path) {
    campfire_test::Camp camp;
    const game::Backpack& backpack = StartOnFile(camp, path);
    return {backpack.GetAmount(ResourceType::Wood) + camp.Wood(),
            backpack.GetAmount(ResourceType::Gem) + camp.Gems()};
}

TEST(TransferKill, KilledInsideTheDeliveryTheLoadIsStillCarriedAfterTheRestart) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wc-transfer-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "save.db").string();
    {
        eng::SqliteKeyValueStore store(path);
        store.SetString("HWL_Backpack_V1", R"({"version":1,"wood":20,"meat":0,"gem":5})");
        store.SetString("HWL_Inventory_V1", R"({"version":1,"wood":9,"meat":0,"gem":0})");
        store.Save();
    }
    const Totals before = SavedTotals(path);
    ASSERT_EQ(before.wood, 29);
    ASSERT_EQ(before.gems, 5);

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        campfire_test::Camp camp;
        StartOnFile(camp, path);
        // The bank has taken the wood in memory and is about to save it: the game dies here.
        camp.inventory->OnLabelsChanged.Add([](int wood, int, int) {
            if (wood == 29) raise(SIGKILL);
        });
        camp.MovePlayer({1.5f, 0, 0});
        camp.Step(3);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the delivery never reached the bank";

    const Totals after = SavedTotals(path);
    EXPECT_EQ(after.wood, 29);
    EXPECT_EQ(after.gems, 5);
    std::filesystem::remove_all(dir);
}

}  // namespace
