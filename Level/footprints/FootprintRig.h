#pragma once
// Puts footprints and steam on a character: a FootprintSpawner on the object whose animator raises
// the walk clip's "OnFootstepL" / "OnFootstepR" events (the character itself when it has no
// animator), with two feet "FootL" and "FootR" beside it and the look of FootprintAssets.
namespace eng {
class GameObject;
class Prefab;
}  // namespace eng

namespace game {

class FootprintAssets;
class FootprintSpawner;

struct FootprintRigOptions {
    int poolSize = 48;       // decals made for this character
    int smokePoolSize = 16;  // puffs made for this character
};

// Works on a live character (the pools are made at once) as well as inside a prefab recipe (they
// are made when the copy wakes). assets must outlive the spawner.
FootprintSpawner& AttachFootprints(eng::GameObject& character, const FootprintAssets& assets,
                                   const FootprintRigOptions& options = {});

// A copy of base whose recipe also attaches footprints, for characters made from a pool or a
// template. assets must outlive the copy.
eng::Prefab WithFootprints(const eng::Prefab& base, const FootprintAssets& assets,
                           const FootprintRigOptions& options = {});

}  // namespace game
