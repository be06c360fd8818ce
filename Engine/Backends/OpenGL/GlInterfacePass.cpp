/*
 * Turns a scene's canvases into quads that share one vertex format and one shader, and draws them
 * in at most two batches. Draw collects world canvases first, then overlay canvases, into one
 * vertex list, while icons that need a cached picture queue extra quads in a second list. That
 * list is appended behind the visible quads, everything is uploaded at once, the queued pictures
 * are rendered into the cache, and only then are the two visible ranges drawn. The counts taken
 * between these steps mark the ranges, so their order matters.
 */
#include "Engine/Backends/OpenGL/GlInterfacePass.h"

#include "Engine/Backends/Frontend/GlApi.h"

#include <algorithm>
#include <cmath>

#include "Engine/Backends/Frontend/GlCheck.h"
#include "Engine/Backends/OpenGL/GlShaderSources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/VirtualJoystick.h"

namespace eng {
namespace {

// These values travel to the shader as floats in shape[0], so both sides must agree on the
// numbers.
enum ShapeKind {
    kRect = 0,
    kRoundedRect = 1,
    kCircle = 2,
    kRing = 3,
    kGlyph = 4,
    kEllipse = 5,
    kEllipseRing = 6,
    kIcon = 7,
    kCachedIcon = 8
};

// One unit is one pixel, with the origin at the lower left.
Matrix4x4 ScreenOrtho(int w, int h) {
    return Matrix4x4::Ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
}

}  // namespace

GlInterfacePass::~GlInterfacePass() {
    if (_program != 0) glDeleteProgram(_program);
    if (_vao != 0) glDeleteVertexArrays(1, &_vao);
    if (_vbo != 0) glDeleteBuffers(1, &_vbo);
    if (_ibo != 0) glDeleteBuffers(1, &_ibo);
}

bool GlInterfacePass::Init(const std::string& fontPath, std::string& error) {
    _program = GlCheck::CompileProgram(glsl::kInterfaceVertex, glsl::kInterfaceFragment, error);
    if (_program == 0) return false;
    _matrixLoc = glGetUniformLocation(_program, "u_matrix");
    glUseProgram(_program);
    // Texture units: 0 for the font, 1 for the icon shapes, 2 for the icon cache. Draw binds by
    // the same numbers. glUniform1i writes to the program in use, hence the glUseProgram before
    // it.
    glUniform1i(glGetUniformLocation(_program, "u_atlas"), 0);
    glUniform1i(glGetUniformLocation(_program, "u_icons"), 1);
    glUniform1i(glGetUniformLocation(_program, "u_cache"), 2);
    glUseProgram(0);

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const GLsizei stride = sizeof(Vertex);
    // An entry's position in this table becomes its attribute location, and its size is the number
    // of floats read.
    const struct {
        int size;
        size_t offset;
    } attribs[] = {{3, offsetof(Vertex, pos)},   {2, offsetof(Vertex, local)}, {2, offsetof(Vertex, uv)},
                   {4, offsetof(Vertex, color)}, {4, offsetof(Vertex, shape)}, {4, offsetof(Vertex, extra)},
                   {4, offsetof(Vertex, color2)}};
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attribs[i].size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(attribs[i].offset));
    }
    // The vertex array records this binding while it is bound, so Draw gets the index buffer back
    // by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBindVertexArray(0);
    _vertices.reserve(4096);
    _graphics.reserve(256);
    _lines.reserve(32);
    // Setup carries on whatever the font does; AddText asks loaded() before it uses the font.
    _font.Load(fontPath);
    if (!_icons.Upload()) {
        error = "interface icons: the float texture could not be made";
        return false;
    }
    if (!_iconCache.Init()) {
        error = "interface icons: the picture cache could not be made";
        return false;
    }
    _bakeVertices.reserve(256);
    return GlCheck::Ok("interface setup");
}

void GlInterfacePass::Draw(Scene& scene, const Camera* camera, int screenW, int screenH) {
    _drawCalls = 0;
    _quads = 0;
    _iconBakes = 0;
    _vertices.clear();
    _bakeVertices.clear();
    // Must come before any canvas is collected, because it may empty the atlas and would make
    // places already put into quads stale.
    _iconCache.BeginFrame();
    _worldCanvases.clear();
    const std::vector<Canvas*>& canvases = scene.ui().canvases();
    for (Canvas* c : canvases)
        if (c->renderMode == RenderMode::WorldSpace && camera != nullptr) _worldCanvases.push_back(c);
    if (canvases.empty()) return;

    // World panels far to near, so nearer ones cover farther ones.
    if (camera != nullptr) {
        const Vector3 eye = camera->transform().position();
        const auto farther = [&](Canvas* a, Canvas* b) {
            return (a->transform().position() - eye).sqrMagnitude() >
                   (b->transform().position() - eye).sqrMagnitude();
        };
        // An insertion sort works in place and keeps canvases at equal distance in their original
        // order. Distances 2, 9, 5 become 9, 2, 5 and then 9, 5, 2.
        for (size_t i = 1; i < _worldCanvases.size(); ++i)
            for (size_t j = i; j > 0 && farther(_worldCanvases[j], _worldCanvases[j - 1]); --j)
                std::swap(_worldCanvases[j], _worldCanvases[j - 1]);
    }
    for (Canvas* c : _worldCanvases)
        CollectCanvas(*c);
    // Everything before this count is drawn with the camera's matrix, everything after it in
    // screen pixels.
    const size_t worldVertices = _vertices.size();
    for (Canvas* c : canvases)
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) CollectCanvas(*c);
    // A queued bake always comes with a visible quad, so an empty list means there is nothing to
    // bake either.
    if (_vertices.empty()) return;

    // Counted before the bake quads are appended, so it is also the index of the first of them.
    const size_t quadCount = _vertices.size() / 4;
    _quads = static_cast<int>(quadCount);
    _iconBakes = static_cast<int>(_bakeVertices.size() / 4);
    _vertices.insert(_vertices.end(), _bakeVertices.begin(), _bakeVertices.end());
    const size_t allQuads = _vertices.size() / 4;
    glBindVertexArray(_vao);
    // The index pattern depends only on the quad's number, so it is rebuilt only when more quads
    // are needed than ever before. Quad 2 uses vertices 8 to 11 as 8, 9, 10 and 8, 10, 11. With
    // room for 1024, a frame of 1500 quads grows the buffer to 2048.
    if (allQuads > _iboQuads) {
        size_t target = std::max<size_t>(allQuads, _iboQuads * 2);
        target = std::max<size_t>(target, 1024);
        _indices.resize(target * 6);
        for (size_t q = 0; q < target; ++q) {
            const uint32_t v = static_cast<uint32_t>(q * 4);
            uint32_t* idx = &_indices[q * 6];
            idx[0] = v;
            idx[1] = v + 1;
            idx[2] = v + 2;
            idx[3] = v;
            idx[4] = v + 2;
            idx[5] = v + 3;
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(uint32_t)),
                     _indices.data(), GL_STATIC_DRAW);
        _iboQuads = target;
    }
    // Unlike the index buffer, this binding is not kept by the vertex array, and the upload below
    // needs it.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const size_t bytes = _vertices.size() * sizeof(Vertex);
    if (bytes > _vboCapacity) {
        // Growing to at least double keeps a slowly rising quad count from reallocating each
        // frame. The buffer keeps its name, so the attribute setup from Init still holds.
        _vboCapacity = std::max(bytes, _vboCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());

    glUseProgram(_program);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _icons.texture());
    // Without a depth test, the order of the quads alone decides what covers what. Depth testing,
    // depth writes and culling are still off when Draw returns.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Uses the program and the shape texture bound just above, and has to finish before the cache
    // is bound for the copies.
    if (_iconBakes > 0) BakeIcons(quadCount);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, _iconCache.texture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _font.texture());
    glEnable(GL_BLEND);
    // Keeps the framebuffer opaque: screenshots and compositors see alpha 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    const size_t worldQuads = worldVertices / 4;
    // World quads exist only when a camera was given, so the pointer is not null here.
    if (worldQuads > 0) Flush(camera->viewProjectionMatrix(), 0, worldQuads);
    Flush(ScreenOrtho(screenW, screenH), worldQuads, quadCount - worldQuads);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Renders the queued pictures into the cache texture. They sit in the vertex buffer from firstQuad
// on, with positions in atlas texels. This draw is not counted in _drawCalls.
void GlInterfacePass::BakeIcons(size_t firstQuad) {
    // The cache must not be sampled while it is drawn into.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint framebuffer = 0;
    GLint viewport[4] = {};
    // The caller's target and viewport are put back at the end, since the visible quads are drawn
    // there next.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, _iconCache.framebuffer());
    glViewport(0, 0, GlIconCache::kSize, GlIconCache::kSize);
    // Each picture must replace its texels, alpha included. Under the blend function Draw uses,
    // the target's alpha is kept, so it would stay at the 0 it was cleared to.
    glDisable(GL_BLEND);
    const float side = static_cast<float>(GlIconCache::kSize);
    const Matrix4x4 atlas = Matrix4x4::Ortho(0.0f, side, 0.0f, side, -1.0f, 1.0f);
    glUniformMatrix4fv(_matrixLoc, 1, GL_FALSE, atlas.m);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_iconBakes * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstQuad * 6 * sizeof(uint32_t)));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void GlInterfacePass::Flush(const Matrix4x4& matrix, size_t firstQuad, size_t quadCount) {
    if (quadCount == 0) return;
    glUniformMatrix4fv(_matrixLoc, 1, GL_FALSE, matrix.m);
    // The last argument is a byte offset into the index buffer: quad 10 starts at 10 * 6 * 4 =
    // 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstQuad * 6 * sizeof(uint32_t)));
    ++_drawCalls;
}

void GlInterfacePass::CollectCanvas(Canvas& canvas) {
    _graphics.clear();
    canvas.CollectGraphics(_graphics);
    Vector3 corners[4];
    for (Graphic* g : _graphics) {
        RectTransform& rt = g->rectTransform();
        Frame frame;
        frame.rect = rt.rect();
        // Also keeps the divisions below from dividing by zero.
        if (frame.rect.width <= 0.0f || frame.rect.height <= 0.0f) continue;
        rt.GetWorldCorners(corners);
        frame.origin = corners[0];
        // The axes are world steps per unit of the rectangle: if 200 units cover 300 pixels, axisX
        // is 1.5 long. Corner 0 is the lower left, 1 the upper left and 3 the lower right.
        frame.axisX = (corners[3] - corners[0]) / frame.rect.width;
        frame.axisY = (corners[1] - corners[0]) / frame.rect.height;
        frame.screen = canvas.renderMode == RenderMode::ScreenSpaceOverlay;
        if (const auto* image = ComponentCast<Image>(g))
            AddImage(*image, frame);
        else if (const auto* text = ComponentCast<Text>(g))
            AddText(*text, frame);
    }
    // Joysticks are given in screen pixels, so only overlay canvases draw them, after and
    // therefore above the canvas's graphics.
    if (canvas.renderMode != RenderMode::ScreenSpaceOverlay) return;
    _joysticks.clear();
    canvas.gameObject().GetComponentsInChildren<VirtualJoystick>(_joysticks);
    for (const VirtualJoystick* stick : _joysticks)
        if (stick->isActiveAndEnabled()) AddJoystick(*stick);
}

void GlInterfacePass::AddQuad(const Vector3 corners[4], const Vector2 local[4], const Vector2 uv[4],
                              Color color, const float shape[4], const float extra[4], Color color2) {
    AddQuadTo(_vertices, corners, local, uv, color, shape, extra, color2);
}

void GlInterfacePass::AddQuadTo(std::vector<Vertex>& out, const Vector3 corners[4], const Vector2 local[4],
                                const Vector2 uv[4], Color color, const float shape[4], const float extra[4],
                                Color color2) {
    // Corners arrive as lower left, upper left, upper right, lower right, which the index pattern
    // splits along the diagonal from 0 to 2. Exactly four vertices per quad are required, as all
    // quad counts come from dividing by 4.
    for (int i = 0; i < 4; ++i) {
        Vertex v{};
        v.pos[0] = corners[i].x;
        v.pos[1] = corners[i].y;
        v.pos[2] = corners[i].z;
        v.local[0] = local[i].x;
        v.local[1] = local[i].y;
        v.uv[0] = uv[i].x;
        v.uv[1] = uv[i].y;
        v.color[0] = color.r;
        v.color[1] = color.g;
        v.color[2] = color.b;
        v.color[3] = color.a;
        for (int k = 0; k < 4; ++k) {
            v.shape[k] = shape[k];
            v.extra[k] = extra[k];
        }
        v.color2[0] = color2.r;
        v.color2[1] = color2.g;
        v.color2[2] = color2.b;
        v.color2[3] = color2.a;
        out.push_back(v);
    }
}

void GlInterfacePass::AddImage(const Image& image, const Frame& frame) {
    const Color color = image.drawColor();
    if (color.a <= 0.0f) return;
    Rect r = frame.rect;
    const Sprite& sprite = image.sprite;
    if (image.preserveAspect && sprite) {
        // Keeps a centred square: 200 by 100 becomes 100 by 100, moved 50 to the right.
        const float side = std::min(r.width, r.height);
        r = Rect(r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side);
    }
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    // The small tolerance keeps rounding in the layout from turning a circle into an ellipse.
    const bool square = std::fabs(hw - hh) < 0.01f;
    float kind = kRect;
    float radius = 0.0f;
    float ring = 0.0f;
    const GlIconSet::Range* icon = nullptr;
    switch (sprite.shape) {
        case SpriteShape::None:
        case SpriteShape::Rect:
            break;
        case SpriteShape::RoundedRect:
            kind = kRoundedRect;
            radius = sprite.cornerRadius;
            break;
        case SpriteShape::Circle:
            kind = square ? kCircle : kEllipse;
            break;
        case SpriteShape::Ring:
            kind = square ? kRing : kEllipseRing;
            // Without a width of its own, the ring takes a fifth of the smaller half side: 6 for
            // halves of 50 and 30.
            ring = sprite.ringWidth > 0 ? sprite.ringWidth : std::min(hw, hh) * 0.2f;
            break;
        case SpriteShape::Icon:
            icon = _icons.Find(sprite.name);
            if (icon != nullptr) {
                // The shader reads the first shape from the radius slot and the count from the ring's.
                kind = kIcon;
                radius = static_cast<float>(icon->first);
                ring = static_cast<float>(icon->count);
            } else {
                // A name without a drawing: a rounded badge keeps the slot readable.
                kind = kRoundedRect;
                radius = std::min(hw, hh) * 0.35f;
            }
            break;
    }
    float fillMethod = 0.0f;
    float fillOrigin = 0.0f;
    if (image.type == ImageType::Filled) {
        fillMethod = image.fillMethod == FillMethod::Horizontal ? 1.0f
                     : image.fillMethod == FillMethod::Vertical ? 2.0f
                                                                : 3.0f;
        // Origin and direction share one number: 0 to 3 is clockwise, 4 to 7 the same origins the
        // other way, so origin 2 counterclockwise is 6.
        fillOrigin =
            static_cast<float>(std::clamp(image.fillOrigin, 0, 3)) + (image.fillClockwise ? 0.0f : 4.0f);
        if (image.fillAmount() <= 0.0f) return;
    }
    const float extra[4] = {ring, fillMethod, image.fillAmount(), fillOrigin};
    // World icons, and screen icons the cache turns down, go on to be drawn straight from their
    // shapes.
    if (icon != nullptr && frame.screen && AddCachedIcon(frame, r, *icon, color, extra)) return;
    const float shape[4] = {kind, hw, hh, radius};
    const Vector3 corners[4] = {frame.At(r.xMin(), r.yMin()), frame.At(r.xMin(), r.yMax()),
                                frame.At(r.xMax(), r.yMax()), frame.At(r.xMax(), r.yMin())};
    // Local coordinates are measured from the rectangle's centre, matching the half sizes in
    // shape.
    const Vector2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
    const Vector2 uv[4] = {};
    AddQuad(corners, local, uv, color, shape, extra, Color::clear());
}

bool GlInterfacePass::AddCachedIcon(const Frame& frame, const Rect& r, const GlIconSet::Range& icon,
                                    Color color, const float extra[4]) {
    // Only upright pictures map texel for pixel onto the screen.
    const float sx = frame.axisX.x;
    const float sy = frame.axisY.y;
    // Rejects mirrored, rotated or slanted frames; sideways drift may be at most a ten-thousandth
    // of the scale.
    if (sx <= 0.0f || sy <= 0.0f || std::fabs(frame.axisX.y) > 1e-4f * sx ||
        std::fabs(frame.axisY.x) > 1e-4f * sy)
        return false;
    const Vector3 low = frame.At(r.xMin(), r.yMin());
    // The picture's size in whole pixels: 40 units at scale 1.25 give 50. A result of 0 or above
    // 256 is refused by Acquire.
    const int width = static_cast<int>(std::lround(r.width * sx));
    const int height = static_cast<int>(std::lround(r.height * sy));
    const auto channel = [](float c) {
        return static_cast<uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    // Alpha stays out of the key, so an icon that fades keeps using one picture.
    const uint32_t rgb = channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
    GlIconCache::Slot slot;
    bool fresh = false;
    if (!_iconCache.Acquire(icon.first, width, height, rgb, slot, fresh)) return false;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float ax = static_cast<float>(slot.x);
    const float ay = static_cast<float>(slot.y);
    const Vector2 noUv[4] = {};
    if (fresh) {
        // Opaque colour, no fill: both apply when the picture is copied.
        const Vector3 at[4] = {{ax, ay, 0}, {ax, ay + h, 0}, {ax + w, ay + h, 0}, {ax + w, ay, 0}};
        const Vector2 local[4] = {
            {-w * 0.5f, -h * 0.5f}, {-w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.5f}, {w * 0.5f, -h * 0.5f}};
        const float shape[4] = {kIcon, w * 0.5f, h * 0.5f, static_cast<float>(icon.first)};
        // The shape count takes the ring's slot; fill method 0 with amount 1 draws the picture
        // whole.
        const float plain[4] = {static_cast<float>(icon.count), 0, 1, 0};
        // Rebuilt from the rounded key colour, so the picture does not depend on which of several
        // nearly equal colours asked first.
        const Color opaque(static_cast<float>(rgb >> 16) / 255.0f,
                           static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                           static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
        AddQuadTo(_bakeVertices, at, local, noUv, opaque, shape, plain, Color::clear());
    }
    // Snapped to whole pixels so each texel lands on one pixel.
    const float x0 = std::round(low.x);
    const float y0 = std::round(low.y);
    // The quad is exactly width by height pixels, the size of the stored picture, so copying does
    // not resample it.
    const Vector3 corners[4] = {
        {x0, y0, low.z}, {x0, y0 + h, low.z}, {x0 + w, y0 + h, low.z}, {x0 + w, y0, low.z}};
    // Local coordinates keep the unrounded rectangle, as in AddImage, and extra carries the fill,
    // so one stored picture serves every fill amount.
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    const Vector2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
    const float s = 1.0f / static_cast<float>(GlIconCache::kSize);
    // Texel edges become fractions of the atlas: a picture 50 wide at x 51 spans 51/1024 to
    // 101/1024.
    const float u0 = ax * s, u1 = (ax + w) * s, v0 = ay * s, v1 = (ay + h) * s;
    const Vector2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    const float shape[4] = {kCachedIcon, hw, hh, 0};
    AddQuad(corners, local, uv, color, shape, extra, Color::clear());
    return true;
}

void GlInterfacePass::AddText(const Text& text, const Frame& frame) {
    if (text.text.empty() || !_font.loaded()) return;
    const Color color = text.drawColor();
    if (color.a <= 0.0f) return;
    const Rect& r = frame.rect;
    const float spacing = text.lineSpacing > 0 ? text.lineSpacing : 1.0f;
    const TextLayout::Block block = TextLayout::Arrange(text, r, _font, _lines);
    const float size = block.size;
    if (size <= 0.0f) return;
    // Converts baked glyph pixels into rectangle units.
    const float s = size / GlFontAtlas::kBakeSize;
    // Ascent() is a fraction of the font size, while ascent(), used for the baseline below, is in
    // baked pixels and is scaled by s.
    const float lineH = size * (_font.Ascent() - _font.Descent() + _font.LineGap()) * spacing;
    const float blockH = block.height;

    // The nine alignments run row by row, so 5 gives row 1 and column 2: middle right.
    const int a = static_cast<int>(text.alignment);
    const int row = a / 3;  // 0 upper, 1 middle, 2 lower
    const int col = a % 3;  // 0 left, 1 centre, 2 right
    float top = r.yMax();
    // Centres the block: height 100 with a block of 40 puts the top at 70, leaving 30 above and
    // below.
    if (row == 1) top = r.y + (r.height + blockH) * 0.5f;
    if (row == 2) top = r.y + blockH;

    Color outline = text.outlineColor;
    float outlineShift = 0.0f;
    if (outline.a > 0.0f && text.outlineWidth > 0.0f) {
        // The outline fades with the text: colour alpha 0.8 drawn at 0.4 halves it. The lower
        // bound prevents a division by zero.
        outline.a *= text.drawColor().a / std::max(text.color.a, 1e-4f);
        // Dividing by s turns the width into baked pixels, which are then converted to distance
        // field units and capped.
        outlineShift = std::min(text.outlineWidth / s * GlFontAtlas::kFieldPerPixel, 0.45f);
    } else {
        // The text's own colour at zero alpha, so no other hue is passed on when there is no
        // outline.
        outline = Color(color.r, color.g, color.b, 0.0f);
    }
    const float bold = text.bold ? 0.08f : 0.0f;
    const float shape[4] = {static_cast<float>(kGlyph), 0, 0, 0};
    const float extra[4] = {outlineShift, bold, 0, 0};

    for (size_t li = 0; li < _lines.size(); ++li) {
        const TextLine line = _lines[li];
        const float baseline = top - _font.ascent() * s - lineH * static_cast<float>(li);
        float pen = r.x;
        if (col == 1) pen = r.x + (r.width - line.width) * 0.5f;
        if (col == 2) pen = r.xMax() - line.width;
        uint32_t i = line.begin;
        while (i < line.end) {
            // This call moves i forward, so each continue below has to come after it or the loop
            // would not end.
            const uint32_t cp = TextLayout::NextCodepoint(text.text, i);
            if (cp == '\n' || cp == '\r') continue;
            const GlGlyph* found = _font.Get(cp);
            // A character without a glyph is skipped and takes no width.
            if (found == nullptr) continue;
            const GlGlyph g = *found;
            if (!g.empty) {
                const float x0 = pen + g.x0 * s, x1 = pen + g.x1 * s;
                const float y0 = baseline + g.y0 * s, y1 = baseline + g.y1 * s;
                const Vector3 corners[4] = {frame.At(x0, y0), frame.At(x0, y1), frame.At(x1, y1),
                                            frame.At(x1, y0)};
                const Vector2 local[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
                // v is swapped: the lower corners take v1 and the upper ones v0.
                const Vector2 uv[4] = {{g.u0, g.v1}, {g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}};
                AddQuad(corners, local, uv, color, shape, extra, outline);
            }
            // Outside the test for empty glyphs, because a space draws nothing but still moves the
            // pen.
            pen += g.advance * s;
        }
    }
}

void GlInterfacePass::AddJoystick(const VirtualJoystick& stick) {
    // A stick with its own images is drawn through them.
    if (stick.baseRect || stick.knobRect) return;
    const float alpha = stick.alpha();
    if (alpha <= 0.0f) return;
    const float radius = stick.radiusPixels();
    // Queues one round shape in screen pixels, with its fill amount set to full.
    const auto disc = [&](Vector2 centre, float r, float kind, float ring, Color c) {
        const Vector3 corners[4] = {{centre.x - r, centre.y - r, 0},
                                    {centre.x - r, centre.y + r, 0},
                                    {centre.x + r, centre.y + r, 0},
                                    {centre.x + r, centre.y - r, 0}};
        const Vector2 local[4] = {{-r, -r}, {-r, r}, {r, r}, {r, -r}};
        const Vector2 uv[4] = {};
        const float shape[4] = {kind, r, r, 0};
        const float extra[4] = {ring, 0, 1, 0};
        AddQuad(corners, local, uv, c, shape, extra, Color::clear());
    };
    // For a radius of 100 the base is 110, its ring 8.8 wide and the knob 45. The knob is added
    // last so that it lies on top.
    const float baseR = radius * 1.1f;
    disc(stick.basePosition(), baseR, kCircle, 0, Color(1, 1, 1, 0.25f * alpha));
    disc(stick.basePosition(), baseR, kRing, std::max(2.0f, baseR * 0.08f), Color(1, 1, 1, 0.8f * alpha));
    disc(stick.knobPosition(), radius * 0.45f, kCircle, 0, Color(1, 1, 1, 0.9f * alpha));
}

}  // namespace eng
