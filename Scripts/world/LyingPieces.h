#pragma once
// The resource pieces lying settled in the world, listed as they settle and as they leave (taken,
// flying in, put away). While many lie about (a full bag, long play) a piece that settles next to a
// lying piece of the same kind and state joins it: the lying piece then carries both values, and
// the newcomer flies into it and goes back to its ring. So the pieces and their rings stay bounded,
// and no unit is lost. A joined value never exceeds what an empty bag can take.
namespace game {

class Wood;

class LyingPieces {
public:
    // Pieces joined only while at least this many lie settled (a designed static, reset per scene).
    static int crowdedAt;
    static constexpr int kCrowdedAt = 40;
    static constexpr float kJoinRadius = 2.5f;  // on the ground plane

    // A piece has just settled: it joins a lying piece nearby (true: it is on its way into it and
    // worth nothing more itself), or lies among the others (false).
    static bool Settle(Wood& piece);
    // The piece's value goes to the nearest lying piece of its kind and state that has room for it (as
    // a join does, at any distance); true when one took it, and the piece is then worth nothing.
    static bool HandOver(Wood& piece);
    // The piece no longer lies (taken, flying, deactivated); nothing when it was not listed.
    static void Leave(Wood& piece);
    static int count();
};

}  // namespace game
