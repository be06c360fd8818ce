// The shared tree claims: one live woodcutter per tree, claims of frozen, disabled or destroyed
// woodcutters free for others, and the nearest free standing tree.
#include <gtest/gtest.h>

#include "Scripts/companions/TreeClaimRegistry.h"
#include "Tests/Scripts/Companions/WoodcutterFixture.h"

namespace {

using namespace woodcutter_test;
using game::TreeClaimRegistry;

class TreeClaimTest : public testing::Test {
public:
    Camp camp{{.trees = {{4.0f, 0.0f, 0.0f}, {-4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 9.0f}}}};
    WoodcutterCompanion& a = camp.AddWoodcutter({50.0f, 0.0f, 50.0f});
    WoodcutterCompanion& b = camp.AddWoodcutter({60.0f, 0.0f, 50.0f});
    game::Tree* t0 = camp.trees[0];
    game::Tree* t1 = camp.trees[1];
    game::Tree* t2 = camp.trees[2];
};

TEST_F(TreeClaimTest, OneLiveOwnerPerTree) {
    EXPECT_FALSE(TreeClaimRegistry::TryClaim(nullptr, &a));
    EXPECT_FALSE(TreeClaimRegistry::IsFree(nullptr));
    EXPECT_TRUE(TreeClaimRegistry::TryClaim(t0, &a));
    EXPECT_TRUE(TreeClaimRegistry::TryClaim(t0, &a));  // again: still a's
    EXPECT_FALSE(TreeClaimRegistry::TryClaim(t0, &b));
    EXPECT_FALSE(TreeClaimRegistry::IsFree(t0));
    TreeClaimRegistry::Release(t0, &b);  // not b's to release
    EXPECT_EQ(TreeClaimRegistry::OwnerOf(t0), &a);
    TreeClaimRegistry::Release(t0, &a);
    EXPECT_TRUE(TreeClaimRegistry::IsFree(t0));
    EXPECT_TRUE(TreeClaimRegistry::TryClaim(t0, &b));
}

TEST_F(TreeClaimTest, ClaimsOfFrozenDisabledOrDestroyedWoodcuttersAreFree) {
    ASSERT_TRUE(TreeClaimRegistry::TryClaim(t0, &a));
    a.gameObject().SetActive(false);
    EXPECT_TRUE(TreeClaimRegistry::IsFree(t0));
    EXPECT_TRUE(TreeClaimRegistry::TryClaim(t0, &b));
    a.gameObject().SetActive(true);
    EXPECT_FALSE(TreeClaimRegistry::TryClaim(t0, &a));  // b holds it now

    ASSERT_TRUE(TreeClaimRegistry::TryClaim(t1, &a));
    camp.scene->Destroy(a.gameObject());
    camp.Frames(1);
    EXPECT_TRUE(TreeClaimRegistry::IsFree(t1));
}

TEST_F(TreeClaimTest, NearestFreeStandingTreeIsClaimed) {
    EXPECT_EQ(TreeClaimRegistry::FindNearestFreeTree({3.0f, 0.0f, 0.0f}, &a), t0);
    EXPECT_EQ(TreeClaimRegistry::OwnerOf(t0), &a);
    // Taken, so b gets the next nearest; a tie goes to the older tree.
    EXPECT_EQ(TreeClaimRegistry::FindNearestFreeTree({0.0f, 0.0f, 0.0f}, &b), t1);
    TreeClaimRegistry::Release(t1, &b);
    EXPECT_EQ(TreeClaimRegistry::FindNearestFreeTree({0.0f, 0.0f, 0.0f}, &b), t1);
    // Felled trees and inactive ones are passed over.
    while (t2->currentHealth > 0)
        t2->TakeDamage(1);
    t1->gameObject().SetActive(false);
    TreeClaimRegistry::Release(t1, &b);
    EXPECT_EQ(TreeClaimRegistry::FindNearestFreeTree({0.0f, 0.0f, 8.0f}, &b), nullptr);
}

}  // namespace
