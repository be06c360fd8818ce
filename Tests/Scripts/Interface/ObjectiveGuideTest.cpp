// The objective guide in the default level: the step it names for a game state, where it points, and
// when its line and arrow hide.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireTriggerZone.h"
#include "Scripts/campfire/CampfireUpgradeZone.h"
#include "Scripts/companions/FrozenCompanion.h"
#include "Scripts/interface/GuideArrow.h"
#include "Scripts/interface/ObjectiveGuide.h"
#include "Scripts/interface/UpgradePopup.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/weapons/WeaponData.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Scripts/world/Tree.h"
#include "Tests/Level/LevelFixture.h"

namespace {

using game::GuideStep;
using game::ResourceType;
using level_test::Level;

// The default level a second in, with the guide and the pieces it points at.
struct GuidedLevel {
    Level level;
    game::ObjectiveGuide* guide = nullptr;
    game::CampfireManager* fire = nullptr;
    game::PlayerController* player = nullptr;

    GuidedLevel() {
        // The level's ice blocks are put away: the rescue steps have their own tests.
        for (game::FrozenCompanion* block : level.scene().FindObjectsOfType<game::FrozenCompanion>())
            block->gameObject().SetActive(false);
        // One frame with the blocks already inactive, before the pieces below are looked up.
        level.Frames(1);
        guide = level.scene().FindObjectOfType<game::ObjectiveGuide>();
        fire = level.scene().FindObjectOfType<game::CampfireManager>();
        player = level.scene().FindObjectOfType<game::PlayerController>();
        // EXPECT rather than ASSERT, because the ASSERT macros return from the function and do not
        // compile in a constructor; a failure here is recorded and the constructor runs on.
        EXPECT_TRUE(guide && fire && player);
        EXPECT_TRUE(guide->lineRoot && guide->lineText && guide->lineIcon && guide->arrow);
    }
    // Both singletons are dereferenced without a check, so these two may only be called while the
    // level's objects are alive.
    game::PlayerInventory& bank() { return *game::PlayerInventory::Instance; }
    game::Backpack& bag() { return *game::Backpack::Instance; }
    // Sets the position directly instead of walking, so the player passes through no trigger on
    // the way.
    void PlaceAt(const eng::Vector3& at) { player->transform().SetPosition(at); }
    // Long enough for any change to be seen: the guide looks again at least twice a second.
    void Settle() { level.Seconds(0.6); }
    eng::Transform* camp() {
        return &level.scene().FindObjectOfType<game::CampfireTriggerZone>()->transform();
    }
    eng::Transform* pad() { return &fire->upgradeZone->transform(); }
    // Returns null when no zone opens at that campfire level; callers that dereference the result
    // rely on the level having that zone.
    eng::Transform* zone(int campfireLevel) {
        for (const auto& z : guide->zones)
            if (z.opensAtCampfireLevel == campfireLevel) return z.center.get();
        return nullptr;
    }
    // The level's own figures: a minute's wood for the fire as it stands, and the rank-up out of rank 1.
    int Minute() const { return fire->woodConsumePerMinute(); }
    // Checked through the hierarchy, so a hidden parent counts as hidden too, even if the object
    // itself is still switched on.
    bool LineShows() const { return guide->lineRoot->activeInHierarchy(); }
    bool ArrowShows() const { return guide->arrow->visual->activeInHierarchy(); }
};

// Far enough from the camp that no delivery happens, in the ring of groves.
const eng::Vector3 kAwayFromCamp{0.0f, 0.0f, -9.0f};

TEST(ObjectiveGuide, NamesTheMostUsefulStepForEachGameState) {
    enum class Where { Camp, Pad, Tree, Zone1, Nowhere };
    struct Case {
        const char* state;
        std::function<void(GuidedLevel&)> setUp;
        GuideStep step;
        Where target;
    };
    // Each row sets up one game state and gives the step and the kind of target expected. Amounts
    // are built from the level's own figures, such as Minute() and maxCapacity, so most rows
    // survive a change of balance; the gem rows use fixed numbers and do not.
    const Case cases[] = {
        {"a new game: the fire is out, nothing carried", [](GuidedLevel&) {}, GuideStep::ChopForFire,
         Where::Tree},
        {"the fire is out with a minute's wood in the bag",
         [](GuidedLevel& g) { g.bag().TryAdd(ResourceType::Wood, g.Minute()); }, GuideStep::FeedFire,
         Where::Camp},
        {"the fire is out and the bag holds too little wood to light it",
         [](GuidedLevel& g) { g.bag().TryAdd(ResourceType::Wood, g.Minute() - 1); }, GuideStep::ChopForFire,
         Where::Tree},
        {"the fire burns its last minute and the bag holds a log",
         [](GuidedLevel& g) {
             // Exactly one minute of wood in the bank: the fire burns but is nearly out, so a
             // single log in the bag is already worth delivering.
             g.bank().TryAdd(ResourceType::Wood, g.Minute());
             g.bag().TryAdd(ResourceType::Wood, 1);
         },
         GuideStep::FeedFire, Where::Camp},
        {"the fire burns its last minute and the bag is full of meat",
         [](GuidedLevel& g) {
             // The same low fire, but with no wood in the bag; the full bag then decides, and the
             // step is UnloadBag instead of FeedFire.
             g.bank().TryAdd(ResourceType::Wood, g.Minute());
             g.bag().TryAdd(ResourceType::Meat, g.bag().maxCapacity);
         },
         GuideStep::UnloadBag, Where::Camp},
        {"the bag is full far from the camp",
         [](GuidedLevel& g) {
             g.bank().TryAdd(ResourceType::Wood, 10 * g.Minute());
             g.bag().TryAdd(ResourceType::Meat, g.bag().maxCapacity);
         },
         GuideStep::UnloadBag, Where::Camp},
        {"a stat stage is affordable",
         [](GuidedLevel& g) {
             // Ten minutes of wood is well above the three-minute mark tested in the last row, so
             // the fire asks for nothing and the purchase can come first.
             g.bank().TryAdd(ResourceType::Wood, 10 * g.Minute());
             g.bank().TryAdd(ResourceType::Meat,
                             game::GameManager::Instance->GetNextStageCost(game::StatType::Capacity).first);
         },
         GuideStep::BuyUpgrade, Where::Nowhere},
        {"every stage of the rank bought and the rank-up paid for",
         [](GuidedLevel& g) {
             g.bank().TryAdd(ResourceType::Wood, 10 * g.Minute());
             // With every stage of rank 1 at 5, no single stage is left to buy, which leaves the
             // rank-up as the purchase the guide can propose.
             game::GameManager::Instance->SetRankAndAllStages(1, 5, 5, 5, 5, 5, 5, 5);
             const auto [meat, gems] = game::GameManager::Instance->GetRankUpCost(1);
             g.bank().TryAdd(ResourceType::Meat, meat);
             g.bank().TryAdd(ResourceType::Gem, gems);
         },
         GuideStep::BuyUpgrade, Where::Nowhere},
        {"the banked gems pay for the campfire's next level",
         [](GuidedLevel& g) {
             g.bank().TryAdd(ResourceType::Wood, 10 * g.Minute());
             game::GameManager::Instance->playerLevel = 4;  // level 2 of the fire is for sale
             g.bank().TryAdd(ResourceType::Gem, 10);
         },
         GuideStep::PayGems, Where::Pad},
        {"some gems, but not enough for the campfire",
         [](GuidedLevel& g) {
             g.bank().TryAdd(ResourceType::Wood, 10 * g.Minute());
             game::GameManager::Instance->playerLevel = 4;
             // One gem below the 10 that gave PayGems in the row before; the pair pins the price
             // boundary from both sides.
             g.bank().TryAdd(ResourceType::Gem, 9);
         },
         GuideStep::ChopTrees, Where::Tree},
        {"nothing urgent, the fire's stock short of three minutes",
         [](GuidedLevel& g) { g.bank().TryAdd(ResourceType::Wood, 3 * g.Minute() - 1); },
         GuideStep::ChopTrees, Where::Tree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // A new level for each case, so wood, gems and ranks given in one row cannot carry over
        // into the next.
        GuidedLevel g;
        g.PlaceAt(kAwayFromCamp);
        // The state is set after the player has been moved away, so what goes into the bag is not
        // delivered at the camp before the guide looks.
        c.setUp(g);
        g.Settle();
        EXPECT_EQ(g.guide->step(), c.step);
        EXPECT_EQ(g.guide->lineText->text, game::GuideStepLine(c.step));
        EXPECT_TRUE(g.LineShows());
        eng::Transform* target = g.guide->target();
        switch (c.target) {
            case Where::Camp:
                EXPECT_EQ(target, g.camp());
                break;
            case Where::Pad:
                EXPECT_EQ(target, g.pad());
                break;
            case Where::Tree:
                // ASSERT here, since the next check calls a method on the target; a null one ends
                // the test instead of crashing it.
                ASSERT_NE(target, nullptr);
                // Which tree is chosen is left open: any object with a Tree component within 20
                // units of the player's place will do.
                EXPECT_NE(target->GetComponent<game::Tree>(), nullptr);
                EXPECT_LT(eng::Vector3::Distance(target->position(), kAwayFromCamp), 20.0f)
                    << "a tree of the grove around the camp";
                break;
            case Where::Zone1:
                EXPECT_EQ(target, g.zone(1));
                break;
            case Where::Nowhere:
                EXPECT_EQ(target, nullptr);
                break;
        }
        // The arrow must show exactly when there is a target. BuyUpgrade has none, so its line
        // shows alone.
        EXPECT_EQ(g.ArrowShows(), target != nullptr) << "no arrow for a button on the HUD";
        if (target) {
            EXPECT_EQ(g.guide->arrow->target(), target);
        }
    }
}

// With every stage of the last rank, every weapon and the fire's top level bought, the line says the
// camp is complete and the arrow leads to the last zone, where the strongest boss lives; one weapon
// still for sale keeps the usual hunt.
TEST(ObjectiveGuide, WithEverythingBoughtSaysSoAndLeadsToTheLastZone) {
    GuidedLevel g;
    g.PlaceAt(kAwayFromCamp);
    game::GameManager& gm = *game::GameManager::Instance;
    int last = 1;
    // Finds the highest rank by asking for the next table until there is none: with tables for
    // ranks 1 to 3, the loop stops with last at 3.
    while (gm.GetTableForRank(last + 1))
        ++last;
    gm.SetRankAndAllStages(last, 5, 5, 5, 5, 5, 5, 5);
    gm.playerLevel = game::GameManager::MAX_LEVEL;
    // Far more meat and gems than needed, so that a missing purchase hint comes from having
    // nothing left to buy and not from an empty bank.
    g.bank().TryAdd(ResourceType::Meat, 1000000);
    g.bank().TryAdd(ResourceType::Gem, 1000000);
    // The fire's progress is written straight into its fields, so it reaches the top level without
    // the payments and ignition that would lead there in play.
    g.fire->level1ActivatedOnce = true;
    g.fire->currentLevel = g.fire->maxLevel;
    g.fire->zone1Opened = g.fire->zone2Opened = g.fire->zone3Opened = true;
    g.bank().TryAdd(ResourceType::Wood, 10 * g.Minute());
    game::WeaponManager& weapons = *game::WeaponManager::Instance;
    // Opens all weapons but the last. Writing i + 1 < size() rather than i < size() - 1 also keeps
    // an empty list from wrapping round to a huge unsigned bound.
    for (size_t i = 0; i + 1 < weapons.weaponDataList.size(); ++i)
        weapons.TryOpen(weapons.weaponDataList[i]);
    g.level.Seconds(g.guide->newZoneSeconds + 1.0);  // the zones' news is over
    EXPECT_EQ(g.guide->step(), GuideStep::HuntMonsters);

    // The one thing still missing; opening it must turn HuntMonsters into ShopEmpty with nothing
    // else changed.
    ASSERT_TRUE(weapons.TryOpen(weapons.weaponDataList.back()));
    g.Settle();
    EXPECT_EQ(g.guide->step(), GuideStep::ShopEmpty);
    EXPECT_EQ(g.guide->lineText->text, game::GuideStepLine(GuideStep::ShopEmpty));
    EXPECT_EQ(g.guide->target(), g.zone(3));
    EXPECT_TRUE(g.LineShows());
    EXPECT_TRUE(g.ArrowShows());
}

TEST(ObjectiveGuide, SendsThePlayerToAFreshlyOpenedZoneAndThenToHuntThere) {
    GuidedLevel g;
    g.PlaceAt(kAwayFromCamp);
    g.bank().TryAdd(ResourceType::Wood, 30);  // the first ignition opens zone 1 after its camera flight
    // Time for the ignition and the camera flight to end; the assertion below stops the test if
    // the zone has not opened by then.
    g.level.Seconds(6.0);
    ASSERT_TRUE(g.fire->zone1Opened);
    EXPECT_EQ(g.guide->step(), GuideStep::VisitNewZone);
    EXPECT_EQ(g.guide->target(), g.zone(1));
    EXPECT_TRUE(g.ArrowShows());

    // Reaching the zone's centre is what ends its news, well ahead of any timeout.
    g.PlaceAt(g.zone(1)->position());
    g.Settle();
    EXPECT_EQ(g.guide->step(), GuideStep::HuntMonsters) << "there: the news is over";
    // Step and target stay set while the player stands in the zone; only the line and arrow are
    // hidden, which is why both are checked separately.
    EXPECT_EQ(g.guide->target(), g.zone(1));
    EXPECT_FALSE(g.LineShows()) << "standing in the zone";
    EXPECT_FALSE(g.ArrowShows());

    // Leaving again brings back the line and arrow, since they depend on the distance to the
    // target.
    g.PlaceAt(kAwayFromCamp);
    g.Settle();
    EXPECT_TRUE(g.LineShows());
    EXPECT_TRUE(g.ArrowShows());
}

TEST(ObjectiveGuide, HidesWhileAScreenIsOpenWhileThePlayerIsDeadAndAtTheTarget) {
    GuidedLevel g;
    g.PlaceAt(kAwayFromCamp);
    g.Settle();
    ASSERT_EQ(g.guide->step(), GuideStep::ChopForFire);
    ASSERT_TRUE(g.LineShows() && g.ArrowShows());
    auto shownBoth = [&](bool on) {
        EXPECT_EQ(g.LineShows(), on);
        EXPECT_EQ(g.ArrowShows(), on);
    };

    // The upgrade screen, opened and closed with the player's own taps.
    auto tap = [&](const char* name) {
        // The button is found by name among objects active in the hierarchy. The loop does not
        // stop at a match, so with several of one name the last is tapped.
        eng::Transform* button = nullptr;
        for (const auto& go : g.level.scene().objects())
            if (go && go->name == name && go->activeInHierarchy()) button = &go->transform();
        // Inside a lambda this leaves only the lambda; the test itself goes on to the next check.
        ASSERT_NE(button, nullptr) << name;
        g.level.scene().input().Tap(3, eng::RectTransform::Of(button->gameObject()).GetScreenRect().center());
        g.level.Frames(2);
    };
    tap("UpgradeButton");
    shownBoth(false);
    tap("CloseButton");
    shownBoth(true);

    // At the tree the player is chopping; a few steps away the guide is back.
    const eng::Vector3 tree = g.guide->target()->position();
    // The tree's position was copied beforehand, so both offsets are measured from the same tree
    // even if the guide picks another target. At 1.2 units the guide hides, at 6 it is back.
    g.PlaceAt(tree + eng::Vector3{1.2f, 0.0f, 0.0f});
    // One frame instead of Settle: showing and hiding must follow the player at once and not wait
    // for the guide's next half-second look.
    g.level.Frames(1);
    shownBoth(false);
    g.PlaceAt(tree + eng::Vector3{6.0f, 0.0f, 0.0f});
    g.level.Frames(1);
    shownBoth(true);

    // Damage far beyond any health the player starts with, so one hit kills; the ASSERT below
    // confirms it before the hidden state is judged.
    g.player->TakeDamage(100000, eng::Vector3::forward(), 0.0f);
    g.level.Frames(1);
    ASSERT_TRUE(g.player->isDead);
    shownBoth(false);
    game::GameManager::Instance->RevivePlayer();
    // After the revival the guide gets its full interval again, as its step and target may differ
    // at the respawn point.
    g.Settle();
    ASSERT_FALSE(g.player->isDead);
    EXPECT_TRUE(g.LineShows()) << "alive again at the camp's respawn point";
}

}  // namespace
