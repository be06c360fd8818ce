#pragma once
// The physics layers of the default level (an object's layer is its colliders' layer).
namespace game::LevelLayers {

inline constexpr int Default = 0;
inline constexpr int Ground = 8;
inline constexpr int Obstacle = 9;  // stones, rock walls, ice barriers, the map's edge
inline constexpr int Player = 10;
inline constexpr int Monster = 11;
inline constexpr int Tree = 12;
inline constexpr int Piece = 13;
inline constexpr int Companion = 14;
inline constexpr int IceBlock = 15;  // ice blocks with a companion inside: the only layer a tap on them tests

constexpr unsigned Mask(int layer) {
    return 1u << layer;
}

}  // namespace game::LevelLayers
