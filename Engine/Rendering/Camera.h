#pragma once
// A view of the scene. The camera looks along its transform's forward (+z);
// matrices follow Matrix4x4's conventions (worldToCameraMatrix is what
// Matrix4x4::LookAt gives; projectionMatrix maps straight to OpenGL clip
// space), so the renderer uploads projectionMatrix() * worldToCameraMatrix()
// as it is. The camera's scale is ignored.
//
// Screen points are in pixels from the bottom-left corner of the screen
// (eng::Screen); viewport points are 0..1 from the bottom left. In both the z
// is the distance along the view axis from the camera: negative for points
// behind it (their x and y are then mirrored, so test z before using them).
//
// Camera::main() is the first enabled camera tagged "MainCamera", in the order
// the cameras were enabled, searched in the scene's RenderRegistry (or, without
// a scene, in every live scene's registry, oldest scene first).
#include <cstdint>

#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class Scene;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Extra depth passes a camera asks for (soft particles, ice edges).
enum class DepthTextureMode : uint8_t { None = 0, Depth = 1, DepthNormals = 2 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr DepthTextureMode& operator|=(DepthTextureMode& a, DepthTextureMode b) {
    return a = a | b;
}
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
    return (mode & flag) == flag;
}

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // Used with SolidColor (Skybox clears to RenderSettings::skyColor).
    Color backgroundColor = Color(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 0.0f);
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    // Cameras draw from the lowest depth up.
    float depth = 0.0f;
    // Layers drawn (bit per GameObject layer).
    uint32_t cullingMask = 0xFFFFFFFFu;

    static Camera* main();
    static Camera* main(const Scene& scene);

    // Screen width / height.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // projectionMatrix() * worldToCameraMatrix().
    Matrix4x4 viewProjectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world point at screen (x, y) and distance z along the view axis.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point (z ignored).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 WorldToView(Vector3 world) const;
    Vector3 ViewToWorld(Vector3 view) const;
    // Half the view size at distance 1 (perspective) or in total (orthographic).
    void HalfExtents(float& halfWidth, float& halfHeight) const;
};

}  // namespace eng
