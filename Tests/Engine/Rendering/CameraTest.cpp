/*
 * Checks the camera's conversions between screen and world, and the lookup of the main camera. The
 * fixture gives each test a fresh scene, and MakeCamera puts a camera into it that looks at the
 * origin. The projection tests send points to the screen and back, then compare the result with
 * rays and matrices. The lookup tests change tags, enabled state and scenes, and watch which
 * camera is returned. Expected pixels assume a 720 x 1280 screen; that size is shared static
 * state, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include "Engine/App/Screen.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Tests/Support/TestScene.h"

namespace {

using eng::Camera;
using eng::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    // Declared before the scene, whose initialiser calls it; members are destroyed in reverse, so
    // the scene goes first.
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();

    // The game's view: above and behind the origin, pitched down at it.
    Camera& MakeCamera(const std::string& tag = "MainCamera", Vector3 at = {0, 10, -10}) {
        auto& go = scene->CreateGameObject("Camera");
        go.tag = tag;
        go.transform().SetPosition(at);
        // Needs the position set first, because the direction is taken from where the camera
        // stands.
        go.transform().LookAt(Vector3::zero());
        return go.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera& cam = MakeCamera();
    const Vector3 ahead = cam.transform().position() + cam.transform().forward() * 5.0f;
    const Vector3 behind = cam.transform().position() - cam.transform().forward() * 5.0f;
    // Depth is measured from the camera itself along forward, not from the near plane: 5 units
    // ahead gives 5.
    EXPECT_NEAR(cam.WorldToScreenPoint(ahead).z, 5.0f, 1e-4f);
    EXPECT_NEAR(cam.WorldToScreenPoint(behind).z, -5.0f, 1e-4f);
    // A point straight ahead lands in the middle of the 720 x 1280 screen.
    ExpectNear(cam.WorldToScreenPoint(ahead), {360, 640, 5});
}

TEST_F(CameraTest, RayFromTheScreenCentreRunsAlongForward) {
    for (bool ortho : {false, true}) {
        Camera& cam = MakeCamera();
        cam.orthographic = ortho;
        const eng::Ray ray = cam.ScreenPointToRay(Vector3(360, 640, 0));
        ExpectNear(ray.direction, cam.transform().forward(), 1e-4f);
        // It starts on the near plane.
        ExpectNear(ray.origin, cam.transform().position() + cam.transform().forward() * cam.nearClipPlane,
                   1e-4f);
    }
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    // Same 9:16 shape as the default but 1.5 times the pixels, so a hard-coded 720 or 1280 would
    // show up here.
    eng::Screen::SetSize(1080, 1920);
    for (bool ortho : {false, true}) {
        Camera& cam = MakeCamera();
        cam.orthographic = ortho;
        cam.orthographicSize = 8.0f;
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(3, 0.5f, 2), Vector3(-6, 0, 9), Vector3(2, 4, -3)}) {
            const Vector3 s = cam.WorldToScreenPoint(p);
            ASSERT_GT(s.z, 0);
            ExpectNear(cam.ScreenToWorldPoint(s), p);
            // The ray through the point's pixel passes through the point.
            const eng::Ray ray = cam.ScreenPointToRay(s);
            // The ray starts on the near plane, so the distance is measured from its origin; the
            // dot product equals that distance only for a unit direction.
            const float along = Vector3::Dot(p - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), p);
            // Picking agrees with what the renderer's matrices draw.
            const Vector3 ndc = cam.viewProjectionMatrix().MultiplyPoint(p);
            // Maps -1..1 to pixels: an x of 0 becomes 540. Screen y grows upwards, as no flip is
            // applied.
            EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, s.x, 0.05f);
            EXPECT_NEAR((ndc.y + 1) * 0.5f * 1920, s.y, 0.05f);
        }
    }
    eng::Screen::SetSize(eng::Screen::kReferenceWidth, eng::Screen::kReferenceHeight);
}

TEST_F(CameraTest, WorldToCameraMatchesLookAt) {
    Camera& cam = MakeCamera();
    // Repeats MakeCamera's default position and target; change them together.
    const eng::Matrix4x4 expected = eng::Matrix4x4::LookAt({0, 10, -10}, Vector3::zero());
    const eng::Matrix4x4 actual = cam.worldToCameraMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << i;
    EXPECT_NEAR(cam.aspect(), 720.0f / 1280.0f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera("Untagged");
    EXPECT_EQ(Camera::main(*scene), nullptr);
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    EXPECT_EQ(Camera::main(*scene), &first);
    EXPECT_EQ(Camera::main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The tag is read at lookup time, so retagging a camera that is already enabled is enough.
    untagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &untagged);

    first.SetEnabled(true);  // re-enabled cameras queue behind
    EXPECT_EQ(Camera::main(), &untagged);
    scene->Destroy(untagged.gameObject());
    // Destroy is deferred; the step completes it before the next lookup.
    scene->Step(1.0f / 30.0f);
    EXPECT_EQ(Camera::main(), &first);
}

TEST_F(CameraTest, EachSceneHasItsOwnMainCamera) {
    Camera& mine = MakeCamera();
    {
        auto other = world.NewScene();
        auto& go = other->CreateGameObject("Camera");
        go.tag = "MainCamera";
        Camera& theirs = go.AddComponent<Camera>();
        EXPECT_EQ(Camera::main(*other), &theirs);
        EXPECT_EQ(Camera::main(*scene), &mine);
    }
    // The other scene's end leaves this one's registry alone.
    EXPECT_EQ(Camera::main(), &mine);
}

}  // namespace
