// Trees: one piece per accepted hit, chips while standing, felling, regrowth, meshes by damage.
#include <gtest/gtest.h>

#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Tween/TweenManager.h"
#include "Tests/Support/GameResourceScene.h"
#include "Tests/Support/LogCapture.h"

namespace {

using test::GameResourceScene;

TEST(Tree, FiveHitsGiveFivePiecesFourChipsThenFellsAndRegrowsAfterSixtySeconds) {
    GameResourceScene s;
    game::Tree& tree = *s.trees[0];
    s.Frames(1);
    EXPECT_EQ(tree.currentHealth, 5);
    for (int hit = 1; hit <= 5; ++hit) {
        tree.TakeDamage(1);
        EXPECT_EQ(static_cast<int>(s.ActivePieces().size()), hit) << "hit " << hit;
        EXPECT_EQ(s.ActiveCount("Tree_Fragment"), std::min(hit, 4)) << "hit " << hit;
        EXPECT_EQ(tree.meshFilter->sharedMesh(), s.prefabs.treeHealthMeshes[static_cast<size_t>(hit)]);
    }
    EXPECT_EQ(tree.currentHealth, 0);
    EXPECT_FALSE(tree.capsuleCol->enabled());
    EXPECT_TRUE(tree.isRegenerating);

    // Felled: further hits are ignored.
    tree.TakeDamage(1);
    EXPECT_EQ(s.ActivePieces().size(), 5u);

    s.RunFor(59.8f);
    EXPECT_EQ(tree.currentHealth, 0);
    EXPECT_FALSE(tree.capsuleCol->enabled());
    s.RunFor(0.3f);
    EXPECT_EQ(tree.currentHealth, 5);
    EXPECT_TRUE(tree.capsuleCol->enabled());
    EXPECT_FALSE(tree.isRegenerating);
    EXPECT_EQ(tree.meshFilter->sharedMesh(), s.prefabs.treeHealthMeshes[0]);
    tree.TakeDamage(1);
    EXPECT_EQ(tree.currentHealth, 4);
}

TEST(Tree, HitsByDamage) {
    struct Case {
        int damage;
        int health;
        int fragments;
    } cases[] = {{7, 0, 0}, {5, 0, 0}, {0, 5, 1}, {2, 3, 1}, {-3, 5, 1}};  // negative damage heals nothing
    for (const Case& c : cases) {
        GameResourceScene s;
        s.Frames(1);
        s.trees[0]->TakeDamage(c.damage);
        EXPECT_EQ(s.trees[0]->currentHealth, c.health) << c.damage;
        EXPECT_EQ(s.ActivePieces().size(), 1u) << c.damage;  // one piece whatever the damage
        EXPECT_EQ(s.ActiveCount("Tree_Fragment"), c.fragments) << c.damage;
    }
}

TEST(Tree, DroppedPieceJumpsOutLandsAtHeightAndKeepsItsTemplateType) {
    GameResourceScene s;
    s.Frames(1);
    game::Tree& tree = *s.trees[1];
    tree.TakeDamage(1);
    ASSERT_EQ(s.ActivePieces().size(), 1u);
    game::Wood& piece = *s.ActivePieces()[0];
    EXPECT_EQ(piece.pieceType, game::ResourceType::Wood);
    EXPECT_EQ(piece.amountPerPiece, 1);
    s.RunFor(0.4f);  // the 0.35 s jump is over, the 0.5 s settling not yet
    const eng::Vector3 p = piece.transform().position();
    EXPECT_FLOAT_EQ(p.y, 0.8f);
    const eng::Vector3 treeAt = tree.transform().position();
    const float away = eng::Vector2(p.x - treeAt.x, p.z - treeAt.z).magnitude();
    EXPECT_GE(away, 2.0f - 1e-3f);
    EXPECT_LE(away, 3.0f + 1e-3f);
    EXPECT_TRUE(s.scene->tweens().IsTweening(&piece.transform()));  // the tree's spin
}

TEST(Tree, AHitDuringTheShakeStillDropsButDoesNotRestartIt) {
    GameResourceScene s;
    s.Frames(1);
    game::Tree& tree = *s.trees[0];
    tree.TakeDamage(1);
    EXPECT_TRUE(tree.isBeingHit);
    s.RunFor(0.2f);
    tree.TakeDamage(1);
    EXPECT_EQ(s.ActivePieces().size(), 2u);
    EXPECT_EQ(tree.meshFilter->sharedMesh(), s.prefabs.treeHealthMeshes[2]);
    s.RunFor(0.15f);  // 0.35 s after the first hit: its shake is over, a restarted one would not be
    EXPECT_FALSE(tree.isBeingHit);
    EXPECT_EQ(tree.transform().rotation(), eng::Quaternion::identity());
}

TEST(Tree, FewerMeshesKeepTheLastAndMissingPartsSkipTheirSteps) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0});
    test::LogCapture logs;
    // A bare tree: no templates, no pool, no collider, no mesh filter.
    auto& bare = s.scene->CreateGameObject("Bare").AddComponent<game::Tree>();
    // A tree with two meshes for five stages.
    auto& go = s.scene->CreateGameObject("Short");
    go.AddComponent<eng::MeshFilter>();
    auto& two = go.AddComponent<game::Tree>();
    two.healthMeshes = {s.prefabs.treeHealthMeshes[0], s.prefabs.treeHealthMeshes[5]};
    s.Frames(1);
    for (int i = 0; i < 5; ++i) {
        bare.TakeDamage(1);
        two.TakeDamage(1);
    }
    EXPECT_EQ(bare.currentHealth, 0);
    EXPECT_TRUE(bare.isRegenerating);
    EXPECT_EQ(s.scene->FindObjectsOfType<game::Wood>().size(), 0u);
    EXPECT_EQ(go.GetComponent<eng::MeshFilter>()->sharedMesh(), s.prefabs.treeHealthMeshes[5]);
    EXPECT_EQ(logs.Count(eng::LogLevel::Error), 0);

    // Templates but no pool manager: fresh copies of the templates, outside every ring.
    two.woodPiecePrefab = &s.prefabs.dropWood;
    two.fragmentPrefab = &s.prefabs.treeFragment;
    s.RunFor(60.1f);
    two.TakeDamage(1);
    EXPECT_EQ(s.ActivePieces().size(), 1u);
    EXPECT_EQ(s.ActiveCount("Tree_Fragment"), 1);
}

TEST(Tree, ChipShrinksAndVanishesBackIntoItsRing) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 1});
    s.Frames(1);
    s.trees[0]->TakeDamage(1);
    eng::GameObject* chip = nullptr;
    for (const auto& go : s.scene->objects())
        if (go->name == "Tree_Fragment" && go->activeInHierarchy()) chip = go.get();
    ASSERT_NE(chip, nullptr);
    s.Frames(6);  // 0.2 s of 0.4
    EXPECT_NEAR(chip->transform().localScale().x, 0.5f, 0.01f);
    s.RunFor(0.25f);
    EXPECT_FALSE(chip->activeSelf());
    // Handed out again, it starts whole.
    s.trees[0]->TakeDamage(1);
    EXPECT_TRUE(chip->activeSelf());
    EXPECT_FLOAT_EQ(chip->transform().localScale().x, 1.0f);
}

}  // namespace
