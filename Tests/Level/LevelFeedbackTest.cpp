// What a new player sees and hears in the shipped level: a blow flashes the player and sounds, the camp
// heals with sparkles and a sound, a level-up bursts, sounds and pulses the badge, a delivery sends
// pieces flying into the fire (meat at a cold fire bursts out frozen) and the bank's counts follow, and
// every paid gem is thrown to the fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/UI/Text.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireTriggerZone.h"
#include "Scripts/campfire/CampfireUpgradeZone.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/world/Wood.h"
#include "Tests/Level/LevelFixture.h"

namespace {

using game::ResourceType;

struct Camp : level_test::Level {
    game::PlayerController& player = *scene().FindWithTag("Player")->GetComponent<game::PlayerController>();
    game::CampfireManager& fire = *scene().FindObjectOfType<game::CampfireManager>();
    game::CampfireTriggerZone& delivery = *scene().FindObjectOfType<game::CampfireTriggerZone>();

    int Sounding(int effect) const {
        const auto& counts = game::AudioManager::Instance->sfxCountByClip;
        auto it = counts.find(effect);
        return it == counts.end() ? 0 : it->second;
    }
    void PutPlayer(const eng::Vector3& at) { player.transform().SetPosition(at); }
    void AwayFromCamp() {
        PutPlayer(delivery.transform().position() + eng::Vector3(12.0f, 0.0f, 0.0f));
        Frames(2);
    }
    // Active objects named `name`, the pieces flying or lying about.
    int Active(const std::string& name) const {
        int n = 0;
        for (const auto& object : const_cast<Camp*>(this)->scene().objects())
            if (object && object->activeInHierarchy() && object->name == name) ++n;
        return n;
    }
    std::string BankLabel(const char* row) {
        for (const auto& object : scene().objects())
            if (object && object->name == "BankDisplay")
                if (eng::Transform* count = object->transform().Find(std::string(row) + "/Count"))
                    return count->gameObject().GetComponent<eng::Text>()->text;
        return "?";
    }
};

TEST(LevelFeedback, ABlowFlashesAndSoundsAndTheCampHealsWithSparkles) {
    Camp camp;
    camp.Frames(2);
    camp.AwayFromCamp();
    camp.player.TakeDamage(30, {1, 0, 0}, 0.0f);
    EXPECT_EQ(camp.Sounding(6), 1);
    auto* body = camp.player.transform().Find("Model")->gameObject().GetComponent<eng::MeshRenderer>();
    EXPECT_EQ(body->sharedMaterials().front(), camp.player.hitOverlayMaterial);
    camp.Seconds(0.3);
    EXPECT_NE(body->sharedMaterials().front(), camp.player.hitOverlayMaterial);

    camp.PutPlayer(camp.delivery.transform().position());
    camp.Frames(1);
    EXPECT_TRUE(camp.player.IsFullHp());
    EXPECT_EQ(camp.Sounding(14), 1);
    EXPECT_TRUE(camp.player.healEffectPS->isEmitting());
    camp.Seconds(0.5);
    EXPECT_GT(camp.player.healEffectPS->particleCount(), 0);
    camp.Seconds(1.5);
    EXPECT_FALSE(camp.player.healEffectPS->isEmitting());
}

TEST(LevelFeedback, ALevelUpBurstsSoundsAndPulsesTheBadge) {
    Camp camp;
    camp.Frames(2);
    eng::Transform* badge = nullptr;
    for (const auto& object : camp.scene().objects())
        if (object && object->name == "LevelBadge") badge = &object->transform();
    ASSERT_NE(badge, nullptr);
    game::GameManager::Instance->AddExp(110);
    EXPECT_EQ(game::GameManager::Instance->playerLevel, 2);
    EXPECT_EQ(camp.Sounding(13), 1);
    EXPECT_TRUE(camp.player.levelUpEffectPS->isEmitting());
    camp.Frames(3);
    EXPECT_GT(badge->localScale().x, 1.0f);
    EXPECT_GT(camp.player.levelUpEffectPS->particleCount(), 20);
    camp.Seconds(1.0);
    EXPECT_FLOAT_EQ(badge->localScale().x, 1.0f);
}

TEST(LevelFeedback, ADeliveryFliesToTheFireFreezesMeatAtAColdFireAndFillsTheBank) {
    Camp camp;
    camp.Frames(2);
    ASSERT_FALSE(camp.fire.IsBurning());  // a new game: no wood banked yet
    EXPECT_EQ(camp.BankLabel("Wood"), "0");
    camp.AwayFromCamp();
    game::Backpack::Instance->TryAdd(ResourceType::Wood, 6);
    game::Backpack::Instance->TryAdd(ResourceType::Meat, 3);
    game::Backpack::Instance->TryAdd(ResourceType::Gem, 2);

    camp.PutPlayer(camp.delivery.transform().position());
    camp.Frames(1);
    EXPECT_EQ(camp.Sounding(11), 1);
    EXPECT_EQ(game::Backpack::Instance->currentUsed, 0);
    EXPECT_EQ(camp.BankLabel("Wood"), "6");
    EXPECT_EQ(camp.BankLabel("Meat"), "0");
    EXPECT_EQ(camp.BankLabel("Gem"), "2");
    // Wood and gems fly into the fire; the meat bursts out around the player, frozen.
    EXPECT_EQ(camp.Active("Piece_Wood"), 5);
    EXPECT_EQ(camp.Active("Piece_Gem"), 5);
    EXPECT_EQ(camp.Active("Piece_Meat"), 0);
    int frozen = 0;
    for (game::Wood* piece : camp.scene().FindObjectsOfType<game::Wood>())
        if (piece->IsFrozenMeat()) ++frozen;
    EXPECT_GT(frozen, 0);
    camp.Seconds(1.0);
    EXPECT_EQ(camp.Active("Piece_Wood"), 0);  // landed in the fire and back in their ring
    EXPECT_TRUE(camp.fire.IsBurning());       // the wood relit the fire
}

TEST(LevelFeedback, EveryPaidGemIsThrownToTheFire) {
    Camp camp;
    camp.Frames(2);
    game::PlayerInventory::Instance->TryAdd(ResourceType::Gem, 4);
    game::GameManager::Instance->playerLevel = 4;
    camp.Frames(2);
    ASSERT_TRUE(camp.fire.IsUpgradeZoneActive());
    auto* pad = camp.scene().FindObjectOfType<game::CampfireUpgradeZone>();
    camp.PutPlayer(pad->transform().position());
    int thrown = 0;
    for (int i = 0; i < 30; ++i) {
        camp.Frames(1);
        thrown = std::max(thrown, camp.Active("Piece_Gem"));
    }
    EXPECT_EQ(pad->depositedGems, 4);
    EXPECT_GE(thrown, 1);
    EXPECT_EQ(camp.BankLabel("Gem"), "0");
}

}  // namespace
