#pragma once
// What an Image shows. The game ships no bitmaps: a sprite is a shape the
// renderer draws procedurally, optionally named (an icon the renderer knows,
// such as "wood" or "sound_on"). Sizes are in canvas units.
#include <string>
#include <utility>

namespace eng {

enum class SpriteShape { None, Rect, RoundedRect, Circle, Ring, Icon };

struct Sprite {
    SpriteShape shape = SpriteShape::None;
    std::string name;
    float cornerRadius = 0.0f;  // RoundedRect
    float ringWidth = 0.0f;     // Ring: thickness of the band

    static Sprite MakeRect(std::string spriteName = {}) {
        return {SpriteShape::Rect, std::move(spriteName), 0, 0};
    }
    static Sprite MakeRoundedRect(float radius, std::string spriteName = {}) {
        return {SpriteShape::RoundedRect, std::move(spriteName), radius, 0};
    }
    static Sprite MakeCircle(std::string spriteName = {}) {
        return {SpriteShape::Circle, std::move(spriteName), 0, 0};
    }
    static Sprite MakeRing(float width, std::string spriteName = {}) {
        return {SpriteShape::Ring, std::move(spriteName), 0, width};
    }
    static Sprite MakeIcon(std::string iconName) { return {SpriteShape::Icon, std::move(iconName), 0, 0}; }

    // An image without a sprite draws a plain rectangle of its colour.
    explicit operator bool() const { return shape != SpriteShape::None; }
    bool operator==(const Sprite&) const = default;
};

}  // namespace eng
