// Every stored record at once, as a damaged or edited save would hand them to the whole default level:
// the level starts and plays a few frames over them, and buying from what was restored keeps every
// balance whole.
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Level/GameSession.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/common/StatType.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Tests/Fuzz/Targets/FuzzTargets.h"

namespace fuzz {
namespace {

using game::ResourceType;

// Picks which setter Put uses, so a record reaches the store in the type its key is listed with.
enum class Kind { Text, Int, Float };
struct Key {
    const char* name;
    Kind kind;
};

// In input order: the input's pieces, cut at every zero byte, go to these keys one by one.
const Key kKeys[] = {
    {"HWL_Inventory_V1", Kind::Text},
    {"HWL_Backpack_V1", Kind::Text},
    {"HWL_CampfireState_campfire_1", Kind::Text},
    {"HWL_BossState_zone_1", Kind::Text},
    {"HWL_BossState_zone_2", Kind::Text},
    {"HWL_WeaponState_V1", Kind::Text},
    {"HWL_EquippedWeapon", Kind::Text},
    {"GM_PlayerLevel", Kind::Int},
    {"GM_CurrentExp", Kind::Int},
    {"GM_CurrentRank", Kind::Int},
    {"GM_StageAttack", Kind::Int},
    {"GM_StageHP", Kind::Int},
    {"GM_StageCapacity", Kind::Int},
    {"GM_StageMove", Kind::Int},
    {"GM_StageRegen", Kind::Int},
    {"GM_StageCrit", Kind::Int},
    {"GM_StageAttackSpeed", Kind::Int},
    {"HWL_BossFirstKill_zone_1_0", Kind::Int},
    {"HWL_WeaponUnlocked_Hammer", Kind::Int},
    {"BGM_Volume", Kind::Float},
    {"SFX_Volume", Kind::Float},
    {"VIB_Volume", Kind::Int},
    {"MASTER_MUTED", Kind::Int},
    {"HWL_FrozenCompanions_V1", Kind::Text},
    {"HWL_CompanionsOwned_V1", Kind::Text},
    {"HWL_SAVE_V1", Kind::Text},
};

// Stores one piece under its key. A text piece is stored whatever it holds, even when empty; a
// numeric piece has to parse first.
void Put(eng::KeyValueStore& store, const Key& key, std::string_view piece) {
    if (key.kind == Kind::Text) {
        store.SetString(key.name, std::string(piece));
        return;
    }
    // Numbers come as text; a piece that is none leaves the key out.
    const char* begin = piece.data();
    const char* end = begin + piece.size();
    if (key.kind == Kind::Int) {
        int v = 0;
        // Only the front of the piece has to be a number: "12abc" stores 12. A value outside int,
        // such as 99999999999, reports an error and leaves the key out, as does an empty piece.
        if (std::from_chars(begin, end, v).ec == std::errc()) store.SetInt(key.name, v);
    } else {
        float v = 0;
        // from_chars also accepts "inf" and "nan", so non-finite floats can reach the store.
        if (std::from_chars(begin, end, v).ec == std::errc()) store.SetFloat(key.name, v);
    }
}

// A manager whose Instance is null is skipped, so this can be called after every purchase.
void CheckBalances() {
    if (game::PlayerInventory* bank = game::PlayerInventory::Instance)
        for (ResourceType type : game::kAllResourceTypes)
            Check(bank->GetAmount(type) >= 0, "no banked balance is negative");
    if (game::Backpack* bag = game::Backpack::Instance)
        for (ResourceType type : game::kAllResourceTypes)
            Check(bag->GetAmount(type) >= 0, "no carried count is negative");
}

}  // namespace

int Records(const uint8_t* data, size_t size) {
    std::string_view rest = Text(data, size);
    auto store = std::make_shared<eng::MemoryKeyValueStore>();
    for (const Key& key : kKeys) {
        // Once the input runs out, the remaining keys stay absent, as in a save that never wrote
        // them.
        if (rest.empty()) break;
        // The input "a", zero, zero, "b" gives "a" to the first key, an empty text to the second
        // and "b" to the third. With no zero left, cut is npos, so the whole rest goes to the
        // current key and the loop ends.
        const size_t cut = rest.find('\0');
        Put(*store, key, rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }

    game::GameSession session;
    game::GameSession::Config config;
    config.level.dataDir = game::GameSession::DefaultDataDir();
    config.store = store;
    std::string error;
    // The store is filled before this call, so the session starts with the records already in
    // place.
    Check(session.Start(config, error), "the level starts over any stored records");
    for (int frame = 0; frame < 4; ++frame)
        session.Step();
    CheckBalances();

    game::GameManager* gm = game::GameManager::Instance;
    // Check aborts on null, which is what makes the dereferences below valid.
    Check(gm != nullptr, "the progression is up");
    Check(gm->playerLevel >= 1 && gm->playerLevel <= game::GameManager::MAX_LEVEL, "the level is in range");
    Check(gm->currentRank >= 1 && gm->currentRank <= game::GameManager::MAX_RANK, "the rank is in range");
    for (game::StatType stat : game::kAllStatTypes) {
        // The result is ignored: a refused upgrade is as acceptable as a bought one, as long as no
        // balance drops below zero.
        gm->TryUpgradeStat(stat);
        CheckBalances();
    }
    gm->TryRankUpWithCost();
    CheckBalances();
    if (game::WeaponManager* weapons = game::WeaponManager::Instance) {
        // Iterates over a copy, so the loop stays valid even if opening a weapon changes the
        // manager's list.
        const std::vector<game::WeaponDataPtr> list = weapons->weaponDataList;
        for (const game::WeaponDataPtr& w : list) {
            weapons->TryOpen(w);
            CheckBalances();
        }
    }
    // One more frame runs over the state the purchases left behind before the session ends.
    session.Step();
    session.Quit();
    return 0;
}

}  // namespace fuzz
