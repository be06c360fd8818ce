#pragma once
// Draws the interface: world-space canvases projected through the camera
// (after the 3D view, always on top of it), then the screen-space overlay
// canvases in their sorting order. Images are procedural shapes (named icons
// are drawn from GlIconSet's shapes, an unknown name as a rounded badge;
// an overlay's upright icons are drawn once into GlIconCache and copied),
// texts come from the glyph atlas, floating joysticks without images of their own are
// drawn from their state. Everything goes into one vertex buffer: one draw
// call for all world canvases and one for all overlays.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Backends/OpenGL/GlFontAtlas.h"
#include "Engine/Backends/OpenGL/GlIconCache.h"
#include "Engine/Backends/OpenGL/GlIconSet.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/TextLayout.h"

namespace eng {

class Scene;
class Camera;
class Canvas;
class Graphic;
class Image;
class Text;
class VirtualJoystick;
struct Matrix4x4;

class GlInterfacePass {
public:
    GlInterfacePass() = default;
    ~GlInterfacePass();
    GlInterfacePass(const GlInterfacePass&) = delete;
    GlInterfacePass& operator=(const GlInterfacePass&) = delete;

    // Compiles the program and loads the font (a missing font only drops text).
    bool Init(const std::string& fontPath, std::string& error);
    // camera may be null (world-space canvases are then skipped).
    void Draw(Scene& scene, const Camera* camera, int screenW, int screenH);

    int drawCalls() const { return _drawCalls; }
    int quads() const { return _quads; }
    // Icon pictures drawn into the cache this frame (0 once the interface is steady).
    int iconBakes() const { return _iconBakes; }
    GlFontAtlas& font() { return _font; }
    const GlIconSet& icons() const { return _icons; }

private:
    struct Vertex {
        float pos[3];
        float local[2];
        float uv[2];
        float color[4];
        float shape[4];
        float extra[4];
        float color2[4];
    };
    // Maps a graphic's local rectangle into the output space (screen pixels or world).
    struct Frame {
        Rect rect;
        Vector3 origin;  // where rect's lower-left corner lands
        Vector3 axisX;   // per local unit along x
        Vector3 axisY;
        Vector3 At(float x, float y) const { return origin + axisX * (x - rect.x) + axisY * (y - rect.y); }
        bool screen = false;  // screen pixels (an overlay), not the world
    };

    void CollectCanvas(Canvas& canvas);
    void AddImage(const Image& image, const Frame& frame);
    void AddText(const Text& text, const Frame& frame);
    void AddJoystick(const VirtualJoystick& stick);
    // Queues the icon's copy from the cache (drawing it there first when new);
    // false when the icon has to be drawn in place.
    bool AddCachedIcon(const Frame& frame, const Rect& r, const GlIconSet::Range& icon, Color color,
                       const float extra[4]);
    void BakeIcons(size_t firstQuad);
    // Quad with corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vector3 corners[4], const Vector2 local[4], const Vector2 uv[4], Color color,
                 const float shape[4], const float extra[4], Color color2);
    void AddQuadTo(std::vector<Vertex>& out, const Vector3 corners[4], const Vector2 local[4],
                   const Vector2 uv[4], Color color, const float shape[4], const float extra[4],
                   Color color2);
    void Flush(const Matrix4x4& matrix, size_t firstQuad, size_t quadCount);

    unsigned _program = 0;
    int _matrixLoc = -1;
    unsigned _vao = 0;
    unsigned _vbo = 0;
    unsigned _ibo = 0;
    size_t _vboCapacity = 0;
    size_t _iboQuads = 0;
    GlFontAtlas _font;
    GlIconSet _icons;
    GlIconCache _iconCache;
    std::vector<Vertex> _bakeVertices;  // icons to draw into the cache, in atlas texels
    std::vector<Vertex> _vertices;
    std::vector<Canvas*> _worldCanvases;
    std::vector<Graphic*> _graphics;
    std::vector<VirtualJoystick*> _joysticks;
    std::vector<TextLine> _lines;
    std::vector<uint32_t> _indices;
    int _drawCalls = 0;
    int _quads = 0;
    int _iconBakes = 0;
};

}  // namespace eng
