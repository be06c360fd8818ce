/*
 * Converts points between world, view, viewport and screen space, builds the camera's matrices and
 * keeps enabled cameras registered with their scene. Point conversions do not use the matrices:
 * they go through the transform's position and rotation, then scale by HalfExtents and the screen
 * size. The inverse conversions run the same steps backwards, so a change to one direction needs
 * its match in the other.
 */
#include "Engine/Rendering/Camera.h"

#include <cmath>

#include "Engine/App/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Rendering/RenderRegistry.h"

namespace eng {
namespace {
Camera* MainIn(const RenderRegistry& registry) {
    for (Camera* c : registry.cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}
}  // namespace

Camera* Camera::main() {
    for (const RenderRegistry* r : RenderRegistry::all())
        if (Camera* c = MainIn(*r)) return c;
    return nullptr;
}

Camera* Camera::main(const Scene& scene) {
    const RenderRegistry* r = RenderRegistry::Find(scene);
    return r ? MainIn(*r) : nullptr;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    // The size is half the height: 5 at aspect 2 spans -10 to 10 across and -5 to 5 up.
    const float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::viewProjectionMatrix() const {
    return projectionMatrix() * worldToCameraMatrix();
}

// For perspective the caller still has to scale by depth. A 60 degree view gives a half height of
// tan(30°), about 0.577.
void Camera::HalfExtents(float& halfWidth, float& halfHeight) const {
    halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    halfWidth = halfHeight * aspect();
}

Vector3 Camera::WorldToView(Vector3 world) const {
    const Quaternion inv = Quaternion::Inverse(transform().rotation());
    return inv * (world - transform().position());
}

Vector3 Camera::ViewToWorld(Vector3 view) const {
    return transform().position() + transform().rotation() * view;
}

// With a 90 degree view and aspect 1, view point (1, 0, 2) is scaled by 1/2 to 0.5 across, giving
// viewport (0.75, 0.5, 2). The returned z is the true depth, not the nudged one.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 v = WorldToView(world);
    float hw, hh;
    HalfExtents(hw, hh);
    float scale = 1.0f;
    if (!orthographic) {
        // A point in the camera's plane has no screen position: nudge it forward rather than divide by 0.
        const float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
        scale = 1.0f / z;
    }
    const float ndcX = v.x * scale / hw, ndcY = v.y * scale / hh;
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float hw, hh;
    HalfExtents(hw, hh);
    const float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    // In perspective the offsets grow with depth, so z = 0 collapses every viewport point onto the
    // camera position.
    const float scale = orthographic ? 1.0f : viewport.z;
    return ViewToWorld({ndcX * hw * scale, ndcY * hh * scale, viewport.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The direction is taken from the camera position rather than from the origin; both lie on the
// same line through the viewport point. Orthographic rays are all parallel to forward.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Through the point at distance 1, so a zero near plane still gives a direction.
    const Vector3 direction =
        orthographic ? transform().forward()
                     : ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - transform().position();
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    // Appending keeps the list in enabling order, which decides which tagged camera main() finds
    // first.
    RenderRegistry::For(scene())._cameras.push_back(this);
}

void Camera::OnDisable() {
    // Find may give null, in which case there is nothing to remove.
    if (RenderRegistry* r = RenderRegistry::Find(scene()))
        detail::RegistryRemove(r->_cameras, static_cast<Camera*>(this));
}

}  // namespace eng
