// The heads-up display as the level builds it: values pushed in by the progression and the player,
// the delivery labels, the red dots polled every frame, the death popup and its revive, the play time.
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Level/interface/InterfacePrefabs.h"
#include "Scripts/interface/PlayTimeDisplay.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/progression/StatsCsvLoader.h"
#include "Scripts/weapons/WeaponCatalogue.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TestScene.h"

namespace {

using game::ResourceType;
using game::StatType;
using game::UIManager;

// Rank 1 sells Attack; rank 2 sells Attack and HP, and has no Regen stages.
const char* const kStats =
    "rank,stat,stage,value,meat,gem\n"
    "1,Attack,1,5,10,1\n"
    "2,Attack,1,15,40,4\n"
    "2,HP,1,25,12,2\n";

// Chooses which systems Build puts beside the HUD. Leaving one out tests how the HUD copes without
// it; the stats text is used only when the progression is built.
struct HudOptions {
    bool withProgression = true;
    bool withInventory = true;
    bool withWeapons = true;
    const char* stats = kStats;
};

// Surrounds the level's HUD with the real progression, inventory and weapon managers. Tests change
// those and read the widgets: pushed values such as level and health text can be read at once,
// while red dots are polled and usually need a frame first. Build is called by each test rather
// than from SetUp, because the options differ.
class HudTest : public testing::Test {
public:
    // Declared first so that it exists before the world and scene and is destroyed after them.
    test::LogCapture log;
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene;
    game::Hud hud;
    game::GameManager* gm = nullptr;
    game::PlayerInventory* inventory = nullptr;
    eng::Transform* respawn = nullptr;

    void Build(const HudOptions& options = {}) {
        world.dt = 0.05f;  // exact in binary, so timed clears land on whole frames
        scene = world.NewScene();
        scene->Load([&](eng::Scene& s) {
            hud = game::BuildHud(s);
            if (options.withProgression) {
                gm = &s.CreateGameObject("GameManager").AddComponent<game::GameManager>();
                auto& loader = s.CreateGameObject("Loader").AddComponent<game::StatsCsvLoader>();
                loader.statsCsv = options.stats;
                loader.rankUpCsv = "from_rank,meat,gem\n1,50,5\n";
                loader.targetGameManager = gm;
                loader.logVerbose = false;
                // The tables load when the loader starts, after this callback, so the fields set
                // here are in place by then.
                loader.autoLoadOnStart = true;
                respawn = &s.CreateGameObject("Respawn").transform();
                // An unusual spot, so the revive test can tell that the position came from this
                // respawn point.
                respawn->SetPosition({4.0f, 0.0f, -2.0f});
                gm->respawnPoint = *respawn;
            }
            // Without this option the inventory pointer stays null, as gm does without
            // progression, so such tests must not use them.
            if (options.withInventory)
                inventory = &s.CreateGameObject("PlayerInventory").AddComponent<game::PlayerInventory>();
            if (options.withWeapons) {
                auto& wm = s.CreateGameObject("Weapons").AddComponent<game::WeaponManager>();
                wm.weaponDataList = game::DefaultWeaponCatalogue();
            }
        });
    }
    UIManager& ui() { return *hud.ui; }
    void Run(float seconds) { scene->RunFor(seconds, world.dt); }
    // An empty reference counts as not shown, so a false result alone does not prove that the
    // object exists.
    bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }
};

TEST_F(HudTest, LevelAndExperienceComeFromTheProgression) {
    Build();
    EXPECT_EQ(ui().levelText->text, "1");  // pushed when the progression started
    EXPECT_EQ(ui().expText->text, "0 / 110");

    // From level 1, 150 points pay the 110 for level 2 and leave 40, which is short of the 160 for
    // level 3.
    gm->AddExp(150);  // level 2 needs 110, level 3 another 160
    EXPECT_EQ(ui().levelText->text, "2");
    EXPECT_EQ(ui().expText->text, "40 / 160");
    EXPECT_FLOAT_EQ(ui().expSlider->maxValue(), 160.0f);
    EXPECT_FLOAT_EQ(ui().expSlider->value(), 40.0f);

    // Calls the HUD directly, so the progression's own state is untouched. A maximum of 0 must be
    // shown as it is.
    ui().UpdateLevelExpUI(30, 12, 0);  // the top level passes 0 as the maximum
    EXPECT_EQ(ui().expText->text, "12 / 0");
    EXPECT_FLOAT_EQ(ui().expSlider->maxValue(), 0.0f);
}

TEST_F(HudTest, HealthBarAnimatesToTheClampedValue) {
    Build();
    eng::Slider& bar = *ui().hpSlider;
    ui().UpdateHPUI(80, 100);
    Run(0.5f);
    EXPECT_FLOAT_EQ(bar.value(), 80.0f);

    // The text jumps straight to the clamped 100 while the bar moves over time: still on its way
    // after two frames (0.1 s) and there by 0.3 s.
    ui().UpdateHPUI(150, 100);
    EXPECT_EQ(ui().hpText->text, "100/100");
    scene->Step(world.dt);
    scene->Step(world.dt);
    EXPECT_GT(bar.value(), 80.0f);  // on its way, not there yet
    EXPECT_LT(bar.value(), 100.0f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(bar.value(), 100.0f);
    EXPECT_FLOAT_EQ(bar.maxValue(), 100.0f);

    // A new value stops the running animation and starts from where the bar is.
    ui().UpdateHPUI(10, 100);
    scene->Step(world.dt);
    // Sent one frame after the change to 10. If the first animation kept running, the two would
    // pull the bar to different values and it might not settle at 60.
    ui().UpdateHPUI(60, 100);
    Run(0.3f);
    EXPECT_FLOAT_EQ(bar.value(), 60.0f);

    // A maximum of 0 is raised to 1, so the bar keeps a usable range, and the health of -5 is
    // clamped to 0.
    ui().UpdateHPUI(-5, 0);
    EXPECT_EQ(ui().hpText->text, "0/1");
    Run(0.3f);
    EXPECT_FLOAT_EQ(bar.maxValue(), 1.0f);
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
}

// Each label has its own timer, restarted by its own deliveries. Wood and meat start together; a
// second wood delivery at 1.0 s keeps wood visible to 2.15 s, while meat is gone by 1.3 s.
TEST_F(HudTest, DeliveryLabelStaysUntilAFixedTimeAfterTheLastDelivery) {
    Build();
    eng::Text& wood = *ui().woodCountText;
    eng::Text& meat = *ui().meatCountText;
    EXPECT_FALSE(wood.gameObject().activeInHierarchy());

    ui().ShowDeliveredCount(ResourceType::Wood, 3);
    ui().ShowDeliveredCount(ResourceType::Meat, 2);
    EXPECT_TRUE(wood.gameObject().activeInHierarchy());
    EXPECT_EQ(wood.text, "+3");
    EXPECT_FLOAT_EQ(wood.transform().localScale().x, 0.8f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(wood.transform().localScale().x, 1.0f);  // popped to 1.2 and settled

    ui().ShowDeliveredCount(ResourceType::Wood, 5);
    // A new delivery replaces the number instead of adding to it: +5, not +8.
    EXPECT_EQ(wood.text, "+5");
    Run(0.3f);  // 1.3 s after the meat
    EXPECT_FALSE(meat.gameObject().activeInHierarchy());
    EXPECT_EQ(meat.text, "");
    Run(0.85f);  // 1.15 s after the second wood
    EXPECT_TRUE(wood.gameObject().activeInHierarchy());
    // Now 1.25 s after the second wood. With the check at 1.15 s this fixes the hiding time to
    // within a tenth of a second.
    Run(0.1f);
    EXPECT_FALSE(wood.gameObject().activeInHierarchy());
    EXPECT_EQ(wood.text, "");

    ui().ShowDeliveredCount(ResourceType::None, 4);  // no label for None: nothing happens
    EXPECT_EQ(ui().GetTextByType(ResourceType::None), nullptr);
    EXPECT_EQ(ui().GetTextByType(ResourceType::Gem), ui().gemCountText.get());
}

TEST_F(HudTest, EquipmentRedDotFollowsWhatCanBeUnlocked) {
    Build();
    // The dot is polled, so a frame has to pass before its state means anything.
    scene->Step(world.dt);
    EXPECT_FALSE(Shown(ui().weaponRedDot));  // level 1, no meat: the hammer is out of reach

    // The level is set directly, without earning experience. The poll reads it on the next frame
    // together with the 30 meat.
    gm->playerLevel = 3;
    inventory->TryAdd(ResourceType::Meat, 30);
    scene->Step(world.dt);
    EXPECT_TRUE(Shown(ui().weaponRedDot));

    // Buying the hammer spends the meat; the manager refreshes the dot at once.
    ASSERT_TRUE(game::WeaponManager::Instance->TryOpen(
        game::WeaponManager::Instance->GetWeapon(game::WeaponType::Hammer)));
    EXPECT_FALSE(Shown(ui().weaponRedDot));
}

TEST_F(HudTest, EquipmentRedDotStaysHiddenWithoutAWeaponManager) {
    HudOptions options;
    options.withWeapons = false;
    Build(options);
    // Meat and level are far more than enough, so only the absent weapon manager can be keeping
    // the dot hidden.
    inventory->TryAdd(ResourceType::Meat, 1000);
    gm->playerLevel = 30;
    Run(0.2f);
    EXPECT_FALSE(Shown(ui().weaponRedDot));
}

TEST_F(HudTest, StatRedDotNeedsAnAvailableStageThatCanBePaid) {
    Build();
    scene->Step(world.dt);
    EXPECT_FALSE(Shown(ui().statRedDot));
    inventory->TryAdd(ResourceType::Meat, 10);
    inventory->TryAdd(ResourceType::Gem, 1);
    scene->Step(world.dt);
    EXPECT_TRUE(Shown(ui().statRedDot));  // Attack stage 1 at 10 meat and 1 gem
    // Spends exactly the 10 meat and 1 gem and uses up the only stage sold at rank 1.
    ASSERT_TRUE(gm->TryUpgradeStat(StatType::Attack));
    scene->Step(world.dt);
    EXPECT_FALSE(Shown(ui().statRedDot));  // rank 1 is bought out

    gm->currentRank = 2;
    // Pays for HP at 12 meat and 2 gems but not for Attack at 40 and 4, so HP alone must light the
    // dot.
    inventory->TryAdd(ResourceType::Meat, 12);
    inventory->TryAdd(ResourceType::Gem, 2);
    scene->Step(world.dt);
    EXPECT_TRUE(Shown(ui().statRedDot));  // HP at 12 meat and 2 gems
}

// No stats table is loaded here, so availability falls back to a rule by rank: rank 2 adds M to
// the first set, rank 3 adds R and rank 4 adds K. Rank 0 allows all seven.
TEST(StatAvailability, WithoutTableStagesTheRankDecides) {
    test::TestWorld world;
    auto scene = world.NewScene();
    game::GameManager* gm = nullptr;
    scene->Load(
        [&](eng::Scene& s) { gm = &s.CreateGameObject("GameManager").AddComponent<game::GameManager>(); });
    struct Case {
        int rank;
        const char* available;  // initials in StatType order: A H C M R K(crit) S(speed)
    };
    const Case cases[] = {{1, "AHC---S"}, {2, "AHCM--S"}, {3, "AHCMR-S"}, {4, "AHCMRKS"}, {0, "AHCMRKS"}};
    const char initials[] = "AHCMRKS";
    for (const Case& c : cases) {
        gm->currentRank = c.rank;
        for (int i = 0; i < 7; ++i) {
            const auto stat = static_cast<StatType>(i);
            // A stat is expected to be available when its letter stands at its own position. At
            // rank 2, index 3 holds M and must be true; index 4 holds a dash instead of R and must
            // be false. The strings therefore depend on the order of StatType.
            EXPECT_EQ(UIManager::IsStatAvailableThisRank(*gm, stat), c.available[i] == initials[i])
                << "rank " << c.rank << " stat " << game::StatTypeName(stat);
        }
    }
}

TEST_F(HudTest, RegenWithoutStagesAtRankTwoDoesNotLightTheDot) {
    HudOptions options;
    // Attack costs 900 meat and 90 gems against the 100 and 10 given below, so no stage in the
    // table can be paid for. What remains are stats without stages, which must not light the dot.
    options.stats =
        "rank,stat,stage,value,meat,gem\n"
        "1,Attack,1,5,10,1\n"
        "2,Attack,1,15,900,90\n";
    Build(options);
    gm->currentRank = 2;
    inventory->TryAdd(ResourceType::Meat, 100);
    inventory->TryAdd(ResourceType::Gem, 10);
    scene->Step(world.dt);
    // Regen is available neither by stages nor by rank; MoveSpeed is, but it has no stage to buy.
    EXPECT_FALSE(ui().IsAnyStatUpgradableNow());
    EXPECT_FALSE(Shown(ui().statRedDot));
}

// The weapon manager is still present here, so its dot must also cope with the missing level and
// inventory.
TEST_F(HudTest, RedDotsStayHiddenWithoutProgressionOrInventory) {
    HudOptions options;
    options.withProgression = false;
    options.withInventory = false;
    Build(options);
    Run(0.2f);
    EXPECT_FALSE(ui().IsAnyStatUpgradableNow());
    EXPECT_FALSE(Shown(ui().statRedDot));
    EXPECT_FALSE(Shown(ui().weaponRedDot));
}

TEST_F(HudTest, DeathPopupIsHiddenAtStartAndItsButtonRevives) {
    Build();
    EXPECT_FALSE(Shown(ui().deathPopup));
    ui().ShowDeathPopup(true);
    EXPECT_TRUE(Shown(ui().deathPopup));

    int revives = 0;
    eng::Vector3 where;
    gm->OnReviveRequested.Add([&](const eng::Vector3& at, float) {
        ++revives;
        where = at;
    });
    // Invokes the click handlers directly, with no pointer input. The button must already be wired
    // to the revive request, which passes on the respawn point's position.
    hud.reviveButton->onClick.Invoke();
    EXPECT_EQ(revives, 1);
    EXPECT_FLOAT_EQ(where.x, 4.0f);
    // The popup is closed by its own call; the test does not rely on the revive to hide it.
    ui().ShowDeathPopup(false);
    EXPECT_FALSE(Shown(ui().deathPopup));
}

// A UIManager with none of its references assigned. The calls pass by not crashing.
TEST(HudWithoutReferences, EveryCallSkipsWhatIsMissing) {
    test::TestWorld world;
    auto scene = world.NewScene();
    UIManager* ui = nullptr;
    scene->Load([&](eng::Scene& s) { ui = &s.CreateGameObject("BareHud").AddComponent<UIManager>(); });
    ui->UpdateLevelExpUI(3, 10, 100);
    ui->UpdateHPUI(5, 10);
    ui->ShowDeliveredCount(ResourceType::Wood, 2);
    ui->ShowDeathPopup(true);
    ui->OnClickRevive();
    ui->ClearMessageGem();
    // Longer than a delivery label stays up, so a delayed clear started by ShowDeliveredCount
    // would also run against the missing labels.
    scene->RunFor(1.5f);
    EXPECT_EQ(UIManager::Instance, ui);
}

TEST(HudSingleton, TheLastManagerCreatedIsTheInstance) {
    test::TestWorld world;
    auto scene = world.NewScene();
    UIManager* first = nullptr;
    UIManager* second = nullptr;
    scene->Load([&](eng::Scene& s) { first = &s.CreateGameObject("HudA").AddComponent<UIManager>(); });
    second = &scene->CreateGameObject("HudB").AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance, second);
    EXPECT_TRUE(first->gameObject().activeSelf());  // the earlier one stays
    // Destroying the current instance empties the pointer; it does not fall back to the first
    // manager, although that one is still alive.
    scene->Destroy(second->gameObject());
    scene->Step(1.0f / 30.0f);
    EXPECT_EQ(UIManager::Instance, nullptr);
}

TEST(PlayTime, ShowsWholeMinutesAndTwoDigitSeconds) {
    test::TestWorld world;
    auto scene = world.NewScene();
    game::Hud hud;
    scene->Load([&](eng::Scene& s) { hud = game::BuildHud(s); });
    eng::Text& label = *hud.playTime->playTimeText;
    // Quarter-second steps are exact in binary, so the sum lands on 605 s, which is 10 minutes and
    // 5 seconds.
    scene->RunFor(605.0f, 0.25f);
    EXPECT_EQ(label.text, "Time: 10:05");
    // Adds the remaining 3055 s to reach 3660. Minutes run past 60 with no hours field, and 59.99
    // s below shows that seconds are cut, not rounded.
    scene->RunFor(61.0f * 60.0f - 605.0f, 0.25f);
    EXPECT_EQ(label.text, "Time: 61:00");

    EXPECT_EQ(game::PlayTimeDisplay::Format(0.0f), "Time: 0:00");
    EXPECT_EQ(game::PlayTimeDisplay::Format(59.99f), "Time: 0:59");
    EXPECT_EQ(game::PlayTimeDisplay::Format(60.0f), "Time: 1:00");
}

// Two hours take 216,000 steps at 30 frames a second and 432,000 at 60. Near 7200 a float can be
// off by about 0.00024 s per addition, which could build up to seconds, so the display's time must
// stay within 0.01 s of the scene's double clock.
TEST(PlayTime, KeepsToTheGameClockOverHoursAtThirtyAndSixtyFrames) {
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f}) {
        SCOPED_TRACE(dt);
        test::TestWorld world;
        auto scene = world.NewScene();
        game::Hud hud;
        scene->Load([&](eng::Scene& s) { hud = game::BuildHud(s); });
        scene->RunFor(2.0f * 3600.0f, dt);
        const double clock = scene->time().timeAsDouble();
        EXPECT_NEAR(hud.playTime->elapsedTime, clock, 0.01);
        EXPECT_EQ(hud.playTime->playTimeText->text, game::PlayTimeDisplay::Format(clock));
    }
}

}  // namespace
