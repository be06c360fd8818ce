#pragma once
// Every text the game shows, by key. Each key has its text in every language of Data/texts.json, under
// the name TextKeyName gives it ("guide.feed_fire"); a new text adds its key here, its name in
// TextKey.cpp and its texts to both tables. The tables also hold the web page's own texts ("page.*"),
// which the browser build writes into the page.
namespace game {

enum class StatType : int;
enum class WeaponType : int;

enum class TextKey {
    // The objective guide's line under the top gauges.
    GuideFeedFire,
    GuideChopForFire,
    GuideUnloadBag,
    GuideCarryIce,
    GuideOpenThawedIce,
    GuidePickUpIce,
    GuidePayGems,
    GuideBuyUpgrade,
    GuideVisitNewZone,
    GuideChopTrees,
    GuideHuntMonsters,
    GuideShopEmpty,
    // The card of a newly gained companion: {0} its id, {1} its type.
    CompanionTitle,
    CompanionDescription,
    // The death popup.
    DeathTitle,
    DeathRevive,
    // The stats, as the upgrade screen names them.
    StatAttack,
    StatHp,
    StatCapacity,
    StatMoveSpeed,
    StatRegen,
    StatCrit,
    StatAttackSpeed,
    // The upgrade screen: {0} the rank.
    UpgradeRank,
    UpgradeRankUpTitle,
    UpgradeRankUpButton,
    // The equipment screen: {0} the level a weapon needs.
    EquipmentTitle,
    EquipmentAttack,
    EquipmentSpeed,
    EquipmentEquip,
    EquipmentEquipped,
    EquipmentLocked,
    EquipmentFree,
    // The weapons' names, in the order of WeaponType.
    WeaponAxe,
    WeaponHammer,
    WeaponBattleAxe,
    WeaponShotgun,
    WeaponBazooka,
    // The HUD: the bag's load ({0} used, {1} capacity) and the play time ({0} minutes, {1} seconds).
    HudBag,
    HudTime,
    // The HUD's line while saving does not work (a full, read-only or refused storage).
    HudSaveFailing,
    // The language button beside the mute button: the language now shown.
    LanguageButton,
    // Why the browser build cannot start, shown by the page.
    WebNoWebGl,
    WebNoContext,
    Count
};

inline constexpr int kTextKeyCount = static_cast<int>(TextKey::Count);

// The key's name in the text tables.
const char* TextKeyName(TextKey key);
// The name of a stat, and of a weapon type.
TextKey StatNameKey(StatType stat);
TextKey WeaponNameKey(WeaponType type);

}  // namespace game
