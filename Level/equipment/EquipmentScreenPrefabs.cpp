/*
 * Builds a modal equipment panel and the row template it lists, out of the shared widget helpers.
 * BuildSlot assembles one row and hands its parts to an EquipmentSlotUI; EquipmentSlotPrefab wraps
 * that recipe, and BuildEquipmentScreen gives the template to the EquipmentSelectionUI it puts on
 * the panel. Opening goes through a button listener that first has the selection open the panel
 * and then runs the layout over the content's children. The whole tree is wired before its root is
 * activated, with the panel still hidden.
 */
#include "Level/equipment/EquipmentScreenPrefabs.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Level/equipment/EquipmentListLayout.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/interface/EquipmentSelectionUI.h"
#include "Scripts/interface/EquipmentSlotUI.h"
#include "Scripts/weapons/WeaponManager.h"

namespace game {

using namespace widgets;

namespace {

const eng::Color kLocked{0x8C / 255.0f, 0x8F / 255.0f, 0x96 / 255.0f, 1.0f};
const eng::Color kEquipped{0x3E / 255.0f, 0x7A / 255.0f, 0x55 / 255.0f, 1.0f};
const eng::Color kEmptyStar{0x1D / 255.0f, 0x2B / 255.0f, 0x3A / 255.0f, 0.15f};

constexpr float kRowWidth = 620.0f;
constexpr float kRowHeight = 150.0f;
constexpr float kRowGap = 12.0f;
constexpr int kRowSlots = 5;  // the designed catalogue; a longer one runs past the card's foot
constexpr float kHeaderHeight = 130.0f;
// Five rows and the four gaps between them: 5 * 150 + 4 * 12 = 798 units. With the header and 40
// units to spare the card must be at least 968 high, or the assertion below stops the build.
constexpr float kListHeight = kRowSlots * kRowHeight + (kRowSlots - 1) * kRowGap;
static_assert(kHeaderHeight + kListHeight + 40.0f <= kCardHeight, "the designed list fits the card");
constexpr int kStarCount = 3;  // the catalogue rates weapons 1 to 3
constexpr float kStarSize = 34.0f;
constexpr float kStarStep = 42.0f;
const eng::Vector2 kStateBox{200.0f, 110.0f};

// A row of three stars; returns its root (the stars are its only children).
eng::Transform& Stars(eng::GameObject& row, const char* name, float y, eng::Color color) {
    // The width runs from the first star's left edge to the last one's right edge: 42 * 2 + 34 =
    // 118.
    eng::GameObject& root =
        Child(row, name, {0.0f, 0.5f}, {300.0f, y}, {kStarStep * (kStarCount - 1) + kStarSize, kStarSize});
    for (int i = 0; i < kStarCount; ++i) {
        const std::string starName = "Star" + std::to_string(i + 1);
        // Centres measured from the row's left edge fall at 17, 59 and 101, which leaves 8 units
        // between neighbouring stars.
        Icon(root, starName.c_str(), "star", {0.0f, 0.5f}, {kStarSize * 0.5f + kStarStep * i, 0.0f},
             kStarSize, color);
    }
    return root.transform();
}

// Caption, faint empty stars, and the filled stars over them; returns the filled stars' root.
eng::Transform& StarLine(eng::GameObject& row, TextKey caption, const char* name, float y) {
    Label(Child(row, "Caption", {0.0f, 0.5f}, {186.0f, y}, {64.0f, 36.0f}), caption, 24.0f, kInk,
          eng::TextAnchor::MiddleLeft);
    // The faint set is created first, so the filled one, a later sibling at the same spot, draws
    // on top. Only the filled root goes back to the caller, so the slot is never handed the faint
    // stars.
    Stars(row, (std::string(name) + "Back").c_str(), y, kEmptyStar);
    return Stars(row, name, y, kAccent);
}

void BuildSlot(eng::GameObject& root) {
    // Only the size lasts once the row sits in the list: EquipmentListLayout reads it back from
    // sizeDelta and replaces the position.
    eng::RectTransform::Of(root).Place({0.5f, 1.0f}, {0.0f, -kRowHeight * 0.5f}, {kRowWidth, kRowHeight});
    Panel(root, 18.0f, kRowBack);

    eng::GameObject& iconBack = Child(root, "IconBack", {0.0f, 0.5f}, {80.0f, 0.0f}, {116.0f, 116.0f});
    Shape(iconBack, eng::Sprite::MakeCircle(), eng::Color::white());
    eng::Image& icon = Shape(Child(iconBack, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {92.0f, 92.0f}), {}, kInk);
    eng::Text& name = Label(Child(root, "Name", {0.0f, 0.5f}, {280.0f, 38.0f}, {260.0f, 48.0f}), "", 34.0f,
                            kInk, eng::TextAnchor::MiddleLeft);
    eng::Transform& attackStars = StarLine(root, TextKey::EquipmentAttack, "AttackStars", -10.0f);
    eng::Transform& speedStars = StarLine(root, TextKey::EquipmentSpeed, "SpeedStars", -52.0f);

    // The four states share the right-hand box; the row shows one at a time.
    const eng::Vector2 boxAnchor{1.0f, 0.5f};
    // The anchor is the row's right edge, so a centre at -120 puts the 200-wide box between 220
    // and 20 units in from it.
    const eng::Vector2 boxCentre{-20.0f - kStateBox.x * 0.5f, 0.0f};

    eng::GameObject& locked = Child(root, "Locked", boxAnchor, boxCentre, kStateBox);
    Panel(locked, 20.0f, kLocked);
    Icon(locked, "LockIcon", "lock", {0.5f, 0.5f}, {0.0f, 20.0f}, 44.0f, eng::Color::white());
    eng::Text& lockedText = Label(Child(locked, "Level", {0.5f, 0.5f}, {0.0f, -28.0f}, {180.0f, 40.0f}),
                                  "Lv 0", 30.0f, eng::Color::white());

    // The price rides on the buy button; white or red reads on its dark face.
    eng::GameObject& purchase = Child(root, "Purchase", boxAnchor, boxCentre, kStateBox);
    eng::Button& buy = ButtonAt(purchase, "PurchaseButton", {0.5f, 0.5f}, {0.0f, 0.0f}, kStateBox, kInk);
    eng::Image& costIcon =
        Icon(buy.gameObject(), "CostIcon", "meat", {0.0f, 0.5f}, {44.0f, 0.0f}, 48.0f, eng::Color::white());
    eng::Text& costText =
        Label(Child(buy.gameObject(), "CostText", {0.0f, 0.5f}, {132.0f, 0.0f}, {116.0f, 60.0f}), "0", 36.0f,
              eng::Color::white(), eng::TextAnchor::MiddleLeft);

    eng::GameObject& equip = Child(root, "Equip", boxAnchor, boxCentre, kStateBox);
    eng::Button& equipButton = ButtonAt(equip, "EquipButton", {0.5f, 0.5f}, {0.0f, 0.0f}, kStateBox, kAccent);
    Label(Child(equipButton.gameObject(), "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 80.0f}),
          TextKey::EquipmentEquip, 40.0f, eng::Color::white());

    eng::GameObject& equipped = Child(root, "Equipped", boxAnchor, boxCentre, kStateBox);
    Panel(equipped, 20.0f, kEquipped);
    Label(Child(equipped, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 80.0f}), TextKey::EquipmentEquipped,
          38.0f, eng::Color::white());

    // Without this a new row would show all four states stacked on the same spot until one is
    // chosen.
    for (eng::GameObject* state : {&locked, &purchase, &equip, &equipped})
        state->SetActive(false);

    EquipmentSlotUI& slot = root.AddComponent<EquipmentSlotUI>();
    slot.iconImage = icon;
    slot.nameText = name;
    slot.attackStarsRoot = attackStars;
    slot.speedStarsRoot = speedStars;
    slot.lockedObject = locked;
    slot.lockedText = lockedText;
    slot.purchaseObject = purchase;
    slot.costIcon = costIcon;
    slot.costText = costText;
    slot.purchaseButton = buy;
    slot.equipObject = equip;
    slot.equipButton = equipButton;
    slot.equippedObject = equipped;
    slot.meatSprite = eng::Sprite::MakeIcon("meat");
    slot.gemSprite = eng::Sprite::MakeIcon("gem");
}

}  // namespace

const eng::Prefab& EquipmentSlotPrefab() {
    // Made on the first call and kept for the rest of the program, so the pointer stored in
    // slotPrefab stays valid from one scene to the next.
    static const eng::Prefab prefab("EquipmentSlot", BuildSlot);
    return prefab;
}

EquipmentScreen BuildEquipmentScreen(eng::Scene& scene, eng::Button* openButton, WeaponManager* weapons) {
    EquipmentScreen screen;
    if (!weapons) weapons = scene.FindObjectOfType<WeaponManager>();

    screen.canvas = &InactiveOverlay(scene, "EquipmentScreen", kEquipmentScreenSortingOrder);
    eng::GameObject& root = screen.canvas->gameObject();
    const ModalCard modal = Modal(root);
    eng::GameObject& panel = modal.panel;
    eng::GameObject& card = modal.card;
    screen.panel = &panel;
    Label(Child(card, "Title", {0.5f, 1.0f}, {0.0f, -64.0f}, {400.0f, 64.0f}), TextKey::EquipmentTitle, 48.0f,
          kInk);

    // The centre is at -130 - 399 = -529, so the content starts right under the header and ends
    // 928 below the card's top.
    eng::GameObject& content = Child(card, "Content", {0.5f, 1.0f},
                                     {0.0f, -kHeaderHeight - kListHeight * 0.5f}, {kRowWidth, kListHeight});
    screen.layout = &content.AddComponent<EquipmentListLayout>();
    screen.layout->spacing = kRowGap;
    screen.contentRoot = &content.transform();

    eng::Button& close = CloseButton(card);
    screen.closeButton = &close;

    EquipmentSelectionUI& selection = panel.AddComponent<EquipmentSelectionUI>();
    selection.weaponManager = weapons;
    selection.slotPrefab = &EquipmentSlotPrefab();
    selection.contentRoot = content.transform();
    screen.selection = &selection;

    // The rows are laid out in the same call that builds them, so the first frame already shows
    // them in place.
    eng::Ref<EquipmentSelectionUI> selectionRef = selection;
    // Both refs are captured by value and tested on each click, because openButton belongs to the
    // caller and can outlive the screen.
    eng::Ref<EquipmentListLayout> layoutRef = *screen.layout;
    if (openButton) {
        openButton->onClick.AddListener([selectionRef, layoutRef] {
            // The order matters: the first opening creates the rows, and Apply can only place
            // children that already exist.
            if (selectionRef) selectionRef->OpenPanel();
            if (layoutRef) layoutRef->Apply();
        });
    }
    // The close button and a tap beside the card close it.
    for (eng::Button* closer : {&close, &modal.outside})
        closer->onClick.AddListener([selectionRef] {
            if (selectionRef) selectionRef->ClosePanel();
        });

    // The panel goes inactive before the root comes up, so activating the root does not flash the
    // dimmed panel and its card. Activating last also lets the components wake with their
    // references already set.
    panel.SetActive(false);
    root.SetActive(true);
    return screen;
}

}  // namespace game
