// Every scene-set reference of the game's behaviours in the shipped level is set, or is left unset for
// a reason stated in the one list below. A reference that a recipe forgets then fails here, instead of
// silently switching its feature off for the player.
#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Tests/Level/LevelFixture.h"
#include "Tests/Support/SavedCamp.h"

namespace {

// "Class.field" -> why the shipped level leaves it unset.
const std::map<std::string, std::string> kLeftUnset = {
    {"AudioManager.sfxClips[5]", "effect 5 has no sound in the game's numbering"},
    {"BillboardUI.cam", "the world-space labels face the scene's main camera, taken when they first show"},
    {"Monster.deathEffectPoint", "the death puff rises where the monster stands"},
    {"PlayerController.harvestAnimatorController",
     "the player's one animation set holds the chopping states: there is no other set to switch back from"},
};

// Game classes whose copies in the level have no scene-set reference at all; every other game class
// must name its references, so a new class cannot slip past this check.
const std::map<std::string, std::string> kNoReferences = {
    {"AnimEventRelay", "forwards animation events to the monster it sits on"},
    {"Backpack", "finds its pieces through the physics query"},
    {"CardFit", "scales its own card to its parent"},
    {"EquipmentListLayout", "lays out the rows it is given"},
    {"FootprintStamp", "a pooled print set up by its spawner"},
    {"GameTexts", "its text table is data, not references"},
    {"KillTally", "listens to the monsters' notifications"},
    {"LevelBadgePulse", "follows the progression singleton"},
    {"ResetLocalOnParented", "acts on its own transform"},
    {"SaveGameRunner", "drives the save document, which keeps its own state"},
    {"ShrinkAndVanish", "acts on its own transform"},
    {"SmokeFx", "builds its own particle systems"},
    {"VibrationManager", "a singleton over the haptics service"},
    {"WeaponManager", "its catalogue is data, not references"},
};

// The class name without its namespace.
std::string ClassName(const eng::Behaviour& behaviour) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(behaviour).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : typeid(behaviour).name();
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

bool IsGameClass(const eng::Behaviour& behaviour) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(behaviour).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name && std::string(name.get()).rfind("game::", 0) == 0;
}

class UnsetCollector : public eng::ReferenceVisitor {
public:
    std::string owner;
    std::map<std::string, std::string> unset;  // "Class.field" -> the first object it was found on

    std::map<std::string, int> named;  // game class -> references it named, over all its copies

    void Reference(const char* field, bool isSet) override {
        ++named[owner];
        if (!isSet) unset.emplace(owner + "." + field, _object);
    }
    void Walk(const eng::Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (!object) continue;  // destroyed this frame
            _object = object->name;
            for (const auto& component : object->components()) {
                const eng::Behaviour* behaviour = component->AsBehaviour();
                if (!behaviour) continue;
                owner = ClassName(*behaviour);
                if (!IsGameClass(*behaviour)) continue;
                named.emplace(owner, 0);
                behaviour->VisitReferences(*this);
            }
        }
    }

private:
    std::string _object;
};

void ExpectWiredOrListed(level_test::Level& level) {
    level.Seconds(1.0);  // references found before the first frame are in place
    UnsetCollector collector;
    collector.Walk(level.scene());
    std::set<std::string> seen;
    for (const auto& [key, object] : collector.unset) {
        seen.insert(key);
        EXPECT_TRUE(kLeftUnset.count(key)) << key << " is unset (first on \"" << object << "\")";
    }
    for (const auto& [key, reason] : kLeftUnset)
        EXPECT_TRUE(seen.count(key)) << key << " is set now: take it off the list (" << reason << ")";
    for (const auto& [name, count] : collector.named) {
        if (count == 0)
            EXPECT_TRUE(kNoReferences.count(name))
                << name << " names no references: give it VisitReferences, or list it as having none";
        else
            EXPECT_FALSE(kNoReferences.count(name)) << name << " names references now: take it off the list";
    }
}

TEST(LevelWiring, EveryReferenceOfTheShippedLevelIsSetOrLeftUnsetForAStatedReason) {
    level_test::Level level;
    ExpectWiredOrListed(level);
}

// The companions exist only once rescued: a saved game with a woodcutter and a hunter at work.
TEST(LevelWiring, RescuedCompanionsAtWorkHaveEveryReferenceSet) {
    level_test::Level level([](eng::MemoryKeyValueStore& store) {
        test::SaveCampWithCompanions(store, 60, test::kWoodcutterAndHunter);
    });
    ExpectWiredOrListed(level);
    EXPECT_EQ(level.session.Summary().companionsOwned, 2);
    EXPECT_EQ(level.session.Summary().companionsFrozenNow, 0);
}

}  // namespace
