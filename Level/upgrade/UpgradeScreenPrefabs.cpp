/*
 * Builds the upgrade screen as a tree of widgets and connects it to the UpgradePopup that drives
 * it. BuildUpgradeScreen lays out the header, the stat rows and the rank-up section on a modal
 * card, then copies references to the changing parts into the popup and returns the main ones in
 * an UpgradeScreen. Row makes one stat line with its StatUpgradeItem, and IconAmount the
 * icon-and-number pairs used for prices and stocks. The root stays inactive while all this happens
 * and is switched on last, when the references are in place.
 */
#include "Level/upgrade/UpgradeScreenPrefabs.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/common/StatType.h"
#include "Scripts/interface/StatUpgradeItem.h"
#include "Scripts/interface/UpgradePopup.h"
#include "Scripts/texts/GameTexts.h"

namespace game {

using namespace widgets;

namespace {

// Rows are 104 high with a gap of 8, so their centres lie 112 apart: -330, -442 and so on to -1002
// for the seventh. The card has to reach below -1054, the lower edge of that last row.
constexpr float kRowWidth = 620.0f;
constexpr float kRowHeight = 104.0f;
constexpr float kRowGap = 8.0f;
constexpr float kRowsTop = -330.0f;  // from the card's top edge to the first row's centre
constexpr int kStarCount = 5;

// A row's place on the card comes from its position in the table below, while its place in
// UpgradeScreen::rows comes from the stat's enum value.
struct RowDesign {
    StatType stat;
    const char* icon;
};
// Rows top to bottom; the stats a fresh rank offers come first so the early screen has no gaps.
const RowDesign kRowDesigns[] = {
    {StatType::Attack, "attack"},     {StatType::HP, "hp"},
    {StatType::Capacity, "capacity"}, {StatType::AttackSpeed, "attack_speed"},
    {StatType::MoveSpeed, "move"},    {StatType::Regen, "regen"},
    {StatType::Crit, "crit"},
};

// An icon with a number beside it, e.g. the meat price; returns the number.
eng::Text& IconAmount(eng::GameObject& parent, const char* icon, eng::Color iconColor, float size,
                      eng::Color textColor) {
    // The parent must already have its size, as the number gets the width left beside the icon.
    // With a 180 wide box and size 40, the icon covers 4 to 44 and the number runs from 52 to 180,
    // centred at 116. A box no wider than size + 12 leaves no room for it.
    const eng::Vector2 box = eng::RectTransform::Of(parent).sizeDelta;
    Icon(parent, "Icon", icon, {0.0f, 0.5f}, {size * 0.5f + 4.0f, 0.0f}, size, iconColor);
    return Label(Child(parent, "Amount", {0.0f, 0.5f}, {size + 12.0f + (box.x - size - 12.0f) * 0.5f, 0.0f},
                       {box.x - size - 12.0f, box.y}),
                 "0", size * 0.9f, textColor, eng::TextAnchor::MiddleLeft);
}

// Builds the widgets first and the StatUpgradeItem last, so that the item can be given references
// to finished parts. The parameter y is the row's centre measured from the card's top edge, hence
// negative.
StatUpgradeItem& Row(eng::GameObject& card, const RowDesign& design, float y) {
    eng::GameObject& go =
        Child(card, StatTypeName(design.stat), {0.5f, 1.0f}, {0.0f, y}, {kRowWidth, kRowHeight});
    Panel(go, 18.0f, kRowBack);

    eng::GameObject& iconObject = Child(go, "StatIcon", {0.0f, 0.5f}, {56.0f, 0.0f}, {72.0f, 72.0f});
    // The image is made without a sprite; the item receives the icon separately as statIconSprite.
    eng::Image& icon = Shape(iconObject, {}, kInk);
    // Name and value share the left column from 120 to 320, one above the other. The stage text
    // follows up to 400, and the button starts at 420 in the 620 wide row, so a wider text column
    // would run into its neighbour.
    eng::Text& name =
        Label(Child(go, "Name", {0.0f, 0.5f}, {220.0f, 22.0f}, {200.0f, 44.0f}),
              GameTexts::Get(StatNameKey(design.stat)), 32.0f, kInk, eng::TextAnchor::MiddleLeft);
    eng::Text& value = Label(Child(go, "Value", {0.0f, 0.5f}, {220.0f, -24.0f}, {200.0f, 40.0f}), "+0", 30.0f,
                             kAccent, eng::TextAnchor::MiddleLeft);
    eng::Text& stage =
        Label(Child(go, "Stage", {0.0f, 0.5f}, {360.0f, 0.0f}, {80.0f, 44.0f}), "0/0", 28.0f, kInk);

    // The price rides on the buy button; white or red reads on its dark face.
    eng::Button& buy = ButtonAt(go, "UpgradeButton", {1.0f, 0.5f}, {-104.0f, 0.0f}, {192.0f, 92.0f}, kInk);
    eng::GameObject& cost = Child(buy.gameObject(), "Cost", {0.5f, 0.5f}, {0.0f, 0.0f}, {172.0f, 84.0f});
    // Meat hangs from the top edge and gem stands on the bottom edge of the 84 high box, each 40
    // high with 2 between them. They have separate roots, so either price can be hidden without
    // touching the other.
    eng::GameObject& meatRoot = Child(cost, "Meat", {0.5f, 1.0f}, {0.0f, -21.0f}, {172.0f, 40.0f});
    eng::Text& meatPrice = IconAmount(meatRoot, "meat", kMeat, 34.0f, eng::Color::white());
    eng::GameObject& gemRoot = Child(cost, "Gem", {0.5f, 0.0f}, {0.0f, 21.0f}, {172.0f, 40.0f});
    eng::Text& gemPrice = IconAmount(gemRoot, "gem", kGem, 34.0f, eng::Color::white());
    eng::GameObject& dot = RedDot(buy.gameObject(), 10.0f);

    // The item holds references only; the widgets belong to the row's object tree. The texts set
    // above, such as "+0" and "0/0", are just what stands there until something writes through
    // these references.
    StatUpgradeItem& item = go.AddComponent<StatUpgradeItem>();
    item.statType = design.stat;
    // The row writes its title in the shown language.
    item.displayName = GameTexts::Get(StatNameKey(design.stat));
    item.displayNameKey = StatNameKey(design.stat);
    item.statIcon = icon;
    item.statIconSprite = eng::Sprite::MakeIcon(design.icon);
    item.statNameText = name;
    item.valueText = value;
    item.stageText = stage;
    item.costRoot = cost;
    item.meatCostRoot = meatRoot;
    item.meatCostText = meatPrice;
    item.gemCostRoot = gemRoot;
    item.gemCostText = gemPrice;
    item.upgradeButton = buy;
    item.redDot = dot;
    return item;
}

}  // namespace

UpgradeScreen BuildUpgradeScreen(eng::Scene& scene, eng::Button* openButton) {
    UpgradeScreen screen;
    // The canvas is created inactive, so that components added below do not start with half of
    // their references unset.
    screen.canvas = &InactiveOverlay(scene, "UpgradeScreen", kUpgradeScreenSortingOrder);
    eng::GameObject& root = screen.canvas->gameObject();
    const ModalCard modal = Modal(root);
    eng::GameObject& panel = modal.panel;
    eng::GameObject& card = modal.card;
    screen.panel = &panel;

    // Header: rank and stars on the left, banked meat and gems and the close button on the right, the
    // bonus under them.
    eng::Text& rankText = Label(Child(card, "RankText", {0.0f, 1.0f}, {150.0f, -64.0f}, {240.0f, 64.0f}),
                                "RANK 1", 48.0f, kInk, eng::TextAnchor::MiddleLeft);
    eng::GameObject& stars = Child(card, "Stars", {0.0f, 1.0f}, {170.0f, -124.0f}, {280.0f, 48.0f});
    std::vector<eng::Ref<eng::Image>> starImages;
    // Star centres lie 56 apart, from 24 to 248, so the fifth ends at 272 inside the 280 wide
    // strip; a sixth would not fit. The images are stored from left to right, so index 0 is the
    // leftmost star.
    for (int i = 0; i < kStarCount; ++i) {
        const std::string starName = "Star" + std::to_string(i + 1);
        starImages.emplace_back(
            Icon(stars, starName.c_str(), "star", {0.0f, 0.5f}, {24.0f + 56.0f * i, 0.0f}, 48.0f, kAccent));
    }
    // The two stock boxes end 126 short of the card's right edge, which keeps that corner free for
    // the close button.
    eng::GameObject& meatOwn = Child(card, "MeatOwn", {1.0f, 1.0f}, {-216.0f, -56.0f}, {180.0f, 48.0f});
    eng::Text& meatOwnText = IconAmount(meatOwn, "meat", kMeat, 40.0f, kInk);
    eng::GameObject& gemOwn = Child(card, "GemOwn", {1.0f, 1.0f}, {-216.0f, -110.0f}, {180.0f, 48.0f});
    eng::Text& gemOwnText = IconAmount(gemOwn, "gem", kGem, 40.0f, kInk);

    eng::GameObject& bonus = Child(card, "RankBonus", {0.5f, 1.0f}, {0.0f, -200.0f}, {kRowWidth, 64.0f});
    // Captions are fixed text and are not kept; of this strip the popup gets only the two
    // percentage texts.
    Panel(bonus, 18.0f, kRowBack);
    Label(Child(bonus, "AtkCaption", {0.0f, 0.5f}, {90.0f, 0.0f}, {150.0f, 48.0f}), TextKey::StatAttack,
          30.0f, kInk);
    eng::Text& atkBonus = Label(Child(bonus, "AtkBonus", {0.0f, 0.5f}, {220.0f, 0.0f}, {110.0f, 48.0f}),
                                "+0%", 32.0f, kAccent, eng::TextAnchor::MiddleLeft);
    Label(Child(bonus, "HpCaption", {0.5f, 0.5f}, {60.0f, 0.0f}, {150.0f, 48.0f}), TextKey::StatHp, 30.0f,
          kInk);
    eng::Text& hpBonus = Label(Child(bonus, "HpBonus", {0.5f, 0.5f}, {180.0f, 0.0f}, {110.0f, 48.0f}), "+0%",
                               32.0f, kAccent, eng::TextAnchor::MiddleLeft);

    // Seven fixed row slots; rows of stats not yet offered leave their slot empty.
    for (std::size_t i = 0; i < std::size(kRowDesigns); ++i) {
        // Row 0 is centred at -330, so its top edge at -278 stays clear of the bonus strip, which
        // ends at -232. Row 3 lands at -330 - 3 * 112 = -666.
        const float y = kRowsTop - static_cast<float>(i) * (kRowHeight + kRowGap);
        StatUpgradeItem& row = Row(card, kRowDesigns[i], y);
        // Storing by stat keeps later lookups independent of the display order. AttackSpeed, shown
        // fourth, is still found under its own enum value, so the table can be reordered without
        // touching the popup wiring.
        screen.rows[static_cast<std::size_t>(kRowDesigns[i].stat)] = &row;
    }

    // The rank-up section takes the rows' place once they are all maxed.
    eng::GameObject& section =
        Child(card, "RankUpSection", {0.5f, 1.0f}, {0.0f, -560.0f}, {kRowWidth, 420.0f});
    // Centred at -560 and 420 high, the section covers -350 to -770 and so overlaps the first five
    // rows. Rows and section must therefore not be shown together.
    Panel(section, 24.0f, kRowBack);
    Label(Child(section, "Title", {0.5f, 1.0f}, {0.0f, -60.0f}, {560.0f, 64.0f}), TextKey::UpgradeRankUpTitle,
          48.0f, kInk);
    eng::GameObject& rankMeat = Child(section, "MeatCost", {0.5f, 0.5f}, {0.0f, 40.0f}, {220.0f, 52.0f});
    eng::Text& rankMeatText = IconAmount(rankMeat, "meat", kMeat, 44.0f, kInk);
    eng::GameObject& rankGem = Child(section, "GemCost", {0.5f, 0.5f}, {0.0f, -24.0f}, {220.0f, 52.0f});
    eng::Text& rankGemText = IconAmount(rankGem, "gem", kGem, 44.0f, kInk);
    eng::Button& rankUp =
        ButtonAt(section, "RankUpButton", {0.5f, 0.0f}, {0.0f, 80.0f}, {320.0f, 100.0f}, kAccent);
    Label(Child(rankUp.gameObject(), "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 80.0f}),
          TextKey::UpgradeRankUpButton, 44.0f, eng::Color::white());
    eng::GameObject& rankDot = RedDot(rankUp.gameObject(), 10.0f);
    // It starts hidden, because the rows come first; the popup holds a reference with which to
    // bring it up.
    section.SetActive(false);
    screen.rankUpSection = &section;
    screen.rankUpButton = &rankUp;

    eng::Button& close = CloseButton(card);
    screen.closeButton = &close;

    UpgradePopup& popup = root.AddComponent<UpgradePopup>();
    // The button may lie outside this screen; the pointer is passed on as it came and is not
    // dereferenced here.
    popup.openButton = openButton;
    popup.panel = panel;
    popup.closeButton = close;
    popup.rankText = rankText;
    // The vector is moved, so starImages must not be used after this line.
    popup.rankStars = std::move(starImages);
    popup.rankBonusAtkText = atkBonus;
    popup.rankBonusHpText = hpBonus;
    // These seven lookups need the loop above to have run and kRowDesigns to name each of these
    // stats. A stat dropped from the table would leave its popup field without a row, and a new
    // one needs a table entry as well as a line here.
    popup.attackItem = screen.rows[static_cast<std::size_t>(StatType::Attack)];
    popup.hpItem = screen.rows[static_cast<std::size_t>(StatType::HP)];
    popup.capacityItem = screen.rows[static_cast<std::size_t>(StatType::Capacity)];
    popup.moveItem = screen.rows[static_cast<std::size_t>(StatType::MoveSpeed)];
    popup.regenItem = screen.rows[static_cast<std::size_t>(StatType::Regen)];
    popup.critItem = screen.rows[static_cast<std::size_t>(StatType::Crit)];
    popup.attackSpeedItem = screen.rows[static_cast<std::size_t>(StatType::AttackSpeed)];
    popup.rankUpSection = section;
    popup.rankUpCostMeatText = rankMeatText;
    popup.rankUpCostGemText = rankGemText;
    popup.rankUpButton = rankUp;
    popup.rankUpRedDot = rankDot;
    popup.meatOwnText = meatOwnText;
    popup.gemOwnText = gemOwnText;
    screen.popup = &popup;
    // A tap beside the card closes it like the close button.
    eng::Ref<UpgradePopup> popupRef = popup;
    // The listener outlives this function, so it captures the reference by value. The check turns
    // a tap into a no-op once the popup is gone.
    modal.outside.onClick.AddListener([popupRef] {
        if (popupRef) popupRef->Show(false);
    });

    // This has to remain the last step of the build: from here on the popup and the rows can run,
    // and they find their references set.
    root.SetActive(true);
    return screen;
}

}  // namespace game
