// Shadows follow what casts them: a caster that stood still long enough to be kept in the cached
// shadow map and then moves leaves no shadow behind, and one that goes leaves none at all.
#if WC_HAS_FRONTEND
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Rendering.h"
#include "Tests/App/Renderer/RenderFixture.h"

namespace {

using rendertest::RenderFixture;

// White ground seen from straight above under a sun slanting along z, and a red pillar.
class ShadowRenderTest : public RenderFixture {
protected:
    eng::GlRenderer renderer;
    eng::GameObject* pillar = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        auto& settings = scene->CreateGameObject("Look").AddComponent<eng::RenderSettings>();
        settings.fog = false;
        settings.ambientLight = eng::Color(0.3f, 0.3f, 0.3f);
        eng::GameObject& cam = scene->CreateGameObject("Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 20, 0});
        cam.transform().SetRotation(eng::Quaternion::Euler(90, 0, 0));
        auto& camera = cam.AddComponent<eng::Camera>();
        camera.clearFlags = eng::CameraClearFlags::SolidColor;
        eng::GameObject& sunObject = scene->CreateGameObject("Sun");
        sunObject.transform().SetRotation(eng::Quaternion::Euler(60, 0, 0));
        auto& sun = sunObject.AddComponent<eng::Light>();
        sun.shadows = eng::LightShadows::Hard;
        Add("Ground", eng::MeshBuilder().AddPlane({40, 40}, eng::Color::white()).Build("Ground"), {0, 0, 0},
            eng::Color::white());
        pillar = &Add("Pillar", eng::MeshBuilder().AddBox({1, 4, 1}, eng::Color::white()).Build("Pillar"),
                      {-4, 2, 0}, eng::Color(1, 0, 0));
    }

    eng::GameObject& Add(const char* name, std::shared_ptr<eng::Mesh> mesh, eng::Vector3 at,
                         eng::Color color) {
        eng::GameObject& go = scene->CreateGameObject(name);
        go.transform().SetPosition(at);
        go.AddComponent<eng::MeshFilter>().SetSharedMesh(std::move(mesh));
        go.AddComponent<eng::MeshRenderer>().SetSharedMaterial(
            eng::Material::Create(eng::ShaderKind::Lit, color));
        return go;
    }

    // Shadowed ground (grey, well below lit white) in the left and the right half of the screen.
    std::pair<int, int> ShadowedHalves() {
        const rendertest::Image image = Draw(renderer);
        auto shadowed = [](test::Rgb p) {
            return p.r < 180 && std::abs(p.r - p.g) < 8 && std::abs(p.g - p.b) < 8 && p.r > 20;
        };
        return {rendertest::CountPixels(image, 0, 0, 340, 1280, shadowed),
                rendertest::CountPixels(image, 380, 0, 720, 1280, shadowed)};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Draw(renderer);
    }
};

TEST_F(ShadowRenderTest, AStillCasterThatMovesOrGoesLeavesNoShadowBehind) {
    Frames(100);  // long enough to stand in the cached map
    auto [left, right] = ShadowedHalves();
    EXPECT_GT(left, 200);
    EXPECT_EQ(right, 0);

    pillar->transform().SetPosition({4, 2, 0});
    std::tie(left, right) = ShadowedHalves();
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 200);

    Frames(100);
    pillar->SetActive(false);
    std::tie(left, right) = ShadowedHalves();
    EXPECT_EQ(left + right, 0);
    EXPECT_TRUE(renderer.ok());
}

}  // namespace

#endif  // WC_HAS_FRONTEND
