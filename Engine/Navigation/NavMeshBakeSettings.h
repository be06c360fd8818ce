#pragma once
// What a navigation mesh is baked from and for: the size of the agents it is made for, the
// voxel resolution, the colliders that take part and the area it covers.
#include "Engine/Math/Bounds.h"

namespace eng {

struct NavMeshBakeSettings {
    float agentRadius = 0.4f;     // metres kept clear of every wall and obstacle
    float agentHeight = 1.8f;     // metres of headroom a walkable cell needs
    float agentMaxClimb = 0.4f;   // steps up to this height (metres) are walked over
    float agentMaxSlope = 45.0f;  // degrees; steeper surfaces are not walkable
    float cellSize = 0.25f;       // metres per voxel on the ground plane
    float cellHeight = 0.2f;      // metres per voxel upward
    int tileSize = 64;            // voxels along a tile's edge (a tile re-bakes on its own)
    int layerMask = ~0;           // layers whose static colliders take part
    // Layers (among layerMask) whose colliders' flat tops may be walked on; the ground always is,
    // every other static collider is solid.
    int walkableLayers = 0;
    // The area the mesh covers; with a zero size, the ground's extent.
    Bounds bounds;
    int maxAgents = 256;      // agents and steering-only obstacles in the crowd at once
    int maxObstacles = 2048;  // carving obstacles at once
};

}  // namespace eng
