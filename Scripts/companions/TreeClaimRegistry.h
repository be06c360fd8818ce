#pragma once
// Which woodcutter works on which tree, shared by all woodcutters. A claim counts only while its
// woodcutter exists and is active and enabled, so a frozen, disabled or destroyed woodcutter's tree
// is free for the next one that asks.
namespace eng {
struct Vector3;
}

namespace game {

class Tree;
class WoodcutterCompanion;

class TreeClaimRegistry {
public:
    // Records who as the tree's owner; false for no tree or a tree a live woodcutter holds
    // (claiming one's own tree again succeeds).
    static bool TryClaim(Tree* tree, WoodcutterCompanion* who);
    // Removes the claim only when who holds it.
    static void Release(Tree* tree, WoodcutterCompanion* who);
    // False for no tree; true when nobody live holds it.
    static bool IsFree(Tree* tree);
    // The live owner of the tree, or null.
    static WoodcutterCompanion* OwnerOf(Tree* tree);
    // The standing, free tree nearest to from on the ground (the oldest on ties) that who has not
    // just given up on, claimed for who; null when there is none.
    static Tree* FindNearestFreeTree(const eng::Vector3& from, WoodcutterCompanion* who);
};

}  // namespace game
