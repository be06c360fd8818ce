/*
 * Tracks the pieces lying on the ground and moves amounts between them. Settle either lists a
 * piece or, when the ground is crowded, gives its amount to a joinable neighbour; HandOver does
 * such a transfer at whatever distance; Leave takes a piece off the list. Each listed piece stores
 * its own slot in _lyingIndex, and a negative index means not listed.
 */
#include "Scripts/world/LyingPieces.h"

#include <limits>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/world/Wood.h"

namespace game {

int LyingPieces::crowdedAt = LyingPieces::kCrowdedAt;

namespace {

// Holds plain pointers, so a piece has to Leave before it is destroyed.
std::vector<Wood*> g_lying;
eng::StaticReset::Entry resetLying{[] {
    std::vector<Wood*>().swap(g_lying);
    LyingPieces::crowdedAt = LyingPieces::kCrowdedAt;
}};

}  // namespace

int LyingPieces::count() {
    return static_cast<int>(g_lying.size());
}

namespace {

// The nearest lying piece within reach (on the ground plane) that piece may join: the same kind and
// state, not on its way anywhere, with room for both values in an empty bag of cap units.
Wood* NearestJoinable(const Wood& piece, float reach, int cap) {
    const eng::Vector3 at = piece.transform().position();
    Wood* nearest = nullptr;
    // Distances are compared squared, and an infinite reach stays infinite when squared.
    float best = reach * reach;
    for (Wood* other : g_lying) {
        if (other == &piece || other->pieceType != piece.pieceType ||
            other->IsFrozenMeat() != piece.IsFrozenMeat() || other->isAbsorbing || other->isJumping)
            continue;
        // Summed in a wider type so that two large amounts cannot overflow; with cap 10, 6 + 4 may
        // join and 6 + 5 may not.
        if (static_cast<long long>(other->amountPerPiece) + piece.amountPerPiece > cap) continue;
        const eng::Vector3 p = other->transform().position();
        const float d2 = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
        if (d2 <= best) {
            best = d2;
            nearest = other;
        }
    }
    return nearest;
}

int BagCapacity() {
    return Backpack::Instance != nullptr ? Backpack::Instance->maxCapacity : 0;
}

}  // namespace

bool LyingPieces::HandOver(Wood& piece) {
    const int cap = BagCapacity();
    if (piece.amountPerPiece <= 0 || cap <= 0) return false;
    Wood* nearest = NearestJoinable(piece, std::numeric_limits<float>::infinity(), cap);
    if (nearest == nullptr) return false;
    nearest->amountPerPiece += piece.amountPerPiece;
    piece.amountPerPiece = 0;
    return true;
}

bool LyingPieces::Settle(Wood& piece) {
    if (piece._lyingIndex >= 0) return false;
    const int cap = BagCapacity();
    // Without a backpack cap is 0, so the piece is listed however crowded the ground is.
    if (count() >= crowdedAt && cap > 0) {
        if (Wood* nearest = NearestJoinable(piece, kJoinRadius, cap)) {
            nearest->amountPerPiece += piece.amountPerPiece;
            piece.amountPerPiece = 0;
            piece.JoinInto(*nearest);
            return true;
        }
    }
    if (g_lying.capacity() == 0) g_lying.reserve(256);  // kept: later settles do not allocate
    piece._lyingIndex = count();
    g_lying.push_back(&piece);
    return false;
}

void LyingPieces::Leave(Wood& piece) {
    if (piece._lyingIndex < 0) return;
    // Fills the gap with the last piece instead of shifting the rest: with five listed, when slot
    // 1 leaves, the piece in slot 4 moves to slot 1. A piece that is itself the last gets its own
    // index written back, so -1 must be set at the end.
    Wood* last = g_lying.back();
    g_lying[static_cast<size_t>(piece._lyingIndex)] = last;
    last->_lyingIndex = piece._lyingIndex;
    g_lying.pop_back();
    piece._lyingIndex = -1;
}

}  // namespace game
