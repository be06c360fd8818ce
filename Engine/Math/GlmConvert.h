#pragma once
// Conversions between the engine's math types and glm. Include only where glm is needed (.cpp files).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Math/Color.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace eng {

inline glm::vec2 ToGlm(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromGlm(const glm::vec2& v) {
    return {v.x, v.y};
}
inline glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromGlm(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec4 ToGlm(Color c) {
    return {c.r, c.g, c.b, c.a};
}
inline Color ColorFromGlm(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

// glm's quaternion constructor takes w first.
inline glm::quat ToGlm(Quaternion q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}
inline Quaternion FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// Both are column-major: glm's m[col][row] is our m[col * 4 + row].
inline glm::mat4 ToGlm(const Matrix4x4& a) {
    glm::mat4 g;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            g[col][row] = a.m[col * 4 + row];
    return g;
}
inline Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 a;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            a.m[col * 4 + row] = g[col][row];
    return a;
}

}  // namespace eng
