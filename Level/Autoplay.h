#pragma once
// A simple bot that plays the default level like a thumb on the joystick: it steers through the
// input system's axes (as the keyboard does), so the player moves, chops, fights and delivers by
// the game's own rules. It walks the navigation mesh's path to each target, corner by corner, as the
// guide's arrow points. It keeps the fire fed, carries a full bag home, pays gems at the deposit
// zone, hunts in open zones, brings frozen companions home to the rescue station, and buys stat stages,
// rank-ups and weapons as the upgrade and equipment screens would, and taps the companion card away once
// it has read it. Added by the level when autoplay is asked
// for.
#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Level/AutoplayRescue.h"
#include "Scripts/common/RouteAhead.h"

namespace eng {
class Transform;
}

namespace game {

class CampfireManager;
class Monster;
class PlayerController;
class Tree;
class ZoneManager;

class Autoplay : public eng::Behaviour {
public:
    enum class Goal { Idle, Chop, Deliver, Deposit, Hunt, Revive, Rescue };

    struct Zone {
        eng::Ref<ZoneManager> manager;
        int number = 1;  // which campfire flag opens it (1..3)
    };

    // Scene-set by the level.
    eng::Ref<CampfireManager> campfire;
    eng::Ref<eng::Transform> deliveryPoint;  // where the carried load is banked
    eng::Ref<eng::Transform> depositPoint;   // the gem deposit zone
    std::vector<Zone> zones;
    AutoplayRescue rescue;          // the ice blocks and the station
    float thinkInterval = 0.25f;    // seconds between choices of goal and target
    float shopInterval = 1.0f;      // seconds between shopping rounds
    float popupReadSeconds = 2.0f;  // how long the bot looks at the companion card before tapping it away
    // Monsters whose blow takes more than 1/blowsToWalkAway of the player's full health are left alone.
    float blowsToWalkAway = 2.1f;
    float cautiousBlows = 3.5f;  // the same for cautionSeconds after a death
    float cautionSeconds = 900.0f;
    float retreatHealth = 1.0f / 3.0f;  // below this share of its health the bot goes home to heal
    int woodReserveMinutes = 4;         // the fire's stock the bot keeps banked before hunting

    Goal goal() const { return _goal; }
    static const char* GoalName(Goal goal);  // "idle", "chop", ...
    // Number of purchases the bot has made (stages, rank-ups, weapons).
    int purchases() const { return _purchases; }

protected:
    void Start() override;
    void Update() override;

private:
    void Think();
    void Shop();
    void TapRevive();
    void ClosePopup(float now);
    bool ZoneOpen(int number) const;
    Tree* NearestTree(const eng::Vector3& from) const;
    Monster* NearestMonster(const eng::Vector3& from) const;
    void Steer(float dt);
    bool LoadBuysSomething(int carried, int capacity) const;

    eng::Ref<PlayerController> _player;
    std::vector<eng::Ref<Tree>> _trees;
    Goal _goal = Goal::Idle;
    eng::Vector3 _target;
    RouteAhead _route;
    float _arriveDistance = 1.0f;
    float _nextThink = 0;
    float _nextShop = 0;
    // Unsticking: every second the bot checks that it walked; when it did not, it sidesteps.
    float _progressCheckAt = 0;
    eng::Vector3 _checkFrom;
    float _sidestepUntil = 0;
    float _sidestepSign = 1;
    int _purchases = 0;
    float _lastDeathAt = -1;        // game time of the last death; -1 before any
    float _popupSince = -1;         // game time the companion card was first seen open; -1 while closed
    long long _shopSignature = -1;  // banked meat and gems and the player level at the last round
    std::string _reason;            // why a weapon cannot be bought yet (kept: its room is reused)
};

}  // namespace game
