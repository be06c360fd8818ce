#pragma once
// A game saved earlier, written straight into a store before the level starts: the first zone open, the
// fire burning on `wood` banked logs, and the companions rescued so far (id, type number).
#include <string>
#include <utility>
#include <vector>

#include "Engine/Storage/KeyValueStore.h"

namespace test {

inline void SaveCampWithCompanions(eng::KeyValueStore& store, int wood,
                                   const std::vector<std::pair<std::string, int>>& companions) {
    store.SetString("HWL_CampfireState_campfire_1",
                    R"({"version":1,"currentLevel":1,"level1ActivatedOnce":true,"firstIgniteDone":true,)"
                    R"("isBurning":true,"zone1Opened":true})");
    store.SetString("HWL_Inventory_V1",
                    R"({"version":1,"wood":)" + std::to_string(wood) + R"(,"meat":0,"gem":0})");
    std::string list;
    for (const auto& [id, type] : companions)
        list += (list.empty() ? "" : ",") + std::string(R"({"id":")") + id + R"(","type":)" +
                std::to_string(type) + "}";
    store.SetString("HWL_CompanionsOwned_V1", R"({"version":1,"list":[)" + list + "]}");
    store.Save();
}

// The first woodcutter and the first hunter of the level.
inline const std::vector<std::pair<std::string, int>> kWoodcutterAndHunter = {{"ice_camp_woodcutter", 0},
                                                                              {"ice_zone2_hunter_1", 1}};

}  // namespace test
