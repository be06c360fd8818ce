#pragma once
// Records icon drawings as lists of signed-distance shapes for the interface
// shader (GlInterfacePass). An icon lives in the square [-1, 1] x [-1, 1],
// y up. Its shapes are grouped into layers painted bottom to top: Fill() or
// Erase() opens a layer, the shapes after it join it (union), and a shape
// after Cut() is taken out of the layer instead. A layer is painted once, so
// shapes of one layer never darken each other where they overlap.
//
// Each shape is kTexelsPerShape RGBA float texels:
//   0: kind, op (0 opens a layer, 1 joins, 2 cuts), paint, grow
//   1: parameters 0-3, 2: parameters 4-5, 3: the fixed paint colour.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"

namespace eng {

// How a layer is coloured: the image colour, that colour darker or lighter,
// a colour of its own (times the image's alpha), or cleared to see-through.
enum class IconPaint { Tint = 0, Shade = 1, Light = 2, Fixed = 3, Erase = 4 };

class GlIconBuilder {
public:
    static constexpr int kTexelsPerShape = 4;
    struct Entry {
        std::string name;
        int first = 0;  // first shape
        int count = 0;
    };

    // Starts the drawing of a named icon (ends the previous one).
    void Begin(std::string name);
    // Places the following shapes: turned by degrees (counter-clockwise),
    // scaled, then moved by offset. Begin resets it.
    void SetFrame(Vector2 offset, float degrees = 0.0f, float scale = 1.0f);

    GlIconBuilder& Fill(IconPaint paint = IconPaint::Tint);
    GlIconBuilder& Fill(Color fixed);
    GlIconBuilder& Erase();
    // Grows (or with a negative amount shrinks) the layer's following shapes.
    GlIconBuilder& Grow(float amount);
    // The next shape is taken out of the layer.
    GlIconBuilder& Cut();

    void Circle(Vector2 c, float r);
    void Ellipse(Vector2 c, float rx, float ry, float degrees = 0.0f);
    void Box(Vector2 c, float halfW, float halfH, float corner = 0.0f, float degrees = 0.0f);
    void Capsule(Vector2 a, Vector2 b, float radius);
    void Triangle(Vector2 a, Vector2 b, Vector2 c);
    // Convex quadrilateral, corners in order.
    void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
    // A band of a circle with round ends, centred on the direction (degrees
    // from +x), spanning halfDegrees to each side (180 is a full ring).
    void Arc(Vector2 c, float r, float halfWidth, float directionDegrees, float halfDegrees);
    // A star of points tips, the first pointing up (turned by degrees).
    void Star(Vector2 c, float outer, float inner, int points, float degrees = 0.0f);

    const std::vector<Entry>& entries() const { return _entries; }
    const std::vector<float>& data() const { return _data; }
    int shapeCount() const { return static_cast<int>(_data.size()) / (kTexelsPerShape * 4); }

private:
    enum Kind { kCircle = 0, kBox = 1, kCapsule = 2, kTriangle = 3, kArc = 4, kStar = 5, kEllipse = 6 };
    void Push(Kind kind, const float params[6]);
    Vector2 Place(Vector2 p) const;
    float Turn(float degrees) const { return (degrees + _degrees) * 0.017453293f; }

    std::vector<Entry> _entries;
    std::vector<float> _data;
    Vector2 _offset;
    float _degrees = 0.0f;
    float _scale = 1.0f;
    IconPaint _paint = IconPaint::Tint;
    Color _fixed = Color::white();
    float _grow = 0.0f;
    bool _layerOpen = false;
    bool _cutNext = false;
    bool _joinNext = false;  // the second half of a quad joins even after a cut
};

}  // namespace eng
