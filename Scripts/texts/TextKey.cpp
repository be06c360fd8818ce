/*
 * Links text keys to their names in the tables, and stats and weapon types to their keys. The
 * lookups work by position: a key's number indexes kNames, and a stat's or weapon's number is
 * added to the first key of its group. Reordering an enumeration therefore means reordering its
 * counterpart too.
 */
#include "Scripts/texts/TextKey.h"

#include <iterator>

#include "Scripts/common/StatType.h"
#include "Scripts/common/WeaponType.h"

namespace game {
namespace {

// In the order of TextKey.
constexpr const char* kNames[] = {
    "guide.feed_fire",
    "guide.chop_for_fire",
    "guide.unload_bag",
    "guide.carry_ice",
    "guide.open_thawed_ice",
    "guide.pick_up_ice",
    "guide.pay_gems",
    "guide.buy_upgrade",
    "guide.visit_new_zone",
    "guide.chop_trees",
    "guide.hunt_monsters",
    "guide.shop_empty",
    "companion.title",
    "companion.description",
    "death.title",
    "death.revive",
    "stat.attack",
    "stat.hp",
    "stat.capacity",
    "stat.move_speed",
    "stat.regen",
    "stat.crit",
    "stat.attack_speed",
    "upgrade.rank",
    "upgrade.rank_up_title",
    "upgrade.rank_up_button",
    "equipment.title",
    "equipment.attack",
    "equipment.speed",
    "equipment.equip",
    "equipment.equipped",
    "equipment.locked",
    "equipment.free",
    "weapon.axe",
    "weapon.hammer",
    "weapon.battle_axe",
    "weapon.shotgun",
    "weapon.bazooka",
    "hud.bag",
    "hud.time",
    "hud.save_failing",
    "language.button",
    "web.no_webgl",
    "web.no_context",
};
// Compares the counts but not the order: two swapped names still compile, and each key then shows
// the other's text.
static_assert(std::size(kNames) == static_cast<std::size_t>(TextKey::Count), "one name per text key");

}  // namespace

// A value outside the keys, Count included, gives an empty name rather than a null pointer, so the
// result can be formatted or compared directly.
const char* TextKeyName(TextKey key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kTextKeyCount ? kNames[i] : "";
}

// The stats' and the weapons' names follow the order of their enumerations.
static_assert(static_cast<int>(TextKey::StatAttackSpeed) - static_cast<int>(TextKey::StatAttack) ==
              static_cast<int>(StatType::AttackSpeed));
// Fails when a weapon is added to only one of the enumerations before Bazooka. It compares just
// the last position, so two swapped weapons in between go unnoticed.
static_assert(static_cast<int>(TextKey::WeaponBazooka) - static_cast<int>(TextKey::WeaponAxe) ==
              static_cast<int>(WeaponType::Bazooka));

// Adds the stat's number to the first stat key: AttackSpeed is 6, and six keys after StatAttack
// stands StatAttackSpeed. A number outside the known stats gives StatAttack.
TextKey StatNameKey(StatType stat) {
    const int i = static_cast<int>(stat);
    return i >= 0 && i < static_cast<int>(std::size(kAllStatTypes))
               ? static_cast<TextKey>(static_cast<int>(TextKey::StatAttack) + i)
               : TextKey::StatAttack;
}

// Same scheme as StatNameKey: Bazooka is 4 and lands four keys after WeaponAxe, on WeaponBazooka.
// An unknown type gives WeaponAxe.
TextKey WeaponNameKey(WeaponType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(kAllWeaponTypes))
               ? static_cast<TextKey>(static_cast<int>(TextKey::WeaponAxe) + i)
               : TextKey::WeaponAxe;
}

}  // namespace game
