/*
 * Feeds JSON text to the level loader and compares what comes back: the filled data for good
 * input, the exact error text for bad input. Inputs grow from one small valid level by replacing a
 * piece of its text, so a broken case differs from a passing one in a single place. Parse takes
 * the text itself and Load takes a path; both return a bool and hand back the data and the error
 * through arguments. The last test loads the real data file and holds its numbers to layout rules,
 * so it needs WC_SOURCE_DIR set or a run from the source root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Level/LevelData.h"
#include "Level/LevelDataLoader.h"

namespace {

// The smallest level the reader accepts; each broken fixture changes one entry of it.
const char* kMinimal = R"({
  "version": 1,
  "map": {"size": [40, 30]},
  "camp": {"campfire": [0, 0, 0], "deliveryZoneRadius": 2, "gemDeposit": [3, 0, 0], "gemDepositRadius": 1.25,
           "rescueStation": [0, 0, 5], "respawnPoint": [0, 0, -4], "playerStart": [0, 0, -3]},
  "zones": [{"id": 1, "opensAtCampfireLevel": 1, "center": [0, 0, 12], "radius": 5,
             "barrier": [[-4, 0, 8], [4, 0, 8]], "spawnSlots": [[0, 0, 12]], "bossSlot": [0, 0, 14]}],
  "trees": [{"position": [5, 0, 5]}, {"position": [-5, 0, 5], "yaw": 30, "scale": 1.5, "zone": 1}],
  "pools": [{"tag": "Drop_Wood", "size": 8}]
})";

// The minimal level with the rescue station's points and two ice blocks.
std::string WithCompanions() {
    std::string text = kMinimal;
    // The 27 is the exact length of the text searched for, trailing comma included, so the two
    // must change together. If the text were gone from kMinimal, find would give npos and replace
    // would throw.
    text.replace(
        text.find(R"("rescueStation": [0, 0, 5],)"), 27,
        R"("rescueStation": [0, 0, 5], "rescueSlots": [[-1, 0, 5], [1, 0, 5]], "parkingPoints": [[0, 0, 7]],)");
    // The new array goes in front of the pools entry, and the 7 covers the word pools with its two
    // quotes. The replacement ends with the same key, so the rest of the level still follows it.
    text.replace(
        text.find(R"("pools")"), 7,
        R"("companions": [{"id": "ice_a", "type": "Woodcutter", "position": [2, 0, -2], "rescueSeconds": 20},
                 {"id": "ice_b", "type": "Hunter", "position": [0, 0, 12], "yaw": 90, "zone": 1, "rescueSeconds": 0}],
  "pools")");
    return text;
}

// The text (the minimal level unless given) with one entry changed.
std::string With(const std::string& from, const std::string& to, std::string text = kMinimal) {
    // Just the first match is replaced, so the search text has to be long enough to pick the right
    // entry. In the companions level a bare "zone": 1 first matches the second tree, which is why
    // the companion case searches for "zone": 1 together with the "rescueSeconds" key after it.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT_NE records the failure but does not stop, and replace at npos would throw. The guard
    // returns the text unchanged, so the remaining cases still run.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The first tree gives nothing but a position, so its zone and scale show the defaults 0 and 1.
// The second gives every optional field, which shows that written values win over them.
TEST(LevelDataLoader, ReadsAMinimalLevelWithDefaultsForOptionalFields) {
    game::LevelData data;
    std::string error;
    ASSERT_TRUE(game::LevelDataLoader::Parse(kMinimal, data, error)) << error;
    EXPECT_EQ(data.mapSize.x, 40);
    EXPECT_EQ(data.camp.respawnPoint.z, -4);
    ASSERT_EQ(data.trees.size(), 2u);
    EXPECT_EQ(data.trees[0].zone, 0);
    EXPECT_EQ(data.trees[0].scale, 1.0f);
    EXPECT_EQ(data.trees[1].yaw, 30.0f);
    // A fatal check, because the next line dereferences the result and FindZone gives null for an
    // unknown id.
    ASSERT_NE(data.FindZone(1), nullptr);
    EXPECT_EQ(data.FindZone(1)->barrier.size(), 2u);
    EXPECT_EQ(data.PoolSize("Drop_Wood"), 8);
    // The second argument is the answer for a tag with no pool. A size of -1 cannot come from the
    // level, since sizes below 0 are refused, so it tells a missing pool from an empty one.
    EXPECT_EQ(data.PoolSize("Nope", -1), -1);
    EXPECT_TRUE(data.camp.woodPerMinute.empty()) << "the campfire keeps its own counts";
}

// The first companion leaves out its zone and reads as 0, outside the zones. The second has a
// rescue time of 0, the lowest value the reader takes, so zero must count as a given value and not
// as a missing field.
TEST(LevelDataLoader, ReadsTheFrozenCompanionsAndTheStationsPoints) {
    game::LevelData data;
    std::string error;
    ASSERT_TRUE(game::LevelDataLoader::Parse(WithCompanions(), data, error)) << error;
    ASSERT_EQ(data.camp.rescueSlots.size(), 2u);
    EXPECT_EQ(data.camp.rescueSlots[1].x, 1.0f);
    ASSERT_EQ(data.camp.parkingPoints.size(), 1u);
    ASSERT_EQ(data.companions.size(), 2u);
    EXPECT_EQ(data.companions[0].id, "ice_a");
    EXPECT_EQ(data.companions[0].zone, 0);
    EXPECT_EQ(data.companions[1].type, "Hunter");
    EXPECT_EQ(data.companions[1].zone, 1);
    EXPECT_EQ(data.companions[1].yaw, 90.0f);
    EXPECT_EQ(data.companions[1].rescueSeconds, 0.0f);
}

TEST(LevelDataLoader, EachFaultGivesOneMessageNamingTheEntryAndKeepsTheOldData) {
    const std::string companions = WithCompanions();
    // Each row pairs a whole level text with the full message expected for it. The comparison is
    // exact, so rewording a message or changing a limit in the loader means changing its row here
    // too. Line breaks in kMinimal matter as well, because one row names a line and a column.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {With(R"("position": [5, 0, 5])", R"("position": [5, 0])"),
         "level.json: trees[0].position: expected 3 numbers"},
        {With(R"("position": [5, 0, 5])", R"("position": [5, "0", 5])"),
         "level.json: trees[0].position: expected 3 numbers"},
        {With(R"("position": [5, 0, 5])", R"("position": [25, 0, 5])"),
         "level.json: trees[0].position: outside the 40 x 30 m map"},
        {With(R"("zone": 1)", R"("zone": 2)"), "level.json: trees[1].zone: no zone 2"},
        {With(R"("scale": 1.5)", R"("scale": 0)"), "level.json: trees[1].scale: expected 0.25 to 4"},
        {With(R"("version": 1)", R"("version": 2)"), "level.json: version: expected 1 to 1"},
        {With(R"("map": {"size": [40, 30]})", R"("map": {"size": [40]})"),
         "level.json: map.size: expected 2 numbers"},
        {With(R"("playerStart": [0, 0, -3])", R"("playerStart": null)"),
         "level.json: camp.playerStart: expected 3 numbers"},
        {With(R"(, "playerStart": [0, 0, -3])", ""), "level.json: camp.playerStart: missing"},
        {With(R"("deliveryZoneRadius": 2)", R"("deliveryZoneRadius": "2")"),
         "level.json: camp.deliveryZoneRadius: expected a number"},
        {With(R"(, "playerStart": [0, 0, -3])",
              R"(, "playerStart": [0, 0, -3], "campfireWoodPerMinute": [4, 0])"),
         "level.json: camp.campfireWoodPerMinute[1]: expected a whole number from 1 to 10000"},
        {With(R"(, "playerStart": [0, 0, -3])",
              R"(, "playerStart": [0, 0, -3], "campfireWoodPerMinute": [])"),
         "level.json: camp.campfireWoodPerMinute: expected at least 1 entries"},
        {With(R"("barrier": [[-4, 0, 8], [4, 0, 8]])", R"("barrier": [[-4, 0, 8]])"),
         "level.json: zones[0].barrier: expected at least 2 entries"},
        {With(R"("spawnSlots": [[0, 0, 12]])", R"("spawnSlots": [[0, 0, 12], [1, 1]])"),
         "level.json: zones[0].spawnSlots[1]: expected 3 numbers"},
        {With(R"("opensAtCampfireLevel": 1)", R"("opensAtCampfireLevel": 1.5)"),
         "level.json: zones[0].opensAtCampfireLevel: expected a whole number"},
        {With(R"("pools": [{"tag": "Drop_Wood", "size": 8}])",
              R"("pools": [{"tag": "Drop_Wood", "size": 8}, {"tag": "Drop_Wood", "size": 2}])"),
         "level.json: pools[1].tag: pool \"Drop_Wood\" twice"},
        {With(R"("size": 8)", R"("size": -1)"), "level.json: pools[0].size: expected 0 to 10000"},
        {With(R"("trees": [)", R"("trees": {)"), "level.json: line 8, column 13: not valid JSON"},
        {"[1, 2]", "level.json: (top): expected an object"},
        {With(R"("scale": 1.5)", R"("scale": 1e400)"),
         "level.json: a number is out of range: not valid JSON"},
        {With(R"("size": 8)", R"("size": 18446744073709551615)"),
         "level.json: pools[0].size: expected 0 to 10000"},
        {With(R"("id": "ice_b")", R"("id": "ice_a")", companions),
         "level.json: companions[1].id: companion \"ice_a\" twice"},
        {With(R"("id": "ice_b")", R"("id": "")", companions), "level.json: companions[1].id: empty"},
        {With(R"("type": "Hunter")", R"("type": "Archer")", companions),
         "level.json: companions[1].type: expected \"Woodcutter\" or \"Hunter\""},
        {With(R"("zone": 1, "rescueSeconds")", R"("zone": 3, "rescueSeconds")", companions),
         "level.json: companions[1].zone: no zone 3"},
        {With(R"("rescueSeconds": 20)", R"("rescueSeconds": -1)", companions),
         "level.json: companions[0].rescueSeconds: expected 0 to 86400"},
        {With(R"(, "rescueSeconds": 20)", "", companions),
         "level.json: companions[0].rescueSeconds: missing"},
        {With(R"("position": [2, 0, -2])", R"("position": [2, 0, -90])", companions),
         "level.json: companions[0].position: outside the 40 x 30 m map"},
        {With(R"("rescueSlots": [[-1, 0, 5], [1, 0, 5]])", R"("rescueSlots": [])", companions),
         "level.json: camp.rescueSlots: expected at least 1 entries"},
        {With(R"("parkingPoints": [[0, 0, 7]])", R"("parkingPoints": [[0, 7]])", companions),
         "level.json: camp.parkingPoints[0]: expected 3 numbers"},
    };
    for (const auto& c : cases) {
        // Fresh data for each case, so nothing left by one row can hide or cause a failure in the
        // next.
        game::LevelData data;
        // A mark that the loader must leave alone. Together with the empty tree list checked below
        // it shows that a failed read changes nothing, even when the fault is in the pools and the
        // trees themselves were fine. A loader that wrote into the caller's data as it went would
        // fail here.
        data.name = "untouched";
        std::string error;
        EXPECT_FALSE(game::LevelDataLoader::Parse(c.text, data, error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(data.name, "untouched");
        EXPECT_TRUE(data.trees.empty());
    }
}

// A path that gives no text says why, rather than reporting an empty text as bad JSON.
TEST(LevelDataLoader, AFileThatCannotBeReadSaysWhy) {
    // The folder is named like a level file, so the loader has to ask the file system what it is
    // and cannot go by the extension. TempDir ends with a separator, so the name can be appended
    // directly.
    const std::string folder = ::testing::TempDir() + "wintercamp-level-folder.json";
    // Does not fail if the folder is still there from a run that was cut short.
    std::filesystem::create_directories(folder);
    // Load starts its messages with the path it was given, where Parse uses the plain name
    // level.json. The text in brackets is the system's own wording for a missing file, so the
    // first row depends on the platform.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {"/nonexistent/level.json", "/nonexistent/level.json: cannot be read (No such file or directory)"},
        {folder, folder + ": is a folder, not a file"},
    };
    for (const auto& c : cases) {
        game::LevelData data;
        std::string error;
        EXPECT_FALSE(game::LevelDataLoader::Load(c.path, data, error));
        EXPECT_EQ(error, c.message);
    }
    // The checks above do not stop the test, so this line is reached even when they fail.
    std::filesystem::remove(folder);
}

// The shipped level keeps to its layout: the camp at the centre, 40-60 pines 10-25 m from the fire,
// three zones opening at levels 1, 2, 3 with 4-8 spawn slots, and a pool for every tag the game asks for.
TEST(LevelDataLoader, TheShippedLevelKeepsItsDesignedLayout) {
    // getenv gives null when the variable is not set, and a std::string must not be built from
    // null, so the current folder stands in.
    const char* root = std::getenv("WC_SOURCE_DIR");
    const std::string path = std::string(root ? root : ".") + "/Data/level.json";
    game::LevelData data;
    std::string error;
    ASSERT_TRUE(game::LevelDataLoader::Load(path, data, error)) << error;
    EXPECT_EQ(data.mapSize.x, 120);
    EXPECT_EQ(data.camp.deliveryZoneRadius, 2.0f);
    // The fire burns more at every level it grows.
    ASSERT_EQ(data.camp.woodPerMinute.size(), 3u);
    // Strictly less, so two levels with the same rate fail. The size check above has to be fatal,
    // or these indexes could run past the end.
    EXPECT_LT(data.camp.woodPerMinute[0], data.camp.woodPerMinute[1]);
    EXPECT_LT(data.camp.woodPerMinute[1], data.camp.woodPerMinute[2]);
    int ring = 0;
    for (const auto& tree : data.trees) {
        // Distance on the ground, from x and z alone, so height does not count. A tree 6 m east
        // and 8 m north of the fire is 10 m away and just passes the lower limit.
        const float d =
            std::hypot(tree.position.x - data.camp.campfire.x, tree.position.z - data.camp.campfire.z);
        // Trees that belong to a zone are left out of both the distance limits and the count,
        // because they may stand farther out.
        if (tree.zone == 0) {
            ++ring;
            EXPECT_GE(d, 10.0f);
            EXPECT_LE(d, 25.0f);
        }
    }
    EXPECT_GE(ring, 40);
    EXPECT_LE(ring, 60);
    ASSERT_EQ(data.zones.size(), 3u);
    // With exactly three zones and ids 1, 2 and 3 all found, each id is used once. The fatal null
    // check also covers the direct FindZone calls after the loop.
    for (int id = 1; id <= 3; ++id) {
        const game::LevelData::Zone* zone = data.FindZone(id);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->opensAtCampfireLevel, id);
        EXPECT_GE(zone->spawnSlots.size(), 4u);
        EXPECT_LE(zone->spawnSlots.size(), 8u);
    }
    EXPECT_GT(data.FindZone(1)->center.z, 20.0f);   // north
    EXPECT_GT(data.FindZone(2)->center.x, 20.0f);   // east
    // South-west needs both a negative x and a negative z, hence two checks for this zone and one
    // for each of the others.
    EXPECT_LT(data.FindZone(3)->center.x, -20.0f);  // south-west
    EXPECT_LT(data.FindZone(3)->center.z, -20.0f);
    // The reader accepts a pool of size 0, so a tag that is listed but has no objects is caught
    // here and not while loading. A tag newly used by the game has to be added to this list to be
    // covered.
    for (const char* tag :
         {"Drop_Wood", "Drop_Meat", "Drop_Gem", "Drop_Meat_S", "Drop_Meat_M", "Drop_Meat_L", "Drop_Diamond",
          "Tree_Fragment", "Piece_Wood", "Piece_Meat", "Piece_Gem", "Monster_Normal", "Monster_Boss"})
        EXPECT_GT(data.PoolSize(tag), 0) << tag;

    // A first woodcutter in sight of the camp, the rest inside the zones, a hunter once the east opens.
    ASSERT_GE(data.companions.size(), 6u);
    int nearCamp = 0;
    int huntersByZone2 = 0;
    for (const auto& c : data.companions) {
        const float d = std::hypot(c.position.x - data.camp.campfire.x, c.position.z - data.camp.campfire.z);
        // Zone 0 means the companion stands outside the zones, so it is measured from the
        // campfire. The others are measured from the centre of their own zone and must lie within
        // its radius.
        if (c.zone == 0) {
            ++nearCamp;
            EXPECT_EQ(c.type, "Woodcutter");
            EXPECT_LE(d, 10.0f);
        } else {
            const game::LevelData::Zone* zone = data.FindZone(c.zone);
            ASSERT_NE(zone, nullptr);
            EXPECT_LE(std::hypot(c.position.x - zone->center.x, c.position.z - zone->center.z), zone->radius)
                << c.id;
        }
        // Zone 0 passes this test too, but a companion there is expected to be a woodcutter, so in
        // a good level the hunters counted here stand in zone 1 or 2.
        if (c.type == "Hunter" && c.zone <= 2) ++huntersByZone2;
    }
    EXPECT_EQ(nearCamp, 1);
    EXPECT_GE(huntersByZone2, 1);
    EXPECT_GE(data.camp.rescueSlots.size(), 2u);
    // At least one parking point for each companion, so that all of them can be rescued and still
    // have a place of their own.
    EXPECT_GE(data.camp.parkingPoints.size(), data.companions.size());
}

}  // namespace
