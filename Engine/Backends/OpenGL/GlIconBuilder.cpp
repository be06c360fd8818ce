/*
 * Turns drawing calls into a flat float array of shapes, with an entry per icon giving its first
 * shape and count. Fill or Erase sets the paint for a new layer, each shape method places its
 * points through the current frame, and Push writes the record and settles whether it opens, joins
 * or cuts the layer. Begin must come before an icon's shapes, since Push counts them for the
 * latest entry.
 */
#include "Engine/Backends/OpenGL/GlIconBuilder.h"

#include <cmath>
#include <utility>

namespace eng {

void GlIconBuilder::Begin(std::string name) {
    // The icon starts at the next shape to be written: with 48 floats stored, 16 per shape, first
    // is 3.
    _entries.push_back({std::move(name), shapeCount(), 0});
    SetFrame({0.0f, 0.0f});
    _layerOpen = false;
    _cutNext = false;
}

// Replaces the frame rather than adding to it, and leaves shapes already pushed as they were.
void GlIconBuilder::SetFrame(Vector2 offset, float degrees, float scale) {
    _offset = offset;
    _degrees = degrees;
    _scale = scale;
}

GlIconBuilder& GlIconBuilder::Fill(IconPaint paint) {
    _paint = paint;
    _fixed = Color::white();
    // Grow is reset here, so it has to be called after Fill or Erase.
    _grow = 0.0f;
    _layerOpen = false;
    return *this;
}

GlIconBuilder& GlIconBuilder::Fill(Color fixed) {
    // Sets the colour to white, so the real one must be assigned afterwards.
    Fill(IconPaint::Fixed);
    _fixed = fixed;
    return *this;
}

GlIconBuilder& GlIconBuilder::Erase() {
    return Fill(IconPaint::Erase);
}

GlIconBuilder& GlIconBuilder::Grow(float amount) {
    _grow = amount;
    return *this;
}

GlIconBuilder& GlIconBuilder::Cut() {
    _cutNext = true;
    return *this;
}

// Turn, then scale, then move: with offset (0.5, 0), 90 degrees and scale 0.5, the point (1, 0)
// lands on (0.5, 0.5).
Vector2 GlIconBuilder::Place(Vector2 p) const {
    const float a = _degrees * 0.017453293f;
    const float c = std::cos(a), s = std::sin(a);
    return {_offset.x + (p.x * c - p.y * s) * _scale, _offset.y + (p.x * s + p.y * c) * _scale};
}

// Parameters arrive already placed and scaled; only grow is scaled here, with the frame in force
// for this shape. The cut request is used up by one shape.
void GlIconBuilder::Push(Kind kind, const float params[6]) {
    float op = 1.0f;
    if (!_layerOpen)
        op = 0.0f;
    else if (_cutNext)
        op = 2.0f;
    if (_joinNext) op = 1.0f;
    _layerOpen = true;
    _cutNext = false;
    const float texels[kTexelsPerShape * 4] = {static_cast<float>(kind),
                                               op,
                                               static_cast<float>(_paint),
                                               _grow * _scale,
                                               params[0],
                                               params[1],
                                               params[2],
                                               params[3],
                                               params[4],
                                               params[5],
                                               0.0f,
                                               0.0f,
                                               _fixed.r,
                                               _fixed.g,
                                               _fixed.b,
                                               _fixed.a};
    _data.insert(_data.end(), texels, texels + kTexelsPerShape * 4);
    if (!_entries.empty()) ++_entries.back().count;
}

// Lengths take the frame's scale only, while centres go through Place.
void GlIconBuilder::Circle(Vector2 c, float r) {
    const Vector2 p = Place(c);
    const float params[6] = {p.x, p.y, r * _scale, 0, 0, 0};
    Push(kCircle, params);
}

void GlIconBuilder::Ellipse(Vector2 c, float rx, float ry, float degrees) {
    const Vector2 p = Place(c);
    const float params[6] = {p.x, p.y, rx * _scale, ry * _scale, Turn(degrees), 0};
    Push(kEllipse, params);
}

void GlIconBuilder::Box(Vector2 c, float halfW, float halfH, float corner, float degrees) {
    const Vector2 p = Place(c);
    const float params[6] = {p.x, p.y, halfW * _scale, halfH * _scale, Turn(degrees), corner * _scale};
    Push(kBox, params);
}

void GlIconBuilder::Capsule(Vector2 a, Vector2 b, float radius) {
    const Vector2 p = Place(a), q = Place(b);
    const float params[6] = {p.x, p.y, q.x, q.y, radius * _scale, 0};
    Push(kCapsule, params);
}

void GlIconBuilder::Triangle(Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 p = Place(a), q = Place(b), r = Place(c);
    const float params[6] = {p.x, p.y, q.x, q.y, r.x, r.y};
    Push(kTriangle, params);
}

void GlIconBuilder::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    // Push clears _cutNext with the first triangle, so the request is saved here and made again
    // for the second.
    const bool cut = _cutNext;
    Triangle(a, b, c);
    // The second half does what the first did: joins it, or cuts as well.
    if (cut)
        _cutNext = true;
    else
        _joinNext = true;
    // Shares the diagonal from a to c with the first triangle, which is why the corners must come
    // in order.
    Triangle(a, c, d);
    _joinNext = false;
}

// The direction turns with the frame, but halfDegrees is a width, so it is only converted to
// radians.
void GlIconBuilder::Arc(Vector2 c, float r, float halfWidth, float directionDegrees, float halfDegrees) {
    const Vector2 p = Place(c);
    const float params[6] = {
        p.x, p.y, r * _scale, halfWidth * _scale, Turn(directionDegrees), halfDegrees * 0.017453293f};
    Push(kArc, params);
}

// The tip count travels as a float, since the record holds nothing else.
void GlIconBuilder::Star(Vector2 c, float outer, float inner, int points, float degrees) {
    const Vector2 p = Place(c);
    const float params[6] = {p.x,          p.y, outer * _scale, inner * _scale, static_cast<float>(points),
                             Turn(degrees)};
    Push(kStar, params);
}

}  // namespace eng
