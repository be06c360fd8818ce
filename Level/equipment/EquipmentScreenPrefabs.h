#pragma once
// The equipment screen's widgets: a dimmed full-screen panel over the HUD with a white card holding
// the title, a close button and one row per catalogue weapon. A row (EquipmentSlotPrefab) shows the
// weapon's icon and name, three attack and three speed stars over faint empty ones, and on the right
// one of: a lock with "Lv n", a buy button carrying the price, an equip button ("장착"), or the
// equipped badge ("장착됨"). BuildEquipmentScreen puts it into a scene with every reference set; the
// level and the tests use it.
namespace eng {
class Button;
class Canvas;
class GameObject;
class Prefab;
class Scene;
class Transform;
}  // namespace eng

namespace game {

class EquipmentListLayout;
class EquipmentSelectionUI;
class WeaponManager;

// Root "EquipmentSlot" (620 x 150, an EquipmentSlotUI with every field set, meat and gem price
// sprites included) whose stars roots hold three stars each.
const eng::Prefab& EquipmentSlotPrefab();

struct EquipmentScreen {
    eng::Canvas* canvas = nullptr;  // "EquipmentScreen", its own overlay canvas above the HUD
    // On the panel object: OpenPanel shows the panel, ClosePanel hides it. Rows are built on the
    // first opening, under contentRoot.
    EquipmentSelectionUI* selection = nullptr;
    eng::GameObject* panel = nullptr;  // hidden at start
    eng::Transform* contentRoot = nullptr;
    EquipmentListLayout* layout = nullptr;
    eng::Button* closeButton = nullptr;
};

// Sorting order of the screen's canvas: above the HUD (0) and the upgrade screen (10).
inline constexpr int kEquipmentScreenSortingOrder = 11;

// Builds the screen under a new overlay canvas; openButton (the HUD's equipment button, may be null)
// opens it. weapons is the manager whose catalogue is listed; when null, the manager found in the
// scene at build time (created but not yet woken is fine). Safe inside Scene::Load and outside it.
EquipmentScreen BuildEquipmentScreen(eng::Scene& scene, eng::Button* openButton = nullptr,
                                     WeaponManager* weapons = nullptr);

}  // namespace game
