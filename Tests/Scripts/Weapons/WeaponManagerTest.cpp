// Weapon unlocking, equipping and the stored state in its two forms, read back by a new scene.
#include <string>

#include <gtest/gtest.h>

#include "Scripts/common/ResourceType.h"
#include "Scripts/common/WeaponType.h"
#include "Tests/Scripts/Weapons/WeaponFixture.h"
#include "Tests/Support/LogCapture.h"

namespace {

using game::ResourceType;
using game::WeaponManager;
using game::WeaponType;
using weapons_test::BuildLevel;
using weapons_test::Level;
using weapons_test::Options;
using weapons_test::Priced;

// Runs the weapon manager over a memory store that outlives the scenes, so building a second level
// on the same world acts as a restart. The state is kept twice: as one JSON record, and as older
// separate keys for the equipped weapon and each unlock. At start-up the record is used if there
// is one, otherwise the older keys, and both forms are then written. The later cases cover
// equipping, buying with level and price checks, the multipliers, star ratings and the rules of
// the weapon catalogue.
constexpr const char* kState = "HWL_WeaponState_V1";
// Older form: the weapon's type name as plain text. It decides what is equipped only when the
// store has no record.
constexpr const char* kEquipped = "HWL_EquippedWeapon";

// The default of -1 tells a key that was never written from a stored 0, which means locked.
int UnlockKey(const test::TestWorld& world, const char* typeName) {
    return world.store->GetInt(std::string("HWL_WeaponUnlocked_") + typeName, -1);
}

TEST(WeaponState, FreshStoreUnlocksAndEquipsTheAxeSilentlyAndWritesAllThreeForms) {
    test::TestWorld world;
    int raised = 0;
    Options options;
    // Subscribes before any Awake. Subscribing after BuildLevel returns would miss a start-up
    // notification, and the zero count below would prove nothing.
    options.onBuilt = [&](WeaponManager& wm) { wm.OnWeaponChanged.Add([&] { ++raised; }); };
    Level level = BuildLevel(world, options);
    WeaponManager& wm = *level.weapons;

    // Stops here on null, because the next lines dereference it.
    ASSERT_TRUE(wm.currentWeapon);
    EXPECT_EQ(wm.currentWeapon->type, WeaponType::Axe);
    // Compares the pointers: the equipped weapon is the catalogue's own entry, not a copy.
    EXPECT_EQ(wm.currentWeapon, wm.GetWeapon(WeaponType::Axe));
    for (WeaponType type : game::kAllWeaponTypes)
        EXPECT_EQ(wm.IsUnlocked(type), type == WeaponType::Axe) << game::WeaponTypeName(type);
    EXPECT_EQ(raised, 0);

    // Compared as exact text, so the field order and the lack of spaces are part of the
    // expectation.
    EXPECT_EQ(world.store->GetString(kState), R"({"version":1,"equipped":"Axe","unlockedTypes":["Axe"]})");
    EXPECT_EQ(world.store->GetString(kEquipped), "Axe");
    EXPECT_EQ(UnlockKey(world, "Axe"), 1);
    for (const char* other : {"Hammer", "BattleAxe", "Shotgun", "Bazooka"})
        EXPECT_EQ(UnlockKey(world, other), 0) << other;
    EXPECT_GT(world.store->saveCount(), 0);
}

TEST(WeaponState, OlderKeysAreReadOnceAndConvertedToTheRecord) {
    test::TestWorld world;
    // With no record in the store, these older keys are the only source.
    world.store->SetString(kEquipped, "Shotgun");
    world.store->SetInt("HWL_WeaponUnlocked_Shotgun", 1);
    world.store->SetInt("HWL_WeaponUnlocked_Axe", 0);  // the axe is unlocked whatever the store says

    Level level = BuildLevel(world);
    WeaponManager& wm = *level.weapons;
    ASSERT_TRUE(wm.currentWeapon);
    EXPECT_EQ(wm.currentWeapon->type, WeaponType::Shotgun);
    EXPECT_TRUE(wm.IsUnlocked(WeaponType::Shotgun));
    EXPECT_TRUE(wm.IsUnlocked(WeaponType::Axe));
    EXPECT_FALSE(wm.IsUnlocked(WeaponType::Hammer));
    EXPECT_EQ(world.store->GetString(kState),
              R"({"version":1,"equipped":"Shotgun","unlockedTypes":["Axe","Shotgun"]})");
    // The stored 0 is corrected to 1, so the older form also shows the axe as unlocked.
    EXPECT_EQ(UnlockKey(world, "Axe"), 1);

    // From now on the record wins: a later edit of the older keys alone changes nothing.
    level.scene.reset();
    world.store->SetString(kEquipped, "Bazooka");
    world.store->SetInt("HWL_WeaponUnlocked_Bazooka", 1);
    // The first scene is already destroyed, so this manager becomes the instance instead of
    // removing itself as a second one. The store has kept both the record and the edited keys.
    Level again = BuildLevel(world);
    EXPECT_EQ(again.weapons->currentWeapon->type, WeaponType::Shotgun);
    EXPECT_FALSE(again.weapons->IsUnlocked(WeaponType::Bazooka));
    // Start-up writes the older keys from the record, so the 1 set above is replaced by 0.
    EXPECT_EQ(UnlockKey(world, "Bazooka"), 0);  // both forms agree again
}

struct RecordCase {
    const char* name;
    const char* record;
    WeaponType equipped;
    // The full set: a type that is not listed must be locked.
    std::vector<WeaponType> unlocked;
};

class StoredRecord : public testing::TestWithParam<RecordCase> {};

TEST_P(StoredRecord, IsReadTolerantly) {
    const RecordCase& c = GetParam();
    test::TestWorld world;
    world.store->SetString(kState, c.record);
    // Contradicts the records that leave Hammer out, so mixing the two sources would show up as an
    // extra unlock.
    world.store->SetInt("HWL_WeaponUnlocked_Hammer", 1);  // ignored while the record exists
    Level level = BuildLevel(world);
    WeaponManager& wm = *level.weapons;
    ASSERT_TRUE(wm.currentWeapon);
    EXPECT_EQ(wm.currentWeapon->type, c.equipped);
    for (WeaponType type : game::kAllWeaponTypes) {
        const bool expected = std::find(c.unlocked.begin(), c.unlocked.end(), type) != c.unlocked.end();
        EXPECT_EQ(wm.IsUnlocked(type), expected) << game::WeaponTypeName(type);
    }
}

// Bad entries are dropped one by one: "Sword", the lower-case "hammer" and the number 7 are
// skipped, and "Hammer" after them still counts. An unknown equipped name falls back to the axe
// without losing the Bazooka unlock. Text that cannot be parsed still counts as a record, so the
// Hammer key is not used in its place. The axe is unlocked in each case, listed or not.
INSTANTIATE_TEST_SUITE_P(
    Weapons, StoredRecord,
    testing::Values(RecordCase{"Plain",
                               R"({"version":1,"equipped":"BattleAxe","unlockedTypes":["Axe","BattleAxe"]})",
                               WeaponType::BattleAxe,
                               {WeaponType::Axe, WeaponType::BattleAxe}},
                    RecordCase{"UnknownNamesSkipped",
                               R"({"equipped":"Hammer","unlockedTypes":["Sword","hammer","Hammer",7]})",
                               WeaponType::Hammer,
                               {WeaponType::Axe, WeaponType::Hammer}},
                    RecordCase{"UnknownEquippedFallsBackToAxe",
                               R"({"equipped":"Laser","unlockedTypes":["Bazooka"]})",
                               WeaponType::Axe,
                               {WeaponType::Axe, WeaponType::Bazooka}},
                    RecordCase{"EmptyEquipped",
                               R"({"equipped":"","unlockedTypes":[]})",
                               WeaponType::Axe,
                               {WeaponType::Axe}},
                    RecordCase{"UnreadableIsAnEmptyRecord", "{not json", WeaponType::Axe, {WeaponType::Axe}}),
    [](const testing::TestParamInfo<RecordCase>& p) { return std::string(p.param.name); });

TEST(WeaponState, UnlockAndEquipSurviveARestart) {
    test::TestWorld world;
    {
        // Lives in an inner scope, so this scene and its manager are gone before the second level
        // is built.
        Level level = BuildLevel(world);
        level.gm->playerLevel = 12;
        level.inventory->TryAdd(ResourceType::Gem, 100);
        const game::WeaponDataPtr shotgun = level.weapons->GetWeapon(WeaponType::Shotgun);
        ASSERT_TRUE(level.weapons->TryOpen(shotgun));
        // A separate step, since opening a weapon does not equip it.
        level.weapons->Equip(shotgun);
    }
    Level level = BuildLevel(world);
    EXPECT_EQ(level.weapons->currentWeapon->type, WeaponType::Shotgun);
    EXPECT_TRUE(level.weapons->IsUnlocked(WeaponType::Shotgun));
    EXPECT_EQ(world.store->GetString(kEquipped), "Shotgun");
    EXPECT_EQ(UnlockKey(world, "Shotgun"), 1);
}

TEST(WeaponState, CatalogueWithoutAnAxeLeavesNothingEquipped) {
    test::TestWorld world;
    Options options;
    options.catalogue.erase(options.catalogue.begin());  // the axe is the first entry
    Level level = BuildLevel(world, options);
    EXPECT_FALSE(level.weapons->currentWeapon);
    // The axe's automatic unlock depends on the catalogue having one; here neither part of the
    // record names it.
    EXPECT_EQ(world.store->GetString(kState), R"({"version":1,"equipped":"","unlockedTypes":[]})");
    // The "unset" default would come back if the key were absent, so this shows that the key was
    // written.
    EXPECT_EQ(world.store->GetString(kEquipped, "unset"), "");
}

TEST(WeaponManagerSingleton, ASecondManagerRemovesItself) {
    test::TestWorld world;
    Level level = BuildLevel(world);
    eng::GameObject& second = level.scene->CreateGameObject("SecondWeapons");
    second.AddComponent<WeaponManager>();
    // The removal is checked after one step, so it need not be complete when AddComponent returns.
    level.scene->Step(world.dt);
    // The first manager stays the instance; the newcomer must not replace it before going.
    EXPECT_EQ(WeaponManager::Instance, level.weapons);
    EXPECT_EQ(level.scene->FindObjectsOfType<WeaponManager>().size(), 1u);
}

// ---- Equipping ----

TEST(Equip, UnlockedWeaponIsEquippedSavedAndAnnouncedEvenWhenAlreadyEquipped) {
    test::TestWorld world;
    Level level = BuildLevel(world);
    WeaponManager& wm = *level.weapons;
    int raised = 0;
    wm.OnWeaponChanged.Add([&] { ++raised; });

    wm.Equip(wm.GetWeapon(WeaponType::Hammer));  // locked: nothing, no word
    EXPECT_EQ(wm.currentWeapon->type, WeaponType::Axe);
    EXPECT_EQ(raised, 0);

    // Level and meat are enough for the Hammer as designed in the catalogue, so the unlock below
    // succeeds.
    level.gm->playerLevel = 5;
    level.inventory->TryAdd(ResourceType::Meat, 30);
    ASSERT_TRUE(wm.TryOpen(wm.GetWeapon(WeaponType::Hammer)));
    EXPECT_EQ(wm.currentWeapon->type, WeaponType::Axe);  // buying does not equip
    wm.Equip(wm.GetWeapon(WeaponType::Hammer));
    EXPECT_EQ(wm.currentWeapon->type, WeaponType::Hammer);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(world.store->GetString(kEquipped), "Hammer");
    // Equipping the current weapon again is not skipped: listeners are told a second time.
    wm.Equip(wm.currentWeapon);
    EXPECT_EQ(raised, 2);
}

TEST(Equip, RefusedWhileThePlayerAttacks) {
    test::TestWorld world;
    test::LogCapture log;
    Options options;
    options.withPlayer = true;
    Level level = BuildLevel(world, options);
    WeaponManager& wm = *level.weapons;
    level.gm->playerLevel = 30;
    level.inventory->TryAdd(ResourceType::Meat, 500);
    // Taken after the meat is added, so a save made by that deposit is not counted against the
    // unlock.
    const int savesBeforeUnlock = world.store->saveCount();
    ASSERT_TRUE(wm.TryOpen(wm.GetWeapon(WeaponType::Hammer)));
    EXPECT_EQ(world.store->saveCount(), savesBeforeUnlock + 1);  // the price and the unlock in one flush
    int raised = 0;
    wm.OnWeaponChanged.Add([&] { ++raised; });
    // A new baseline after the unlock: a refused swap must not write to the store.
    const int saves = world.store->saveCount();

    // Set directly, and no frame runs before the call, so the controller cannot change the flag in
    // between.
    level.player->isAttacking = true;
    wm.Equip(wm.GetWeapon(WeaponType::Hammer));
    EXPECT_EQ(wm.currentWeapon->type, WeaponType::Axe);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(world.store->saveCount(), saves);
    EXPECT_EQ(log.Count("장비 교체 불가: 공격 중"), 1);

    level.player->isAttacking = false;
    // The same call goes through once the flag is down; the earlier refusal leaves nothing queued,
    // so the count is 1.
    wm.Equip(wm.GetWeapon(WeaponType::Hammer));
    EXPECT_EQ(wm.currentWeapon->type, WeaponType::Hammer);
    EXPECT_EQ(raised, 1);
}

// ---- Unlocking ----

struct OpenCase {
    const char* name;
    int playerLevel;
    int meat;
    int requiredLevel;
    int price;  // meat
    bool opens;
    // The exact text CanOpen must leave behind, also on success.
    const char* reason;
    // On a refusal this equals the starting meat, as no part of the price may be taken.
    int meatLeft;
};

class Open : public testing::TestWithParam<OpenCase> {};

TEST_P(Open, NeedsTheLevelAndTakesTheFullPriceOnlyWhenItCanBePaid) {
    const OpenCase& c = GetParam();
    test::TestWorld world;
    Options options;
    // Entry 1 is the Hammer. It is replaced by a repriced copy before the level is built, because
    // the manager is given its list during the build.
    options.catalogue[1] = Priced(options.catalogue[1], c.requiredLevel, ResourceType::Meat, c.price);
    Level level = BuildLevel(world, options);
    WeaponManager& wm = *level.weapons;
    level.gm->playerLevel = c.playerLevel;
    level.inventory->TryAdd(ResourceType::Meat, c.meat);
    const game::WeaponDataPtr hammer = wm.GetWeapon(WeaponType::Hammer);

    // A leftover value, to show that CanOpen overwrites the reason even when it has nothing to
    // report.
    std::string reason = "stale";
    EXPECT_EQ(wm.CanOpen(hammer, reason), c.opens);
    EXPECT_EQ(reason, c.reason);
    // Asked before the purchase, since an opened weapon no longer counts as unlockable. It matches
    // the case only as long as no other catalogue weapon is within reach of this level and meat.
    EXPECT_EQ(wm.HasAnyUnlockable(), c.opens);
    EXPECT_EQ(wm.TryOpen(hammer), c.opens);
    EXPECT_EQ(wm.IsUnlocked(hammer), c.opens);
    EXPECT_EQ(level.inventory->GetAmount(ResourceType::Meat), c.meatLeft);
    EXPECT_EQ(UnlockKey(world, "Hammer"), c.opens ? 1 : 0);

    // A second purchase is refused and takes nothing more.
    EXPECT_FALSE(wm.TryOpen(hammer));
    EXPECT_EQ(level.inventory->GetAmount(ResourceType::Meat), c.meatLeft);
}

// The level is checked before the price and both limits are inclusive: level 4 of 5 fails even
// with 100 meat, 29 of 30 meat fails, and 30 of 30 leaves 0. A price of -3 counts as free and pays
// nothing out, so 7 meat stays 7 and does not become 10.
INSTANTIATE_TEST_SUITE_P(Weapons, Open,
                         testing::Values(OpenCase{"LevelTooLow", 4, 100, 5, 30, false, "레벨 5 필요", 100},
                                         OpenCase{"NotEnoughMeat", 5, 29, 5, 30, false, "재화 부족", 29},
                                         OpenCase{"ExactPrice", 5, 30, 5, 30, true, "", 0},
                                         OpenCase{"FreeOnceTheLevelSuffices", 5, 0, 5, 0, true, "", 0},
                                         OpenCase{"NegativePriceIsFree", 1, 7, 0, -3, true, "", 7}),
                         [](const testing::TestParamInfo<OpenCase>& p) { return std::string(p.param.name); });

TEST(Open, AnUnlockedWeaponReportsThatFirstEvenWhenTheLevelIsTooLow) {
    test::TestWorld world;
    Options options;
    // Level 99 and 500 gems are both out of reach here, so the reason shows which check comes
    // first.
    options.catalogue[0] = Priced(options.catalogue[0], 99, ResourceType::Gem, 500);
    Level level = BuildLevel(world, options);
    std::string reason;
    EXPECT_FALSE(level.weapons->CanOpen(level.weapons->GetWeapon(WeaponType::Axe), reason));
    EXPECT_EQ(reason, "이미 오픈됨");
}

TEST(Open, WithoutProgressionOrInventory) {
    test::TestWorld world;
    Options options;
    options.withProgression = false;
    options.withInventory = false;
    // Level 0 is the most that can be met without progression, which leaves the price as the only
    // obstacle for this weapon.
    options.catalogue[1] = Priced(options.catalogue[1], 0, ResourceType::Meat, 30);
    options.catalogue[2] = Priced(options.catalogue[2], 0, ResourceType::None, 0);
    // Free, but one level above what is reported without progression, so the level alone blocks
    // it.
    options.catalogue[3] = Priced(options.catalogue[3], 1, ResourceType::None, 0);
    Level level = BuildLevel(world, options);
    WeaponManager& wm = *level.weapons;
    EXPECT_EQ(wm.PlayerLevel(), 0);
    std::string reason;
    // No inventory: the price cannot be checked, so it looks open, but it cannot be paid.
    EXPECT_TRUE(wm.CanOpen(wm.GetWeapon(WeaponType::Hammer), reason));
    EXPECT_FALSE(wm.TryOpen(wm.GetWeapon(WeaponType::Hammer)));
    EXPECT_FALSE(wm.IsUnlocked(WeaponType::Hammer));
    EXPECT_TRUE(wm.TryOpen(wm.GetWeapon(WeaponType::BattleAxe)));  // free at level 0
    EXPECT_FALSE(wm.CanOpen(wm.GetWeapon(WeaponType::Shotgun), reason));
    EXPECT_EQ(reason, "레벨 1 필요");
    // A null weapon is refused, not dereferenced.
    EXPECT_FALSE(wm.CanOpen(nullptr, reason));
}

TEST(Multipliers, FollowTheCurrentWeaponAndTheAttackSpeedStat) {
    test::TestWorld world;
    Level level = BuildLevel(world);
    WeaponManager& wm = *level.weapons;
    const game::WeaponData& axe = *wm.currentWeapon;
    EXPECT_FLOAT_EQ(wm.GetAttackMultiplier(), static_cast<float>(axe.attackMultiplier));
    // The progression's effective attack speed is 0 % with no stages bought.
    EXPECT_FLOAT_EQ(wm.GetAttackSpeedMultiplier(), static_cast<float>(axe.attackSpeedMultiplier));
    // With no weapon both multipliers become 1, which leaves whatever they scale unchanged.
    wm.currentWeapon = nullptr;
    EXPECT_FLOAT_EQ(wm.GetAttackMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(wm.GetAttackSpeedMultiplier(), 1.0f);
}

// Each limit belongs to the lower rating. Attack gives one star up to 1.0, two up to 1.2 and three
// above; speed has its limits at 0.8 and 1.0.
TEST(Stars, ValueToStarsBoundaries) {
    using game::WeaponData;
    EXPECT_EQ(WeaponData::ValueToStars_Attack(1.0f), 1);
    EXPECT_EQ(WeaponData::ValueToStars_Attack(1.01f), 2);
    // The limit has to be compared as a float: 1.2f widened to double is slightly above 1.2, so a
    // double limit would give three stars here. The same goes for 0.8f below.
    EXPECT_EQ(WeaponData::ValueToStars_Attack(1.2f), 2);
    EXPECT_EQ(WeaponData::ValueToStars_Attack(1.21f), 3);
    EXPECT_EQ(WeaponData::ValueToStars_Speed(0.8f), 1);
    EXPECT_EQ(WeaponData::ValueToStars_Speed(0.81f), 2);
    EXPECT_EQ(WeaponData::ValueToStars_Speed(1.0f), 2);
    EXPECT_EQ(WeaponData::ValueToStars_Speed(1.01f), 3);
}

TEST(Catalogue, OneWeaponPerTypeEachAStepUpFromTheFreeAxe) {
    const auto catalogue = game::DefaultWeaponCatalogue();
    // Stops on a size mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(catalogue.size(), std::size(game::kAllWeaponTypes));
    const game::WeaponData& axe = *catalogue[0];
    EXPECT_EQ(axe.type, WeaponType::Axe);
    EXPECT_EQ(axe.requiredLevel, 0);
    EXPECT_LE(axe.costAmount, 0);
    // Starts at 1, as each weapon is compared with the one before it.
    for (size_t i = 1; i < catalogue.size(); ++i) {
        const game::WeaponData& prev = *catalogue[i - 1];
        const game::WeaponData& w = *catalogue[i];
        // Adds the weapon's name to a failure inside the loop.
        SCOPED_TRACE(w.weaponName);
        // The catalogue keeps the order of the type list. The tests above rely on it when they
        // replace entries 0 to 3 by position.
        EXPECT_EQ(w.type, game::kAllWeaponTypes[i]);
        EXPECT_GT(w.damage, prev.damage);
        EXPECT_GT(w.attackRange, prev.attackRange);
        EXPECT_GT(w.detectionRange, prev.detectionRange);
        // Knockback may stay the same from one weapon to the next, while damage and both ranges
        // must grow.
        EXPECT_GE(w.knockbackForceToMonster, prev.knockbackForceToMonster);
        EXPECT_GT(w.requiredLevel, prev.requiredLevel);
        EXPECT_GT(w.costAmount, 0);
        EXPECT_TRUE(w.costResource == ResourceType::Meat || w.costResource == ResourceType::Gem);
        // Only the sum must not fall, so a weapon may trade speed for attack: 0.2 less speed is
        // allowed with at least 0.2 more attack.
        EXPECT_GE(w.attackMultiplier + w.attackSpeedMultiplier,
                  prev.attackMultiplier + prev.attackSpeedMultiplier);
        // The detection sphere must reach past the hit sphere, or a target could never be struck.
        EXPECT_GT(w.detectionRange, w.attackRange);
        EXPECT_FALSE(w.weaponName.empty());
    }
}

}  // namespace
