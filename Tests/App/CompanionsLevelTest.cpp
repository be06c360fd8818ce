// Companions in the played level: the first block near the camp carried home, thawed and opened with a
// tap; the companions turning to ice at the camp when the fire dies and working again when it relights;
// and the bot's long run bringing companions home that the next start summons again.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Level/GameSession.h"
#include "Level/LevelLayers.h"
#include "Level/LevelSummary.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/companions/CampfireRescueStation.h"
#include "Scripts/companions/CompanionManager.h"
#include "Scripts/companions/CompanionPopupUI.h"
#include "Scripts/companions/FrozenCompanion.h"
#include "Scripts/companions/HunterCompanion.h"
#include "Scripts/companions/PlayerCarrier.h"
#include "Scripts/companions/WoodcutterCompanion.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/monsters/Monster.h"
#include "Scripts/world/Tree.h"
#include "Tests/App/LevelDriver.h"
#include "Tests/Support/SavedCamp.h"

namespace {

using game::FrozenCompanion;
using game::FrozenState;

// The search includes inactive objects because an opened block is deactivated, and the tests still
// look it up afterwards. Returns null when no block has the id.
FrozenCompanion* Block(eng::Scene& scene, const std::string& id) {
    for (FrozenCompanion* block : scene.FindObjectsOfType<FrozenCompanion>(true))
        if (block->companionId == id) return block;
    return nullptr;
}

// Projects through the main camera and drops the depth, which leaves the pixel position that Tap
// and the in-view check work with. A main camera has to exist, so call it only after the level has
// started.
eng::Vector2 OnScreen(const eng::Vector3& world) {
    const eng::Vector3 p = eng::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Counts the components whose object is active together with all its parents. The search takes in
// inactive ones too, and the activity flag adds 1 or 0, so a companion turned to ice still exists
// but counts 0.
template <class T>
int Active(eng::Scene& scene) {
    int n = 0;
    for (T* c : scene.FindObjectsOfType<T>(true))
        n += c->gameObject().activeInHierarchy();
    return n;
}

// Used only to label a companion in the fault text. A state missing from the switch falls through
// to "?", so add new states here to keep reports readable.
const char* HunterStateName(const game::HunterCompanion& h) {
    switch (h.state()) {
        case game::HunterCompanion::State::Formation:
            return "Formation";
        case game::HunterCompanion::State::MovingToTarget:
            return "MovingToTarget";
        case game::HunterCompanion::State::Attacking:
            return "Attacking";
    }
    return "?";
}

const char* WoodcutterStateName(game::WoodcutterCompanion::State state) {
    using S = game::WoodcutterCompanion::State;
    switch (state) {
        case S::Idle:
            return "Idle";
        case S::MovingToTree:
            return "MovingToTree";
        case S::Harvesting:
            return "Harvesting";
        case S::HarvestCooldown:
            return "HarvestCooldown";
        case S::MovingToCamp:
            return "MovingToCamp";
        case S::Depositing:
            return "Depositing";
    }
    return "?";
}

// Distance over the ground: height is ignored, so a goal whose origin lies higher or lower than
// the companion's does not look farther away. From (0, 5, 0) to (3, 0, 4) it gives 5.
float Ground(const eng::Vector3& a, const eng::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Follows one block through its states in order: InField, Carried, AtCampfire, ReadyToRescue,
// Rescued. Each step relies on the one before it, so the first failed ASSERT ends the test.
TEST(CompanionsLevel, TheFirstWoodcutterIsCarriedHomeThawedAndOpenedWithATap) {
    app_test::LevelDriver level;
    level.Start(false);
    level.Frames(2);
    eng::Scene& scene = level.scene();
    const auto& entries = level.session->data().companions;
    // Equal counts together with a block found for each entry below tie the scene to the level
    // data.
    ASSERT_EQ(scene.FindObjectsOfType<FrozenCompanion>(true).size(), entries.size());
    for (const auto& entry : entries) {
        const FrozenCompanion* block = Block(scene, entry.id);
        ASSERT_NE(block, nullptr) << entry.id;
        EXPECT_EQ(game::CompanionTypeName(block->type), entry.type);
        EXPECT_EQ(block->state, FrozenState::InField);
    }

    // In view at the start, a few steps from the player.
    FrozenCompanion* first = Block(scene, "ice_camp_woodcutter");
    ASSERT_NE(first, nullptr);
    const eng::Vector2 seen = OnScreen(first->transform().position());
    const eng::Camera& camera = *eng::Camera::main();
    EXPECT_GT(seen.x, 0.0f);
    EXPECT_LT(seen.x, static_cast<float>(camera.pixelWidth()));
    EXPECT_GT(seen.y, 0.0f);
    EXPECT_LT(seen.y, static_cast<float>(camera.pixelHeight()));

    // Walking up to the block is all it takes to pick it up; no tap is sent here. The hand-over at
    // the station below works the same way.
    ASSERT_TRUE(level.WalkTo(first->transform().position(), 0.3f, 10.0f));
    auto* carrier = scene.FindWithTag("Player")->GetComponent<game::PlayerCarrier>();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->Current(), first);
    EXPECT_EQ(first->state, FrozenState::Carried);

    auto* station = scene.FindObjectOfType<game::CampfireRescueStation>();
    ASSERT_TRUE(level.WalkTo(station->transform().position(), 0.5f, 15.0f));
    EXPECT_EQ(first->state, FrozenState::AtCampfire);
    EXPECT_EQ(carrier->Current(), nullptr);
    ASSERT_TRUE(first->timeText);
    EXPECT_TRUE(first->timeText->gameObject().activeInHierarchy());
    // The countdown shows the level's thawing time for this block, as minutes and seconds.
    const float thaw = first->rescueSeconds;
    // The cast drops the fraction before the split into minutes and seconds: 75.9 becomes 75 and
    // shows as "01:15".
    const int whole = static_cast<int>(thaw);
    EXPECT_EQ(first->timeText->text, fmt::format("{:02}:{:02}", whole / 60, whole % 60));

    // Back out of the station, so only the tap opens the block.
    ASSERT_TRUE(level.WalkTo({0.0f, 0.0f, 1.5f}, 0.5f, 10.0f));
    // The whole thawing time is waited from here, although the walk has already used some of it,
    // and the extra half second keeps the check clear of the exact end of the countdown.
    level.Seconds(thaw + 0.5f);
    ASSERT_EQ(first->state, FrozenState::ReadyToRescue);
    EXPECT_TRUE(first->Mark->activeInHierarchy());
    EXPECT_FALSE(first->timeText->gameObject().activeInHierarchy());

    // Aims 0.8 above the block's origin, at its body and not at the ground it stands on. The tap
    // is given as a screen position, so it passes through the camera and picking as a player's
    // would.
    scene.input().Tap(0, OnScreen(first->transform().position() + eng::Vector3(0.0f, 0.8f, 0.0f)));
    level.Frames(2);
    EXPECT_EQ(first->state, FrozenState::Rescued);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(game::CompanionManager::Instance->Has("ice_camp_woodcutter"));
    // The fire of a new game is not lit yet: the woodcutter stands as ice at the camp until it is.
    EXPECT_EQ(scene.FindObjectsOfType<game::WoodcutterCompanion>(true).size(), 1u);
    EXPECT_EQ(level.session->Summary().companionsFrozenNow, 1);

    game::CompanionPopupUI* popup = game::CompanionPopupUI::Instance;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->panel->activeInHierarchy());
    EXPECT_EQ(popup->titleText->text, "동료 획득!");
    EXPECT_EQ(popup->descText->text, "ID: ice_camp_woodcutter\n타입: Woodcutter");
    // The button is looked up by name under the panel, so renaming it in the popup breaks this
    // test.
    auto* close = popup->panel->transform().Find("CloseButton");
    ASSERT_NE(close, nullptr);
    // Tapping the centre of the button's screen rectangle closes the popup through the UI input,
    // not by calling its handler.
    scene.input().Tap(1, eng::RectTransform::Of(close->gameObject()).GetScreenRect().center());
    level.Frames(2);
    EXPECT_FALSE(popup->panel->activeInHierarchy());
}

// Takes the camp through burning, out and burning again. The active companions go from one of each
// kind to none and back, while the summary's frozen count goes to 2 and returns to 0.
TEST(CompanionsLevel, WhenTheFireDiesEveryCompanionTurnsToIceAtTheCampAndWorksAgainOnceItBurns) {
    app_test::LevelDriver level;
    // A game whose fire burns on its last wood, with a woodcutter and a hunter.
    test::SaveCampWithCompanions(*level.store, 0, test::kWoodcutterAndHunter);
    // The saved camp has to be in the store before the start, since the session takes its fire and
    // companions from there.
    level.Start(false);
    level.Frames(2);
    eng::Scene& scene = level.scene();
    auto* fire = scene.FindObjectOfType<game::CampfireManager>();
    ASSERT_TRUE(fire->IsBurning());
    EXPECT_EQ(Active<game::WoodcutterCompanion>(scene), 1);
    EXPECT_EQ(Active<game::HunterCompanion>(scene), 1);
    // Their blocks stay opened.
    EXPECT_FALSE(Block(scene, "ice_camp_woodcutter")->gameObject().activeInHierarchy());

    // The bank runs dry (whatever the woodcutter brings goes at once): at the next minute the fire dies.
    auto& bank = *game::PlayerInventory::Instance;
    // The condition also does work: every time it is evaluated it empties the bank before looking
    // at the fire. Draining only once would let wood delivered later feed the fire. The limit of
    // 70 s is longer than a minute, so at least one minute mark falls inside the wait.
    ASSERT_TRUE(level.Until(
        [&] {
            bank.TryConsumeWood(game::ResourceType::Wood, bank.GetAmount(game::ResourceType::Wood));
            return !fire->IsBurning();
        },
        70.0f));
    // The fire may have died in the very last step, so the companions get one more frame to react
    // before they are counted.
    level.Frames(1);
    EXPECT_EQ(Active<game::WoodcutterCompanion>(scene), 0);
    EXPECT_EQ(Active<game::HunterCompanion>(scene), 0);
    EXPECT_EQ(level.session->Summary().companionsFrozenNow, 2);
    // Each stands as ice on a parking point behind the station.
    auto* station = scene.FindObjectOfType<game::CampfireRescueStation>();
    // Exactly one child means one ice figure per point, so two figures stacked on one point would
    // not count as two parked. Empty entries among the points are skipped.
    int parked = 0;
    for (const auto& point : station->slotPointsOwned)
        parked += point && point->childCount() == 1;
    EXPECT_EQ(parked, 2);

    // Wood in the bank is enough to relight the fire; the player does not have to walk up to it.
    bank.TryAdd(game::ResourceType::Wood, 10);
    level.Frames(2);
    ASSERT_TRUE(fire->IsBurning());
    EXPECT_EQ(Active<game::WoodcutterCompanion>(scene), 1);
    auto* woodcutter = scene.FindObjectOfType<game::WoodcutterCompanion>();
    EXPECT_TRUE(
        level.Until([&] { return woodcutter->state() != game::WoodcutterCompanion::State::Idle; }, 3.0f))
        << "back to work";
    EXPECT_EQ(Active<game::HunterCompanion>(scene), 1);
    EXPECT_EQ(level.session->Summary().companionsFrozenNow, 0);
    // The recount comes a frame after the companions are seen active. It accepts no child at all
    // on a point, so a figure left behind fails the test.
    level.Frames(1);
    parked = 0;
    for (const auto& point : station->slotPointsOwned)
        parked += point && point->childCount() > 0;
    EXPECT_EQ(parked, 0);
}

// Both sessions share one store and one config, and the store is all that passes between them. The
// inner scope ends the first session completely before the second starts.
TEST(CompanionsLevel, AHeadlessRestartGoesOnWithTheCountdownWhereTheLastRunLeftIt) {
    // Headless runs keep their own simulated clock (no clock given): the next run starts it where the
    // last one stopped, so a block half thawed is still half thawed.
    auto store = std::make_shared<eng::MemoryKeyValueStore>();
    game::GameSession::Config config;
    config.level.dataDir = app_test::LevelDriver::DataDir();
    config.store = store;
    float countdown = 0;
    {
        game::GameSession run;
        std::string error;
        ASSERT_TRUE(run.Start(config, error)) << error;
        run.Step();
        FrozenCompanion* block = Block(run.scene(), "ice_camp_woodcutter");
        ASSERT_NE(block, nullptr);
        auto* station = run.scene().FindObjectOfType<game::CampfireRescueStation>();
        // Handing the block straight to the station skips the carrying, which the first test
        // covers.
        ASSERT_TRUE(station->TryAccept(block));
        countdown = station->CountdownFor(*block);
        // Half of more than 4 s is over 2 s, well beyond the 0.5 s tolerance below, so a countdown
        // that stood still or started afresh could not pass.
        ASSERT_GT(countdown, 4.0f);
        run.RunFor(countdown / 2);
        run.Quit();
    }
    game::GameSession again;
    std::string error;
    ASSERT_TRUE(again.Start(config, error)) << error;
    again.Step();
    FrozenCompanion* block = Block(again.scene(), "ice_camp_woodcutter");
    ASSERT_EQ(block->state, FrozenState::AtCampfire);
    // The ready time is an absolute time, so it is compared with the second session's own clock.
    // With a countdown of 60 s, 30 s were played and about 30 s have to be left.
    const double left = block->nextReadyUtc - again.scene().time().UtcNowSeconds();
    EXPECT_NEAR(left, countdown / 2, 0.5) << "of " << countdown;
}

// Puts the hunter in two hard spots: behind a trunk that blocks the straight way to its place, and
// following the player through a narrow gap between two pines.
TEST(CompanionsLevel, TheLevelsHunterFollowsThePlayerRoundTheCampPinesAndReachesItsPlace) {
    app_test::LevelDriver level;
    test::SaveCampWithCompanions(*level.store, 30, {{"ice_zone2_hunter_1", 1}});
    level.Start(false);
    level.Frames(2);
    eng::Scene& scene = level.scene();
    auto hunters = scene.FindObjectsOfType<game::HunterCompanion>();
    ASSERT_EQ(hunters.size(), 1u);
    game::HunterCompanion& hunter = *hunters.front();
    // One mover per companion: the hunter steers its capsule itself.
    EXPECT_EQ(hunter.GetComponent<eng::NavMeshAgent>(), nullptr);

    // The hunter stands right behind a pine of the grove north of the camp, with the trunk between it
    // and its place: it has to walk round the trunk. Then the player walks through the grove and back
    // to the camp's south side, and the hunter follows.
    const auto& trees = level.session->data().trees;
    // Trees 41 and 42 are picked by their place in the level data. Inserting or reordering trees
    // before them moves this test to other pines.
    ASSERT_GT(trees.size(), 42u);
    const eng::Vector3 pine = trees[41].position;
    ASSERT_TRUE(level.WalkTo(pine + eng::Vector3(0.0f, 0.0f, -5.0f), 0.5f, 25.0f));
    // The player stands 5 south of the pine and the hunter is set 0.9 north of it, so the trunk
    // lies between them. For a pine at z = 10 that is 5 and 10.9.
    hunter.transform().SetPosition(pine + eng::Vector3(0.0f, 0.0f, 0.9f));
    level.Frames(1);
    // The formation place is read anew on every call because it moves with the player. Height is
    // left out, and within 1.0 over the ground counts as there.
    const auto atPlace = [&] {
        const eng::Vector3 d = hunter.GetFormationPosition() - hunter.transform().position();
        return std::sqrt(d.x * d.x + d.z * d.z) <= 1.0f;
    };
    const auto where = [&] {
        const eng::Vector3 at = hunter.transform().position();
        return std::to_string(at.x) + "," + std::to_string(at.z);
    };
    EXPECT_TRUE(level.Until(atPlace, 10.0f)) << "hunter at " << where();
    // The midpoint between the two pines is walked twice, out to the north and back again, before
    // the player ends south of the camp.
    const eng::Vector3 gap = (trees[41].position + trees[42].position) * 0.5f;
    for (const eng::Vector3& to :
         {gap, gap + eng::Vector3(0.0f, 0.0f, 8.0f), gap, eng::Vector3(4.0f, 0.0f, -6.0f)})
        ASSERT_TRUE(level.WalkTo(to, 0.5f, 25.0f)) << to.x << "," << to.z;
    EXPECT_TRUE(level.Until(atPlace, 10.0f)) << "hunter at " << where();
    // And it stays there while the player stands.
    level.Seconds(3.0f);
    // Checked once more after the wait, so a hunter that reaches its place and then drifts off
    // fails.
    EXPECT_TRUE(atPlace()) << "hunter at " << where();
}

// Asks for the same path twice, with the zone closed and then with it opened. Only the path status
// is checked; the corners are there because the call needs somewhere to put them.
TEST(CompanionsLevel, TheWalkableSnowReachesAZoneOnlyOnceItsBarrierIsGone) {
    const eng::Vector3 camp{0.0f, 0.0f, 3.0f};
    const eng::Vector3 zone1{0.0f, 0.0f, 42.0f};
    std::vector<eng::Vector3> corners;
    app_test::LevelDriver level;
    level.Start(false);
    level.Frames(1);
    // Without a baked mesh the next check would pass for the wrong reason, since no path could be
    // complete.
    ASSERT_TRUE(level.scene().navigation().baked());
    EXPECT_NE(level.scene().navigation().CalculatePath(camp, zone1, corners),
              eng::NavMeshPathStatus::Complete);

    // The record is written before the second start, which builds the level from it. Its fire is
    // out, so the path opens because of zone1Opened and not because a fire burns.
    level.store->SetString(
        game::CampfireManager::KEY_STATE_PREFIX + "campfire_1",
        R"({"version":1,"currentLevel":1,"level1ActivatedOnce":true,"firstIgniteDone":true,)"
        R"("isBurning":false,"zone1Opened":true})");
    level.Start(false);
    level.Frames(2);
    EXPECT_EQ(level.scene().navigation().CalculatePath(camp, zone1, corners),
              eng::NavMeshPathStatus::Complete);
}

// Compares three views of the same companions: the summary of the run, the record in the store and
// the scene of the next start.
TEST(CompanionsLevel, HalfAnHourOfTheBotBringsHomeAWoodcutterAndAHunterThatTheNextStartSummonsAgain) {
    app_test::LevelDriver level;
    level.Start(true);
    level.Seconds(1800.0f);
    // The summary is taken while the session is still running, and the record is read only after
    // Quit, so both describe the end of the run.
    const game::LevelSummary end = level.session->Summary();
    level.session->Quit();
    const auto owned = level.Record(game::CompanionManager::KEY_OWNED_COMPANIONS);
    ASSERT_TRUE(owned.is_object());
    std::set<std::string> ids;
    std::set<int> types;
    for (const auto& entry : owned["list"]) {
        ids.insert(entry["id"].get<std::string>());
        types.insert(entry["type"].get<int>());
    }
    // The set merges equal ids, so this also proves that no companion was saved twice: three
    // entries with one id repeated would give 2 against 3.
    EXPECT_EQ(static_cast<int>(ids.size()), end.companionsOwned) << end.Format();
    EXPECT_TRUE(types.count(0)) << end.Format();
    EXPECT_TRUE(types.count(1)) << end.Format();
    EXPECT_GT(end.woodByCompanions, 0) << end.Format();

    level.Start(false);
    level.Frames(1);
    eng::Scene& scene = level.scene();
    EXPECT_EQ(level.session->Summary().companionsOwned, end.companionsOwned);
    // Inactive companions are counted as well, because those standing as ice are summoned too,
    // whether or not the fire burns at this start.
    const int summoned = static_cast<int>(scene.FindObjectsOfType<game::WoodcutterCompanion>(true).size() +
                                          scene.FindObjectsOfType<game::HunterCompanion>(true).size());
    EXPECT_EQ(summoned, end.companionsOwned);
    // A block whose companion is owned has to stay hidden, or the same companion could be found in
    // the field again.
    for (const std::string& id : ids)
        EXPECT_FALSE(Block(scene, id)->gameObject().activeInHierarchy()) << id;
}

// Faults are gathered as text and checked once at the end, so one run reports several stalls and
// not just the first.
TEST(CompanionsLevel, InHalfAnHourOfTheBotNoCompanionStallsAwayFromItsGoalOrStandsInASolid) {
    // Sampled every game second. A companion with a goal (the hunter's place in formation or its target,
    // the woodcutter's tree or the camp) is either near it or has moved within the last 10 s; none is
    // ever inside a trunk, a rock or a wall.
    constexpr float kStallSeconds = 10.0f;
    // Measured from the spot where the clock last restarted, not from the last sample, so slow
    // progress adds up: at 0.2 m a second the third sample is 0.6 m away and restarts it. Swaying
    // within half a metre does not.
    constexpr float kMoved = 0.5f;
    app_test::LevelDriver level;
    level.Start(true);
    eng::Scene& scene = level.scene();
    const int solids = static_cast<int>(game::LevelLayers::Mask(game::LevelLayers::Obstacle) |
                                        game::LevelLayers::Mask(game::LevelLayers::Tree));
    // Where each companion stood since it was last near its goal, moved or took a new goal.
    struct Track {
        // Only compared for identity, never followed, so monsters, trees, the camp and the hunter
        // itself can all serve as keys.
        const void* goal = nullptr;
        eng::Vector3 at;
        float since = 0;
    };
    std::map<const eng::Behaviour*, Track> tracks;
    std::vector<eng::Collider*> inside;
    std::string faults;
    int checked = 0;
    // Judges one companion for one sample. It first looks for a solid at the body, then either
    // restarts the companion's clock or reports a stall. goalKey tells one goal from another,
    // while goal is where it lies now.
    const auto check = [&](const eng::Behaviour& c, const std::string& who, const void* goalKey,
                           const eng::Vector3& goal, float nearEnough, float now) {
        const eng::Vector3 at = c.transform().position();
        inside.clear();
        // A sphere of only 0.1 at body height finds a companion whose middle is inside a solid,
        // not one that brushes against it. Triggers are ignored because walking through them is
        // normal.
        if (scene.physics().OverlapSphereNonAlloc(at + eng::Vector3(0.0f, 0.8f, 0.0f), 0.1f, inside, solids,
                                                  eng::QueryTriggerInteraction::Ignore) > 0)
            faults += fmt::format("{} at {:.0f} s stands inside {} at {:.1f},{:.1f}\n", who, now,
                                  inside.front()->gameObject().name, at.x, at.z);
        // The first sample creates the entry with a null goal. The keys passed in are not null, so
        // that sample counts as a new goal and starts the clock.
        Track& track = tracks[&c];
        const float away = Ground(at, goal);
        ++checked;
        if (goalKey != track.goal || away <= nearEnough || Ground(at, track.at) > kMoved) {
            track = {goalKey, at, now};
            return;
        }
        // Strictly more than 10 s: a clock started at second 100 is still fine at 110 and reports
        // at 111.
        if (now - track.since > kStallSeconds) {
            faults +=
                fmt::format("{} at {:.0f} s has stood {:.0f} s at {:.1f},{:.1f}, {:.1f} m from its goal\n",
                            who, now, now - track.since, at.x, at.z, away);
            // Restarting after a report gives a lasting stall one line every 11 samples and not
            // one each second.
            track = {goalKey, at, now};
        }
    };
    // Stops early once the fault text reaches 2000 characters, which keeps a badly failing run
    // short and its message readable.
    for (int second = 1; second <= 1800 && faults.size() < 2000; ++second) {
        level.Seconds(1.0f);
        const float now = static_cast<float>(second);
        int index = 0;
        for (const game::HunterCompanion* h : game::HunterCompanion::All()) {
            // The index goes up before the skip below, so the number is the hunter's place in the
            // list, whatever the others are doing.
            const std::string who = fmt::format("hunter {} ({})", index++, HunterStateName(*h));
            // A frozen hunter, or one whose owner is dead, is not expected to move. Dropping its
            // track gives it a full 10 s again once it goes back to work.
            if (!h->gameObject().activeInHierarchy() || h->ownerDead()) {
                tracks.erase(h);
                continue;
            }
            const game::Monster* target = h->currentTarget();
            // With a target the hunter may stop at its attack range, with 1 m to spare. Without
            // one the key is the hunter itself, so a formation place that moves with the player
            // does not restart the clock.
            if (target != nullptr)
                check(*h, who, target, target->transform().position(), h->attackEnterRange + 1.0f, now);
            else
                check(*h, who, h, h->GetFormationPosition(), 1.5f, now);
        }
        index = 0;
        for (const game::WoodcutterCompanion* w : game::WoodcutterCompanion::All()) {
            using S = game::WoodcutterCompanion::State;
            const S state = w->state();
            const std::string who = fmt::format("woodcutter {} ({})", index++, WoodcutterStateName(state));
            // On both of these states the goal is the camp, so the tree is left out of account
            // even if one is still set.
            const bool home = state == S::MovingToCamp || state == S::Depositing;
            const game::Tree* tree = home ? nullptr : w->currentTree();
            // Filters out the samples without a goal, so the calls below can use the tree or the
            // camp without a null check.
            if (!w->gameObject().activeInHierarchy() || (!home && tree == nullptr) ||
                (home && !w->campfireCenter)) {
                tracks.erase(w);  // frozen, or idle with no tree to go to
                continue;
            }
            if (home)
                check(*w, who, w->campfireCenter.get(), w->campfireCenter->position(), 3.5f, now);
            else
                check(*w, who, tree, tree->transform().position(), 3.0f, now);
        }
    }
    EXPECT_TRUE(faults.empty()) << faults;
    // Guards against passing with nothing observed. One companion gives at most 1800 samples, so
    // this needs, for example, two companions with a goal for a little over 500 s each.
    EXPECT_GT(checked, 1000) << "companion samples";
}

}  // namespace
