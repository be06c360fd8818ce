// The fuel gauge: banked wood against one minute's burn, as a bar, a number and warning colours, and the
// remaining price of the purchase while the deposit zone shows.
#include <gtest/gtest.h>

#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Scripts/campfire/CampfireUI.h"
#include "Tests/Scripts/Campfire/CampFixture.h"

using campfire_test::Camp;
using campfire_test::CampOptions;
using campfire_test::kStateKey;

namespace {

struct Gauge {
    Camp camp;
    game::CampfireUI* ui = nullptr;
    eng::Slider* bar = nullptr;
    eng::Text* number = nullptr;
    eng::Image* fill = nullptr;
    eng::GameObject* panel = nullptr;
    eng::Text* price = nullptr;

    // gaugeFirst: the gauge is created, and starts, before the campfire.
    explicit Gauge(bool locked, bool withPlayer = false, const char* record = nullptr,
                   bool gaugeFirst = false) {
        if (record) camp.world.store->SetString(kStateKey, record);
        CampOptions options;
        options.withPlayer = withPlayer;
        if (gaugeFirst) options.beforeSite = [this](eng::Scene& s) { Create(s); };
        options.tune = [this, locked](eng::Scene& s, game::CampfireSite& site) {
            site.campfire->startUnlockedNoGem = !locked;
            if (!ui) Create(s);
            ui->campfire = site.campfire;
        };
        camp.Start(options);
    }

    void Create(eng::Scene& s) {
        eng::GameObject& hud = s.CreateGameObject("FuelGauge");
        bar = &s.CreateGameObject("Bar", &hud.transform()).AddComponent<eng::Slider>();
        number = &s.CreateGameObject("Number", &hud.transform()).AddComponent<eng::Text>();
        fill = &s.CreateGameObject("Fill", &hud.transform()).AddComponent<eng::Image>();
        panel = &s.CreateGameObject("PricePanel", &hud.transform());
        price = &s.CreateGameObject("Price", &panel->transform()).AddComponent<eng::Text>();
        ui = &hud.AddComponent<game::CampfireUI>();
        ui->fuelSlider = bar;
        ui->fuelText = number;
        ui->fillImage = fill;
        ui->upgradeZoneUI = panel;
        ui->upgradeGemText = price;
    }
};

TEST(CampfireGauge, ShowsTheBarTheNumberAndTheColoursOfTheFuel) {
    const eng::Color white{1, 1, 1, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        int banked;
        bool locked;
        const char* text;
        float bar;
        bool normal;
    };
    // 3 per minute at level 1: the bar's top is 9.
    const Case cases[] = {
        {5, false, "5", 5, true},     // burning with more than a minute's wood
        {3, false, "3/3", 3, false},  // burning on its last minute
        {10, true, "10/3", 9, true},  // out (locked) with plenty: full bar, normal colours
        {40, false, "40", 9, true},   // the bar stays full
        {0, false, "0/3", 0, false},  // out and empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banked);
        Gauge g(c.locked);
        g.camp.inventory->TryAdd(game::ResourceType::Wood, c.banked);
        g.camp.Step(2);
        EXPECT_EQ(g.camp.fire().IsBurning(), !c.locked && c.banked >= 3);
        EXPECT_EQ(g.number->text, c.text);
        EXPECT_FLOAT_EQ(g.bar->maxValue(), 9.0f);
        EXPECT_FLOAT_EQ(g.bar->value(), c.bar);
        EXPECT_EQ(g.number->color, c.normal ? white : red);
        EXPECT_EQ(g.fill->color, c.normal ? green : red);
    }
}

TEST(CampfireGauge, ThePricePanelFollowsTheDepositZoneAndCountsDown) {
    Gauge g(false, true);
    g.camp.Step();
    EXPECT_FALSE(g.panel->activeSelf());
    g.camp.inventory->TryAdd(game::ResourceType::Gem, 7);
    g.camp.progression->playerLevel = 4;
    g.camp.Step();
    EXPECT_TRUE(g.panel->activeSelf());
    EXPECT_EQ(g.price->text, "10");
    g.camp.MovePlayer(g.camp.DepositSpot());
    g.camp.RunFor(1.0f);
    EXPECT_EQ(g.camp.site.deposit->depositedGems, 7);
    EXPECT_EQ(g.price->text, "3");
    // The zone being hidden hides the panel.
    g.camp.fire().HideUpgradeZone();
    EXPECT_FALSE(g.panel->activeSelf());
}

TEST(CampfireGauge, AGaugeThatStartsBeforeTheCampfireHidesThePricePanelWithTheZone) {
    Gauge g(false, true, nullptr, true);
    g.camp.Step();
    EXPECT_FALSE(g.camp.fire().IsUpgradeZoneActive());
    EXPECT_FALSE(g.panel->activeSelf());
}

TEST(CampfireGauge, ARelaunchShowsThePriceLeftAfterTheSavedDeposit) {
    Gauge g(true, false,
            "{\"version\":1,\"currentLevel\":1,\"level1ActivatedOnce\":false,"
            "\"pendingTargetLevel\":1,\"pendingDeposited\":6}");
    // The activation zone is up before the first frame, with the six gems already paid.
    EXPECT_TRUE(g.panel->activeSelf());
    EXPECT_EQ(g.price->text, "4");
    EXPECT_EQ(g.camp.toggles, std::vector<std::string>{"on 1 10"});
}

TEST(CampfireGauge, MissingPartsSkipTheirOwnStep) {
    Gauge g(false);
    g.ui->fillImage = nullptr;
    g.ui->upgradeZoneUI = nullptr;
    g.camp.inventory->TryAdd(game::ResourceType::Wood, 5);
    g.camp.Step(2);
    EXPECT_EQ(g.number->text, "5");
    g.ui->campfire = nullptr;
    g.camp.inventory->TryAdd(game::ResourceType::Wood, 5);
    g.camp.Step();
    EXPECT_EQ(g.number->text, "5");  // no campfire: the gauge stands still
}

}  // namespace
