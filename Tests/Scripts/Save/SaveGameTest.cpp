// The aggregate save document: its JSON, tolerant loading, the flags it offers, the provider, and the
// runner that loads it once after the first scene and saves it on pause, quit and autosave.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "Engine/Core/Scene.h"
#include "Scripts/save/ISaveProvider.h"
#include "Scripts/save/SaveGame.h"
#include "Scripts/save/SaveGameRunner.h"
#include "Tests/Support/TestScene.h"

using game::SaveGame;

namespace {

// The exact text a fresh document is written as, compared byte for byte. Key order and number
// style both count: maxHp is 10 but currentFuel is 0.0. A field added to the save document, moved,
// or given another default has to change here too.
const std::string kNewDocument =
    "{\"version\":1,\"lastSavedUtcIso8601\":\"\",\"player\":{\"level\":1,\"exp\":0,\"rank\":0,\"invWood\":0,"
    "\"invMeat\":0,\"invGem\":0,\"backpackWood\":0,\"backpackMeat\":0,\"backpackGem\":0,\"stats\":{\"maxHp\":"
    "10,"
    "\"attack\":1,\"moveSpeed\":3.5,\"defense\":0}},\"campfire\":{\"level\":1,\"isLit\":false,"
    "\"currentFuel\":0.0,"
    "\"zoneOpenFlags\":[]},\"world\":{\"bosses\":[],\"companions\":[]}}";

// A provider that counts what it is asked to do.
class CountingProvider final : public game::ISaveProvider {
public:
    std::map<std::string, std::string> values;
    // Counts SetString calls only; DeleteKey leaves it alone.
    int writes = 0;
    int flushes = 0;
    bool HasKey(const std::string& key) const override { return values.count(key) > 0; }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
        ++writes;
    }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void Flush() override { ++flushes; }
};

// A run of the game: the runner installed before the first load, over the world's store and clock.
struct GameRun {
    // Declared before the scene, so it is destroyed after it: the scene never outlives the store
    // and clock it runs on.
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene;
    int loads = 0;
    void Start(float interval = 60.0f) {
        // The old scene goes before the new one is made; plain assignment would build the second
        // while the first still lives.
        scene.reset();
        scene = world.NewScene();
        // Added before the scene loads, so the first load is counted. The handler holds this, so a
        // run has to stay where it is while the event can fire.
        SaveGame::OnAfterLoad.Add([this](game::GameSaveData&) { ++loads; });
        scene->Load([&](eng::Scene& s) {
            game::SaveGameRunner::Install(s);
            s.CreateGameObject("SaveGameRunner").AddComponent<game::SaveGameRunner>().autosaveInterval =
                interval;
        });
    }
    // Reads the world's own store, so saves that go to a provider set by UseProvider do not show
    // up here.
    std::string Stored() const { return world.store->GetString(SaveGame::KEY, ""); }
};

TEST(SaveGame, ANewDocumentWritesItsDefaultsInOrder) {
    GameRun run;
    run.Start();
    // The store is empty, yet the event fires: starting with a new document counts as a load.
    EXPECT_EQ(run.loads, 1);
    auto provider = std::make_shared<CountingProvider>();
    SaveGame::UseProvider(provider);
    SaveGame::UseProvider(nullptr);  // keeps the counting one
    run.world.clock->Set(1798151405.5);
    SaveGame::Save();
    std::string expected = kNewDocument;
    // 24 is the length of the replaced piece: 19 letters and digits of the name, its two quotes,
    // the colon and the two quotes of the empty value.
    expected.replace(expected.find("\"lastSavedUtcIso8601\":\"\""), 24,
                     "\"lastSavedUtcIso8601\":\"2026-12-24T22:30:05.5000000Z\"");
    // If Save wrote under no such key, operator[] adds an empty entry and the comparison fails
    // with the full expected text shown.
    EXPECT_EQ(provider->values[SaveGame::KEY], expected);
    EXPECT_EQ(provider->flushes, 1);
    EXPECT_FALSE(run.world.store->HasKey(SaveGame::KEY));
}

// The fractions are sums of halves and quarters, which a double holds exactly, so all seven digits
// can be compared. For -0.5 the whole seconds must round down to -1, leaving +0.5; rounding toward
// zero would leave a negative fraction.
TEST(SaveGame, Iso8601HasSevenFractionDigits) {
    EXPECT_EQ(SaveGame::FormatIso8601(0), "1970-01-01T00:00:00.0000000Z");
    EXPECT_EQ(SaveGame::FormatIso8601(951782400.25), "2000-02-29T00:00:00.2500000Z");
    EXPECT_EQ(SaveGame::FormatIso8601(1767225599.75), "2025-12-31T23:59:59.7500000Z");
    EXPECT_EQ(SaveGame::FormatIso8601(-0.5), "1969-12-31T23:59:59.5000000Z");
}

// Each field falls back alone: exp holds a text and becomes 0, maxHp is absent and stays 10, while
// level 7 beside them is kept.
TEST(SaveGame, LoadingKeepsWhatParsesAndFallsBackToANewDocument) {
    GameRun run;
    run.world.store->SetString(
        SaveGame::KEY,
        "{\"player\":{\"level\":7,\"exp\":\"lots\",\"stats\":{\"moveSpeed\":5}},"
        "\"campfire\":{\"zoneOpenFlags\":[true,1,false]},"
        "\"world\":{\"bosses\":[{\"id\":\"b1\",\"spawned\":true},3],\"companions\":5}}");
    run.Start();
    const game::GameSaveData& d = SaveGame::Data();
    EXPECT_EQ(d.player.level, 7);
    EXPECT_EQ(d.player.exp, 0);
    EXPECT_EQ(d.player.stats.moveSpeed, 5.0f);
    EXPECT_EQ(d.player.stats.maxHp, 10);
    // The 1 is not a boolean and reads as false, but it keeps its place, because the position in
    // the list is the zone's index.
    EXPECT_EQ(d.campfire.zoneOpenFlags, (std::vector<bool>{true, false, false}));
    // Bosses are found by id, not position, so the stray 3 is dropped instead of leaving a blank
    // entry.
    ASSERT_EQ(d.world.bosses.size(), 1u);
    EXPECT_TRUE(SaveGame::GetBossSpawned("b1"));
    EXPECT_TRUE(d.world.companions.empty());
    EXPECT_FALSE(SaveGame::IsDirty());

    // Valid JSON, but not an object at the top, so nothing of it can be used. Level 3, set in
    // memory next, must not survive the load either.
    run.world.store->SetString(SaveGame::KEY, "[1,2]");
    SaveGame::Data().player.level = 3;
    SaveGame::Load();
    EXPECT_EQ(SaveGame::Data().player.level, 1);
    EXPECT_EQ(run.loads, 2);
}

TEST(SaveGame, FlagsFindTheFirstMatchAndMarkTheDocumentDirty) {
    GameRun run;
    run.Start();
    // Asking about zone 3 grows the empty list to four closed entries, 0 to 3, without making the
    // document dirty.
    EXPECT_FALSE(SaveGame::IsZoneOpen(3));
    EXPECT_EQ(SaveGame::Data().campfire.zoneOpenFlags.size(), 4u);
    EXPECT_FALSE(SaveGame::IsDirty());
    SaveGame::SetZoneOpen(1, true);
    EXPECT_TRUE(SaveGame::IsZoneOpen(1));
    EXPECT_FALSE(SaveGame::IsZoneOpen(-1));
    EXPECT_TRUE(SaveGame::IsDirty());
    // Indices far past any map are refused instead of overflowing or growing the list without bound.
    for (int huge : {INT_MAX, INT_MAX - 1, 1 << 20}) {
        SaveGame::SetZoneOpen(huge, true);
        // A query can grow the list as well, so both the setter and the getter have to refuse
        // these indices; the size of 4 checked after the loop covers both.
        EXPECT_FALSE(SaveGame::IsZoneOpen(huge)) << huge;
    }
    EXPECT_EQ(SaveGame::Data().campfire.zoneOpenFlags.size(), 4u);

    // The second call changes the entry the first one made, while "boss" differs in case and gets
    // its own: two entries, not three.
    SaveGame::SetBossSpawned("Boss", true);
    SaveGame::SetBossSpawned("Boss", false);
    SaveGame::SetBossSpawned("boss", true);
    EXPECT_EQ(SaveGame::Data().world.bosses.size(), 2u);
    EXPECT_FALSE(SaveGame::GetBossSpawned("Boss"));
    EXPECT_TRUE(SaveGame::GetBossSpawned("boss"));
    EXPECT_FALSE(SaveGame::GetBossSpawned("nobody"));

    SaveGame::UnlockCompanion("ice_001");
    SaveGame::UnlockCompanion("ice_001");
    EXPECT_EQ(SaveGame::Data().world.companions.size(), 1u);
    EXPECT_TRUE(SaveGame::IsCompanionUnlocked("ice_001"));
    EXPECT_FALSE(SaveGame::IsCompanionUnlocked("ice_002"));

    SaveGame::Save();
    EXPECT_FALSE(SaveGame::IsDirty());
    // The entries for zones 2 and 3 exist only because of the earlier query, and they are saved
    // with the rest.
    EXPECT_NE(run.Stored().find("\"zoneOpenFlags\":[false,true,false,false]"), std::string::npos);
    SaveGame::DeleteAll();
    EXPECT_FALSE(run.world.store->HasKey(SaveGame::KEY));
    EXPECT_TRUE(SaveGame::IsCompanionUnlocked("ice_001"));  // the document in memory stays
}

TEST(SaveGame, OnlyADirtyDocumentIsAutosavedOnceItsIntervalHasPassed) {
    GameRun run;
    run.Start(1.0f);  // raised to 5 s
    EXPECT_EQ(SaveGame::AutosaveInterval(), 5.0f);
    // Far longer than the interval, but the document is clean, so no time passed is reason enough
    // to write.
    run.scene->RunFor(120.0f);
    EXPECT_FALSE(run.world.store->HasKey(SaveGame::KEY));
    // The first change after a quiet spell is saved at the next tick.
    SaveGame::SetDirty();
    run.scene->Step(1.0f / 30.0f);
    EXPECT_TRUE(run.world.store->HasKey(SaveGame::KEY));
    EXPECT_FALSE(SaveGame::IsDirty());
    // Removed by hand so that finding the key again proves a second save.
    run.world.store->DeleteKey(SaveGame::KEY);
    SaveGame::SetDirty();
    // 4.8 s after the last autosave is still short of 5 s; the 0.3 s that follow make 5.1 s and
    // the save is due.
    run.scene->RunFor(4.8f);
    EXPECT_FALSE(run.world.store->HasKey(SaveGame::KEY));
    run.scene->RunFor(0.3f);
    EXPECT_TRUE(run.world.store->HasKey(SaveGame::KEY));
}

TEST(SaveGame, PauseAndQuitSaveAndResumeWritesNothing) {
    GameRun run;
    run.Start();
    run.scene->Step(1.0f / 30.0f);
    run.scene->Pause(false);
    EXPECT_FALSE(run.world.store->HasKey(SaveGame::KEY));
    run.world.clock->Set(1798151405.0);
    // Nothing has changed the document since it was loaded, so this save shows that a pause does
    // not wait for the dirty flag.
    run.scene->Pause(true);
    EXPECT_NE(run.Stored().find("\"lastSavedUtcIso8601\":\"2026-12-24T22:30:05.0000000Z\""),
              std::string::npos);
    // Swapped in after the pause, so it counts only the writes made by quitting.
    auto provider = std::make_shared<CountingProvider>();
    SaveGame::UseProvider(provider);
    run.scene->Quit();
    EXPECT_EQ(provider->writes, 2);  // once by the runner, once by the quitting notification
}

TEST(SaveGame, InstallLoadsOnceAndBringsARunnerWhenTheSceneHasNone) {
    test::TestWorld world;
    auto scene = world.NewScene();
    int loads = 0;
    SaveGame::OnAfterLoad.Add([&](game::GameSaveData&) { ++loads; });
    // Installed twice, and the scene is loaded twice below: the save must still be read once and a
    // single runner made, though neither load creates one.
    game::SaveGameRunner::Install(*scene);
    game::SaveGameRunner::Install(*scene);
    scene->Load([](eng::Scene& s) { s.CreateGameObject("Camp"); });
    scene->Load([](eng::Scene& s) { s.CreateGameObject("More"); });
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(scene->FindObjectsOfType<game::SaveGameRunner>().size(), 1u);
    // The runner that was brought in also does its work: the pause reaches it and is saved.
    scene->Pause(true);
    EXPECT_TRUE(world.store->HasKey(SaveGame::KEY));
}

}  // namespace
