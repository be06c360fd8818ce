/*
 * Builds the default weapon list from a constant table. Each row becomes a new WeaponData, in row
 * order, with its numbers copied and its icon, object and effect names derived from the type's
 * name. Every call creates its own objects, so changing an entry of one list does not affect a
 * list from another call.
 */
#include "Scripts/weapons/WeaponCatalogue.h"

#include <string>

namespace game {

namespace {

// The rows below fill these fields by position. Six floats stand side by side, so reordering
// fields or columns on one side only still compiles and mixes up the values, such as a range with
// a knockback.
struct Row {
    WeaponType type;
    const char* name;
    float damage, attackRange, detectionRange, knockbackToMonster, knockbackToPlayer, animSpeed;
    int attackStars, speedStars, requiredLevel;
    ResourceType costResource;
    int costAmount;
};

// Damage multiplies the player's attack. Meat prices sit beside a few stat stages; gem prices beside a
// rank-up, so the guns are a real goal for the middle of the game.
constexpr Row kRows[] = {
    {WeaponType::Axe, "도끼", 1.0f, 2.0f, 3.0f, 3.0f, 0.0f, 1.0f, 1, 2, 0, ResourceType::None, 0},
    {WeaponType::Hammer, "망치", 1.3f, 2.3f, 3.3f, 5.0f, 0.0f, 0.9f, 2, 1, 3, ResourceType::Meat, 30},
    {WeaponType::BattleAxe, "전투 도끼", 1.7f, 2.6f, 3.6f, 6.0f, 0.0f, 1.0f, 2, 2, 6, ResourceType::Meat,
     120},
    {WeaponType::Shotgun, "산탄총", 2.2f, 3.0f, 5.5f, 7.0f, 0.3f, 1.2f, 3, 2, 10, ResourceType::Gem, 25},
    {WeaponType::Bazooka, "바주카", 3.0f, 3.5f, 7.0f, 10.0f, 0.8f, 1.1f, 3, 3, 15, ResourceType::Gem, 60},
};

}  // namespace

std::vector<WeaponDataPtr> DefaultWeaponCatalogue() {
    std::vector<WeaponDataPtr> list;
    list.reserve(std::size(kRows));
    for (const Row& row : kRows) {
        auto w = std::make_shared<WeaponData>();
        // The source of three names that other data must match: for a type named "Axe" the icon is
        // "weapon_Axe", the object "Axe" and the pool tag "Hit_Axe".
        const std::string typeName = WeaponTypeName(row.type);
        w->type = row.type;
        w->weaponName = row.name;
        w->weaponIcon = eng::Sprite::MakeIcon("weapon_" + typeName);
        w->damage = row.damage;
        w->attackRange = row.attackRange;
        w->detectionRange = row.detectionRange;
        w->knockbackForceToMonster = row.knockbackToMonster;
        w->knockbackForceToPlayer = row.knockbackToPlayer;
        w->weaponObjectName = typeName;
        w->baseAttackAnimSpeed = row.animSpeed;
        w->hitEffectPoolTag = "Hit_" + typeName;
        w->effectOffset = eng::Vector3(0.0f, 0.0f, 0.0f);
        // Both multiplier fields receive star counts from 1 to 3, not factors; the factor on the
        // player's attack is `damage`, from 1.0 to 3.0.
        w->attackMultiplier = row.attackStars;
        w->attackSpeedMultiplier = row.speedStars;
        w->requiredLevel = row.requiredLevel;
        w->costResource = row.costResource;
        w->costAmount = row.costAmount;
        list.push_back(std::move(w));
    }
    return list;
}

}  // namespace game
