// The roster: owned companions kept across runs and summoned at start, and the freeze of every working
// companion while the campfire is out.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Math/Mathf.h"
#include "Scripts/campfire/CampfireTriggerZone.h"
#include "Scripts/player/PlayerController.h"
#include "Tests/Scripts/Companions/RescueFixture.h"
#include "Tests/Support/LogCapture.h"

using rescue_test::kOwnedKey;
using rescue_test::Rescue;
using rescue_test::RescueOptions;
using rescue_test::StationSpec;

namespace {

// A tolerance of a thousandth, because positions computed with sine and cosine or passed through
// transforms carry rounding that an exact comparison would reject.
bool Near(const eng::Vector3& a, const eng::Vector3& b) {
    return eng::Vector3::Distance(a, b) < 1e-3f;
}

// Owned companions recorded before the run starts.
void Own(Rescue& r, const std::string& list) {
    // The entries are pasted in as raw JSON, which lets tests write incomplete or wrongly typed
    // ones. Call this before the start, when the roster reads its record.
    r.world.store->SetString(kOwnedKey, "{\"version\":1,\"list\":[" + list + "]}");
}

// Hunters come first, then woodcutters. Companions that are switched off as ice are included, and
// the tests on freezing depend on that.
std::vector<eng::Behaviour*> Companions(const Rescue& r) {
    std::vector<eng::Behaviour*> out;
    for (auto* h : r.All<game::HunterCompanion>())
        out.push_back(h);
    for (auto* w : r.All<game::WoodcutterCompanion>())
        out.push_back(w);
    return out;
}

TEST(CompanionRoster, OwnedCompanionsAreSummonedAtTheSpawnAnchorAtStart) {
    Rescue r;
    Own(r, "{\"id\":\"ice_001\",\"type\":0},{\"id\":\"ice_002\",\"type\":1}");
    RescueOptions o;
    o.tune = [](eng::Scene& s) {
        auto& brain = s.CreateGameObject("PlayerBrain");
        // A layer bit that is easy to recognise. The hunter is later expected to hold the same
        // value, which shows that it was taken from the player's controller.
        brain.AddComponent<game::PlayerController>().monsterLayer = 1 << 9;
    };
    r.Start(o);
    ASSERT_EQ(r.All<game::WoodcutterCompanion>().size(), 1u);
    ASSERT_EQ(r.All<game::HunterCompanion>().size(), 1u);
    game::WoodcutterCompanion& woodcutter = *r.All<game::WoodcutterCompanion>().front();
    game::HunterCompanion& hunter = *r.All<game::HunterCompanion>().front();
    // Positions are read before the first frame, while both still stand on the shared anchor and
    // have not begun to work.
    EXPECT_TRUE(Near(woodcutter.transform().position(), {2, 0, 5}));
    EXPECT_TRUE(Near(hunter.transform().position(), {2, 0, 5}));
    // The fire is out until the first frame lights it: they wait as ice, then work.
    r.Step();
    EXPECT_TRUE(woodcutter.gameObject().activeSelf());
    EXPECT_TRUE(hunter.gameObject().activeSelf());
    EXPECT_EQ(woodcutter.campfire.get(), r.site.campfire);
    EXPECT_EQ(woodcutter.campfireCenter.get(), r.site.delivery->campfireCenter.get());
    EXPECT_NE(hunter.player.get(), nullptr);
    EXPECT_EQ(hunter.monsterLayer, 1 << 9);
    // The blocks of companions already owned are switched off, so the same companion cannot be
    // rescued a second time.
    EXPECT_FALSE(r.block(0).gameObject().activeSelf());
    EXPECT_FALSE(r.block(1).gameObject().activeSelf());
}

TEST(CompanionRoster, OwnedRecordKeepsWhatParses) {
    struct Case {
        const char* list;
        std::vector<std::string> woodcuttersAndHunters;  // "W ice_001" ...
        int woodcutters;
        int hunters;
    };
    // ice_002 is a hunter's block in the scene: its entry without a readable type stays a hunter.
    for (const Case& c : {
             // Of these four entries only the first has a usable id. The empty id, the missing id
             // and the bare number are dropped without harming the valid entry.
             Case{"{\"id\":\"ice_001\",\"type\":0},{\"id\":\"\",\"type\":1},{\"type\":1},5",
                  {"ice_001"},
                  1,
                  0},
             Case{"{\"id\":\"ice_002\"},{\"id\":\"ice_009\",\"type\":\"Hunter\"}",
                  {"ice_002", "ice_009"},
                  1,
                  1},
             Case{"{\"id\":\"ice_001\",\"type\":1},{\"id\":\"ice_001\",\"type\":0}", {"ice_001"}, 1, 0},
         }) {
        SCOPED_TRACE(c.list);
        Rescue r;
        Own(r, c.list);
        r.Start();
        // Further cases: ice_009 has a type written as text and ends up a woodcutter, and ice_001
        // listed twice with different types counts once, as a woodcutter.
        EXPECT_EQ(r.roster->ownedIds.size(), c.woodcuttersAndHunters.size());
        for (const auto& id : c.woodcuttersAndHunters)
            EXPECT_TRUE(r.roster->Has(id)) << id;
        EXPECT_EQ(static_cast<int>(r.All<game::WoodcutterCompanion>().size()), c.woodcutters);
        EXPECT_EQ(static_cast<int>(r.All<game::HunterCompanion>().size()), c.hunters);
    }
    // A record that cannot be read as a whole gives an empty roster, and the start still goes
    // through.
    for (const char* unreadable : {"garbage", "{\"list\":3}", ""}) {
        Rescue r;
        r.world.store->SetString(kOwnedKey, unreadable);
        r.Start();
        EXPECT_TRUE(r.roster->ownedIds.empty()) << unreadable;
        EXPECT_TRUE(Companions(r).empty());
    }
}

TEST(CompanionRoster, AHugeRosterKeepsEveryIdButSummonsOnlyTheLevelsOwn) {
    // Ten thousand owned ids, of which the level has blocks for two: those two are summoned, the others
    // stay owned and saved, and one line says so.
    Rescue r;
    std::string list = "{\"id\":\"ice_002\",\"type\":1}";
    for (int i = 0; i < 10000; ++i)
        list += ",{\"id\":\"stranger_" + std::to_string(i) + "\",\"type\":" + std::to_string(i % 2) + "}";
    Own(r, list);
    RescueOptions o;
    // Keeps the level to its own blocks, so the ten thousand strangers have none there.
    o.blocksForOwned = false;
    // The capture has to exist before the start, because the line it counts is logged during it.
    test::LogCapture log;
    r.Start(o);
    EXPECT_EQ(log.Count("[CompanionManager]"), 1);
    EXPECT_TRUE(log.Contains("10000"));
    r.Step();
    // The 10000 strangers plus ice_002. Not being summoned does not cost an id its place.
    EXPECT_EQ(r.roster->ownedIds.size(), 10001u);
    ASSERT_EQ(r.All<game::HunterCompanion>().size(), 1u);
    EXPECT_TRUE(r.All<game::WoodcutterCompanion>().empty());

    r.DeliverAndOpen(r.block(0));
    EXPECT_EQ(r.All<game::WoodcutterCompanion>().size(), 1u);
    // Parsing with exceptions turned off gives a discarded value on bad text, which the object
    // check below catches.
    const auto saved = nlohmann::json::parse(r.Owned(), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    // Opening the block adds ice_001 to the 10001 ids, and the save writes all 10002. A save of
    // only the summoned companions would lose the rest.
    EXPECT_EQ(saved["list"].size(), 10002u);
    EXPECT_EQ(log.Count("[CompanionManager]"), 1);
}

TEST(CompanionRoster, WhenTheFireGoesOutCompanionsBecomeIceOnSlotsThenOnTheRing) {
    Rescue r;
    // Two woodcutters and one hunter for two slot points, so one companion has to go to the ring.
    Own(r, "{\"id\":\"a\",\"type\":0},{\"id\":\"b\",\"type\":0},{\"id\":\"c\",\"type\":1}");
    r.Start();
    r.Step();
    ASSERT_TRUE(r.site.campfire->IsBurning());
    ASSERT_EQ(r.roster->FrozenCount(), 0);
    ASSERT_TRUE(r.Ices().empty());

    r.PutFireOut();
    EXPECT_EQ(r.roster->FrozenCount(), 3);
    for (eng::Behaviour* c : Companions(r))
        EXPECT_FALSE(c->gameObject().activeSelf());
    const auto ices = r.Ices();
    // The ices are indexed below, so a wrong count must stop the test here.
    ASSERT_EQ(ices.size(), 3u);
    // Hunters first: the hunter on the first slot point, a woodcutter on the second, the third on the ring
    // at angle 0, 2.6 m from the fire, facing it.
    EXPECT_TRUE(Near(ices[0]->transform().position(), r.SlotAt(0)));
    EXPECT_TRUE(Near(ices[1]->transform().position(), r.SlotAt(1)));
    EXPECT_TRUE(Near(ices[2]->transform().position(), {2.6f, 0, 0}));
    EXPECT_TRUE(Near(ices[2]->transform().forward(), {-1, 0, 0}));

    // Back at work where the ice stood; the ice is gone.
    r.Relight();
    // The count drops to zero on relighting, while the ice objects are looked for only after one
    // more step.
    EXPECT_EQ(r.roster->FrozenCount(), 0);
    r.Step();
    EXPECT_TRUE(r.Ices().empty());
    game::HunterCompanion& hunter = *r.All<game::HunterCompanion>().front();
    EXPECT_TRUE(hunter.gameObject().activeSelf());
    EXPECT_TRUE(Near(hunter.transform().position(), r.SlotAt(0)));
    std::vector<eng::Vector3> woodcutterSpots;
    for (auto* w : r.All<game::WoodcutterCompanion>()) {
        EXPECT_TRUE(w->gameObject().activeSelf());
        woodcutterSpots.push_back(w->transform().position());
    }
    ASSERT_EQ(woodcutterSpots.size(), 2u);
    // Each woodcutter resumes where its own ice stood: the first on the second slot point, the
    // other on the ring.
    EXPECT_TRUE(Near(woodcutterSpots[0], r.SlotAt(1)));
    EXPECT_TRUE(Near(woodcutterSpots[1], {2.6f, 0, 0}));
}

TEST(CompanionRoster, TheRingGrowsOutwardAndParkingPointsComeFirst) {
    Rescue r;
    std::string list;
    // Twelve companions: one takes the parking point and the other eleven fill the first ring and
    // reach into the second.
    for (int i = 0; i < 12; ++i)
        list += std::string(i ? "," : "") + "{\"id\":\"w" + std::to_string(i) + "\",\"type\":0}";
    Own(r, list);
    RescueOptions o;
    o.stations = {StationSpec{{0, 0, -8}, 0, 1}};
    r.Start(o);
    r.Step();
    r.PutFireOut();
    const auto ices = r.Ices();
    ASSERT_EQ(ices.size(), 12u);
    // The ice is made a child of the parking point, which is a stronger check than standing at the
    // same place.
    EXPECT_EQ(ices[0]->transform().parent(), r.station().slotPointsOwned[0].get());
    // No rescue slots: ring spots from index 1 on, ten per ring, 36 degrees apart, the next ring 0.9 m out.
    const float a = 36.0f * eng::Mathf::Deg2Rad;
    EXPECT_TRUE(Near(ices[1]->transform().position(), {2.6f * std::cos(a), 0, 2.6f * std::sin(a)}));
    // With ten spots to a ring, index 10 is spot 0 of the second ring, at 2.6 + 0.9 = 3.5 m and
    // angle 0. Index 11 is the next spot there, at 36 degrees.
    EXPECT_TRUE(Near(ices[10]->transform().position(), {3.5f, 0, 0}));
    EXPECT_TRUE(Near(ices[11]->transform().position(), {3.5f * std::cos(a), 0, 3.5f * std::sin(a)}));
}

TEST(CompanionRoster, ACompanionGainedWhileTheFireIsOutFreezesAtOnceBesideTheOthers) {
    Rescue r;
    Own(r, "{\"id\":\"ice_009\",\"type\":0}");
    r.Start();
    r.Step();
    r.Deliver(r.block(0));
    // Long enough for the delivered block to become ready while the fire still burns. Only then is
    // the fire put out, so the block can be opened in the cold.
    r.RunFor(21.0f);
    r.PutFireOut();
    ASSERT_EQ(r.roster->FrozenCount(), 1);
    r.WalkTo(r.SlotAt(0));  // opens the ready block in the cold
    ASSERT_TRUE(r.roster->Has("ice_001"));
    // The new companion is frozen as part of being gained, with no further notice from the
    // campfire.
    EXPECT_EQ(r.roster->FrozenCount(), 2);
    for (eng::Behaviour* c : Companions(r))
        EXPECT_FALSE(c->gameObject().activeSelf());
    const auto ices = r.Ices();
    ASSERT_EQ(ices.size(), 2u);
    // The newcomer has to take a spot of its own and not the one that the first ice already holds.
    EXPECT_FALSE(Near(ices[0]->transform().position(), ices[1]->transform().position()));
    r.Relight();
    EXPECT_EQ(r.roster->FrozenCount(), 0);
    for (eng::Behaviour* c : Companions(r))
        EXPECT_TRUE(c->gameObject().activeSelf());
}

TEST(CompanionRoster, AfterARestartInTheColdCompanionsFreezeAgain) {
    Rescue r;
    Own(r, "{\"id\":\"a\",\"type\":0},{\"id\":\"b\",\"type\":1}");
    RescueOptions cold;
    // Without wood the fire never burns in this run, so the freeze has to follow from the fire
    // being out at the start and not from seeing it go out.
    cold.bankedWood = 0;
    r.Start(cold);
    r.Step();
    EXPECT_FALSE(r.site.campfire->IsBurning());
    EXPECT_EQ(r.roster->FrozenCount(), 2);
    EXPECT_EQ(r.Ices().size(), 2u);
    for (eng::Behaviour* c : Companions(r))
        EXPECT_FALSE(c->gameObject().activeSelf());
}

TEST(CompanionRoster, MissingTemplatesPopupOrCampfireSkipTheirSteps) {
    // Without templates the companion is owned and saved, but nothing is summoned and nothing freezes;
    // without the popup everything else happens.
    for (const bool templates : {false, true}) {
        SCOPED_TRACE(templates);
        Rescue r;
        RescueOptions o;
        o.templates = templates;
        // The popup is present exactly when the templates are not, so each round lacks one of the
        // two and shows that the other does not depend on it.
        o.popup = !templates;
        r.Start(o);
        r.DeliverAndOpen(r.block(0));
        EXPECT_TRUE(r.roster->Has("ice_001"));
        EXPECT_NE(r.Owned().find("ice_001"), std::string::npos);
        EXPECT_EQ(Companions(r).size(), templates ? 1u : 0u);
        r.PutFireOut();
        // Only a summoned companion can turn to ice. Without templates the roster owns one id but
        // has nobody to freeze.
        EXPECT_EQ(r.Ices().size(), templates ? 1u : 0u);
    }
    {
        Rescue r;
        Own(r, "{\"id\":\"a\",\"type\":0}");
        RescueOptions o;
        // With no campfire there is no fire that could be out, so the companion stays at work and
        // its campfire link stays empty.
        o.campfire = false;
        o.stations.clear();
        o.player = false;
        r.Start(o);
        r.RunFor(1.0f);
        ASSERT_EQ(Companions(r).size(), 1u);
        EXPECT_TRUE(Companions(r)[0]->gameObject().activeSelf());
        EXPECT_EQ(r.All<game::WoodcutterCompanion>()[0]->campfire.get(), nullptr);
    }
}

TEST(CompanionRoster, PausingWritesBothRecordsAndResumingWritesNothing) {
    Rescue r;
    r.Start();
    r.Step();
    r.Deliver(r.block(0));
    // Both keys are deleted first, so finding them again later proves a new write and not a
    // leftover of the delivery.
    r.world.store->DeleteKey(rescue_test::kFrozenKey);
    r.world.store->DeleteKey(kOwnedKey);
    r.scene->Pause(false);
    EXPECT_FALSE(r.world.store->HasKey(rescue_test::kFrozenKey));
    EXPECT_FALSE(r.world.store->HasKey(kOwnedKey));
    r.scene->Pause(true);
    EXPECT_NE(r.Frozen().find("\"state\":\"AtCampfire\""), std::string::npos);
    // An empty roster is written as an empty list; the record is not left out.
    EXPECT_EQ(r.Owned(), "{\"version\":1,\"list\":[]}");
    // Deleted once more, so that the last check covers the write made on quitting, apart from the
    // one made on pausing.
    r.world.store->DeleteKey(kOwnedKey);
    r.scene->Quit();
    EXPECT_TRUE(r.world.store->HasKey(kOwnedKey));
}

TEST(CompanionRoster, OpeningAnOwnedIdAgainChangesNothing) {
    Rescue r;
    r.Start();
    r.Step();
    r.DeliverAndOpen(r.block(0));
    ASSERT_EQ(r.Owned(), "{\"version\":1,\"list\":[{\"id\":\"ice_001\",\"type\":0}]}");
    // Closed first, so that a popup raised by the repeated gain would be noticed.
    r.popup->Hide();
    // The roster is called directly with the block, which skips delivery and opening. It has to
    // recognise the id itself and neither summon a second companion nor announce one.
    r.roster->Add(r.block(0));
    r.Step();
    EXPECT_EQ(Companions(r).size(), 1u);
    EXPECT_FALSE(r.popup->panel->activeSelf());
}

TEST(CompanionRoster, ASecondRosterOrPopupRemovesItself) {
    Rescue r;
    RescueOptions o;
    o.tune = [](eng::Scene& s) {
        s.CreateGameObject("SecondRoster").AddComponent<game::CompanionManager>();
        s.CreateGameObject("SecondPopup").AddComponent<game::CompanionPopupUI>();
    };
    r.Start(o);
    r.Step();
    // The instance pointers must still name the fixture's own roster and popup, so it is the
    // extras that gave way.
    EXPECT_EQ(game::CompanionManager::Instance, r.roster);
    EXPECT_EQ(game::CompanionPopupUI::Instance, r.popup);
    // Counted by object name, so the whole extra object has to be gone or switched off, and not
    // just its component.
    EXPECT_EQ(r.ActiveCount("SecondRoster"), 0);
    EXPECT_EQ(r.ActiveCount("SecondPopup"), 0);
}

}  // namespace
