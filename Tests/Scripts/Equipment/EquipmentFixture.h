#pragma once
// A camp with the equipment screen: the weapon manager over a catalogue, the progression at a chosen
// level, the bank, the sound manager over a recording device, an optional player, the HUD, and the
// screen opened by the HUD's equipment button (test::ScreenCamp holds the part every screen shares).
// Each partner can be left out to see the screen skip what needs it.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Level/equipment/EquipmentScreenPrefabs.h"
#include "Level/interface/InterfacePrefabs.h"
#include "Scripts/interface/EquipmentSelectionUI.h"
#include "Scripts/interface/EquipmentSlotUI.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/weapons/WeaponCatalogue.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Tests/Support/GameScreenCamp.h"

namespace equipment_test {

// Designed catalogue: Axe (free, always open), Hammer (Lv 3, 30 meat), BattleAxe (Lv 6, 120 meat),
// Shotgun (Lv 10, 25 gems), Bazooka (Lv 15, 60 gems).
enum Row { kAxe, kHammer, kBattleAxe, kShotgun, kBazooka };

struct Options {
    int level = 5;  // stored before the progression restores it
    bool withGameManager = true;
    bool withInventory = true;
    bool withAudio = true;
    bool withWeapons = true;
    bool withPlayer = false;
    std::vector<game::WeaponDataPtr> catalogue = game::DefaultWeaponCatalogue();
};

// A catalogue weapon with a changed level requirement and price (assets are read-only, so a copy).
inline game::WeaponDataPtr Priced(const game::WeaponDataPtr& w, int level, game::ResourceType resource,
                                  int amount) {
    auto copy = std::make_shared<game::WeaponData>(*w);
    copy->requiredLevel = level;
    copy->costResource = resource;
    copy->costAmount = amount;
    return copy;
}

struct Camp : test::ScreenCamp {
    game::WeaponManager* weapons = nullptr;
    game::PlayerController* player = nullptr;
    game::EquipmentScreen screen;

    explicit Camp(const Options& options = {}) {
        world.store->SetInt(game::GameManager::K_PlayerLevel, options.level);
        Build([&](eng::Scene& s) {
            if (options.withGameManager)
                gm = &s.CreateGameObject("GameManager").AddComponent<game::GameManager>();
            if (options.withInventory)
                inventory = &s.CreateGameObject("PlayerInventory").AddComponent<game::PlayerInventory>();
            if (options.withAudio) AddAudio(s);
            if (options.withPlayer) {
                eng::GameObject& go = s.CreateGameObject("Player");
                go.tag = "Player";
                player = &go.AddComponent<game::PlayerController>();
            }
            if (options.withWeapons) {
                weapons = &s.CreateGameObject("WeaponManager").AddComponent<game::WeaponManager>();
                weapons->weaponDataList = options.catalogue;
            }
            hud = game::BuildHud(s);
            screen = game::BuildEquipmentScreen(s, hud.equipmentButton);
        });
    }

    void Open() { Tap(*hud.equipmentButton); }
    bool IsOpen() const { return screen.panel->activeInHierarchy(); }

    game::EquipmentSlotUI& Slot(int row) {
        return *screen.selection->slots.at(static_cast<std::size_t>(row));
    }
    void Buy(int row) { Tap(*Slot(row).purchaseButton); }
    void EquipRow(int row) { Tap(*Slot(row).equipButton); }
};

// Which of the four states a row shows: "locked", "purchase", "equip", "equipped", "none", or
// "several" when more than one shows.
inline std::string State(const game::EquipmentSlotUI& slot) {
    std::string shown = "none";
    int count = 0;
    const std::pair<const eng::Ref<eng::GameObject>*, const char*> states[] = {
        {&slot.lockedObject, "locked"},
        {&slot.purchaseObject, "purchase"},
        {&slot.equipObject, "equip"},
        {&slot.equippedObject, "equipped"},
    };
    for (const auto& [object, name] : states) {
        if (*object && (*object)->activeInHierarchy()) {
            shown = name;
            ++count;
        }
    }
    return count > 1 ? "several" : shown;
}

// Shown children of a stars root.
inline int StarsShown(const eng::Transform& root) {
    int shown = 0;
    for (const eng::Transform* star : root.children())
        if (star->gameObject().activeSelf()) ++shown;
    return shown;
}

}  // namespace equipment_test
