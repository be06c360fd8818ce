/*
 * Keeps a flat list that pairs trees with the woodcutters holding them. Whether a claim still
 * counts is judged when somebody asks: the entry of an inactive woodcutter stays in the list, and
 * the next TryClaim on that tree overwrites it in place. Lookups go through Find, which also
 * prunes entries of destroyed trees, so even a plain query can shorten and reorder the list.
 */
#include "Scripts/companions/TreeClaimRegistry.h"

#include <limits>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Scripts/companions/WoodcutterCompanion.h"
#include "Scripts/world/Tree.h"

namespace game {

namespace {

struct Claim {
    eng::Ref<Tree> tree;
    eng::Ref<WoodcutterCompanion> owner;
};

// A handful of claims at most (one per woodcutter): a flat list, searched in place, never
// allocates once it has grown to the number of woodcutters.
std::vector<Claim> g_claims;
eng::StaticReset::Entry g_reset{[] { g_claims.clear(); }};

bool Live(const eng::Ref<WoodcutterCompanion>& who) {
    return who && who->isActiveAndEnabled();
}

// The claim on tree, or null; claims of trees that no longer exist are dropped on the way.
Claim* Find(const Tree* tree) {
    for (size_t i = 0; i < g_claims.size();) {
        Tree* t = g_claims[i].tree.get();
        if (t == nullptr) {
            // The last entry fills the gap, and i stays where it is because that entry has not
            // been looked at yet.
            g_claims[i] = g_claims.back();
            g_claims.pop_back();
            continue;
        }
        if (t == tree) return &g_claims[i];
        ++i;
    }
    return nullptr;
}

void Erase(Claim* claim) {
    *claim = g_claims.back();
    g_claims.pop_back();
}

bool Standing(const Tree* tree) {
    return tree->currentHealth > 0;
}

// A tree that who itself holds counts as taken here, since IsFree does not ask which live
// woodcutter owns it.
bool Wanted(Tree* tree, const WoodcutterCompanion* who) {
    return Standing(tree) && TreeClaimRegistry::IsFree(tree) &&
           (who == nullptr || !who->IsSkippingTree(tree));
}

}  // namespace

bool TreeClaimRegistry::TryClaim(Tree* tree, WoodcutterCompanion* who) {
    if (tree == nullptr) return false;
    if (Claim* claim = Find(tree)) {
        if (Live(claim->owner) && claim->owner.get() != who) return false;
        // Reached for the asker's own claim or a lapsed one; reusing the entry keeps it at one per
        // tree.
        claim->owner = who;
        return true;
    }
    g_claims.push_back({eng::Ref<Tree>(tree), eng::Ref<WoodcutterCompanion>(who)});
    return true;
}

void TreeClaimRegistry::Release(Tree* tree, WoodcutterCompanion* who) {
    if (tree == nullptr) return;
    Claim* claim = Find(tree);
    if (claim != nullptr && claim->owner.get() == who) Erase(claim);
}

bool TreeClaimRegistry::IsFree(Tree* tree) {
    if (tree == nullptr) return false;
    const Claim* claim = Find(tree);
    return claim == nullptr || !Live(claim->owner);
}

WoodcutterCompanion* TreeClaimRegistry::OwnerOf(Tree* tree) {
    const Claim* claim = tree != nullptr ? Find(tree) : nullptr;
    return claim != nullptr && Live(claim->owner) ? claim->owner.get() : nullptr;
}

Tree* TreeClaimRegistry::FindNearestFreeTree(const eng::Vector3& from, WoodcutterCompanion* who) {
    const std::vector<Tree*>& trees = Tree::ActiveTrees();
    Tree* best = nullptr;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (Tree* tree : trees) {
        if (!Wanted(tree, who)) continue;
        const eng::Vector3 p = tree->transform().position();
        const float dx = p.x - from.x, dz = p.z - from.z;
        const float sqr = dx * dx + dz * dz;
        if (sqr < bestSqr) {  // strictly nearer: the oldest tree wins a tie
            bestSqr = sqr;
            best = tree;
        }
    }
    // The scan only compares, and the winner alone is claimed. The loop below is the fallback and
    // takes the first tree it can claim, whatever its distance.
    if (best != nullptr && TryClaim(best, who)) return best;
    for (Tree* tree : trees)
        if (Wanted(tree, who) && TryClaim(tree, who)) return tree;
    return nullptr;
}

}  // namespace game
