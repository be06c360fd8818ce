#pragma once
// The monsters' shoving, worked out once per physics step for the whole crowd instead of by a
// sphere query per monster: for every active monster, its push away from the neighbours within its
// push radius and its separation steer from those within its separation radius (their bodies
// touching it, as a query would find them). The monsters are binned on the ground plane and each
// near pair is looked at once; every monster then reads its own share. All of a step's pushes are
// measured from where the crowd stood when the step began.
namespace game {

class MonsterCrowd {
public:
    // Works the crowd out for the physics step stamped `fixedTime`, unless that is already done.
    static void Prepare(double fixedTime);
};

}  // namespace game
