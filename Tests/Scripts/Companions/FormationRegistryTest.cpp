// The hunters' formation lists: one list per owner, indices fixed at registration, and only live
// hunters counted.
#include <gtest/gtest.h>

#include <vector>

#include "Scripts/companions/FormationRegistry.h"
#include "Tests/Scripts/Companions/HunterFixture.h"

namespace {

using namespace hunter_test;
using game::FormationRegistry;

TEST(FormationRegistry, IndicesStayFixedWhileTheCountFollowsLiveHunters) {
    Field f;
    eng::Transform* owner = &f.player().transform();
    EXPECT_EQ(FormationRegistry::Register(nullptr, nullptr), 0);
    EXPECT_EQ(FormationRegistry::Count(nullptr), 1);
    HunterCompanion& a = f.AddHunter({0.0f, 0.0f, -2.0f});
    HunterCompanion& b = f.AddHunter({1.0f, 0.0f, -2.0f});
    HunterCompanion& c = f.AddHunter({2.0f, 0.0f, -2.0f});
    EXPECT_EQ(a.slotIndex(), 0);
    EXPECT_EQ(b.slotIndex(), 1);
    EXPECT_EQ(c.slotIndex(), 2);
    EXPECT_EQ(FormationRegistry::Count(owner), 3);
    EXPECT_EQ(FormationRegistry::Register(owner, &b), 1);  // once only

    // b leaves: the count shrinks, the others keep their indices until they register again.
    b.SetEnabled(false);
    EXPECT_EQ(FormationRegistry::Count(owner), 2);
    EXPECT_EQ(c.slotIndex(), 2);
    f.level.scene->Destroy(a.gameObject());
    f.Frames(1);
    EXPECT_EQ(FormationRegistry::Count(owner), 1);
    FormationRegistry::Unregister(owner, &c);
    EXPECT_EQ(FormationRegistry::Count(owner), 1);  // never below one
    EXPECT_EQ(FormationRegistry::Register(owner, &c), 0);
}

TEST(FormationRegistry, ManyHuntersLeavingAndJoiningKeepTheCountAndTheNewIndices) {
    // Holes left by hunters that go are closed once they outnumber the hunters: the ones that stay keep
    // their place in the list, and newcomers still take the index after every hunter that counts.
    Field f;
    eng::Transform* owner = &f.player().transform();
    std::vector<HunterCompanion*> hunters;
    for (int i = 0; i < 12; ++i)
        hunters.push_back(&f.AddHunter({static_cast<float>(i), 0.0f, -2.0f}));
    EXPECT_EQ(FormationRegistry::Count(owner), 12);
    for (int i = 0; i < 12; ++i)
        if (i != 3 && i != 9) hunters[static_cast<size_t>(i)]->SetEnabled(false);
    EXPECT_EQ(FormationRegistry::Count(owner), 2);
    HunterCompanion& late = f.AddHunter({0.0f, 0.0f, -4.0f});
    EXPECT_EQ(late.slotIndex(), 2);
    EXPECT_EQ(FormationRegistry::Count(owner), 3);
    EXPECT_EQ(FormationRegistry::Register(owner, hunters[9]), 1);
    EXPECT_EQ(FormationRegistry::Register(owner, &late), 2);
    hunters[3]->SetEnabled(false);
    EXPECT_EQ(FormationRegistry::Count(owner), 2);
    EXPECT_EQ(FormationRegistry::Register(owner, hunters[9]), 0);
    hunters[0]->SetEnabled(true);  // back: at the end
    EXPECT_EQ(hunters[0]->slotIndex(), 2);
    EXPECT_EQ(FormationRegistry::Count(owner), 3);
}

}  // namespace
