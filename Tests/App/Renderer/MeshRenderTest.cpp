// How meshes are drawn: colours from materials and property blocks, blending
// order, emission, fog, instancing and the GPU mesh cache, and a shader that
// does not compile.
#if WC_HAS_FRONTEND
#include "Engine/Backends/Frontend/Showcase.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Rendering.h"
#include "Tests/App/Renderer/RenderFixture.h"

namespace {

using rendertest::RenderFixture;

// A camera at z = -5 looking along +z at a black background, no fog, white ambient.
class MeshRenderTest : public RenderFixture {
protected:
    eng::RenderSettings* settings = nullptr;
    std::shared_ptr<eng::Mesh> quad =
        eng::MeshBuilder().AddQuad({2.0f, 2.0f}, eng::Color::white()).Build("Quad");
    eng::GlRenderer renderer;

    void SetUp() override {
        RenderFixture::SetUp();
        eng::GameObject& cam = scene->CreateGameObject("Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 0, -5});
        auto& camera = cam.AddComponent<eng::Camera>();
        camera.clearFlags = eng::CameraClearFlags::SolidColor;
        camera.backgroundColor = eng::Color::black();
        settings = &scene->CreateGameObject("Look").AddComponent<eng::RenderSettings>();
        settings->fog = false;
        settings->ambientLight = eng::Color::white();
    }

    eng::MeshRenderer& AddQuad(eng::Vector3 position, std::shared_ptr<eng::Material> material,
                               std::shared_ptr<const eng::Mesh> mesh = nullptr) {
        eng::GameObject& go = scene->CreateGameObject("Quad");
        go.transform().SetPosition(position);
        go.AddComponent<eng::MeshFilter>().SetSharedMesh(mesh ? mesh : quad);
        auto& r = go.AddComponent<eng::MeshRenderer>();
        r.SetSharedMaterial(std::move(material));
        return r;
    }
    test::Rgb Centre() { return Draw(renderer).AtScreen(360, 640); }
};

TEST_F(MeshRenderTest, ColoursComeFromMaterialBlockAndEmission) {
    auto red = eng::Material::Create(eng::ShaderKind::Unlit, eng::Color(0.8f, 0.1f, 0.1f));
    eng::MeshRenderer& r = AddQuad({0, 0, 0}, red);
    EXPECT_TRUE(test::Near(Centre(), {204, 26, 26}));

    eng::MaterialPropertyBlock block;
    block.SetColor("_Color", eng::Color(0.1f, 0.2f, 0.9f));
    r.SetPropertyBlock(block);
    EXPECT_TRUE(test::Near(Centre(), {26, 51, 230}));

    // Emission adds on top of an unlit black surface.
    r.SetPropertyBlock({});
    auto glowing = eng::Material::Create(eng::ShaderKind::Unlit, eng::Color::black());
    glowing->SetEmissionColor(eng::Color(0.0f, 0.5f, 0.0f));
    r.SetSharedMaterial(glowing);
    EXPECT_TRUE(test::Near(Centre(), {0, 128, 0}));

    // Lit: white ambient, no sun: the surface shows its own colour.
    r.SetSharedMaterial(eng::Material::Create(eng::ShaderKind::Lit, eng::Color(0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(test::Near(Centre(), {128, 128, 128}));
    EXPECT_TRUE(renderer.ok());
}

TEST_F(MeshRenderTest, BlendedSurfacesAreDrawnBackToFront) {
    auto opaque = eng::Material::Create(eng::ShaderKind::Unlit, eng::Color(1, 0, 0));
    AddQuad({0, 0, 2}, opaque);
    // Created nearest first: drawing in creation order would hide the far one's colour.
    auto blue = eng::Material::Create(eng::ShaderKind::Transparent, eng::Color(0, 0, 0.8f, 0.5f));
    auto green = eng::Material::Create(eng::ShaderKind::Transparent, eng::Color(0, 0.8f, 0, 0.5f));
    AddQuad({0, 0, 0}, blue);
    AddQuad({0, 0, 1}, green);
    // (red * .5 + green * .5) * .5 + blue * .5; the other order would swap green and blue.
    EXPECT_TRUE(test::Near(Centre(), {64, 51, 102}, 4));

    // An opaque material faded through its alpha blends too.
    scene = world.NewScene();
    SetUp();
    auto faded = eng::Material::Create(eng::ShaderKind::Unlit, eng::Color(1, 1, 1));
    eng::MeshRenderer& r = AddQuad({0, 0, 0}, faded);
    eng::MaterialPropertyBlock block;
    block.SetColor("_Color", eng::Color(1, 1, 1, 0.25f));
    r.SetPropertyBlock(block);
    EXPECT_TRUE(test::Near(Centre(), {64, 64, 64}, 4));
}

TEST_F(MeshRenderTest, FogFadesDistantSurfacesIntoTheFogColour) {
    settings->fog = true;
    settings->fogColor = eng::Color(0, 1, 1);
    settings->fogStartDistance = 1.0f;
    settings->fogEndDistance = 3.0f;
    AddQuad({0, 0, 0}, eng::Material::Create(eng::ShaderKind::Unlit, eng::Color(1, 0, 0)));
    EXPECT_TRUE(test::Near(Centre(), {0, 255, 255}));
    settings->fogEndDistance = 9.0f;  // 5 m away: half way
    EXPECT_TRUE(test::Near(Centre(), {128, 128, 128}, 4));
}

TEST_F(MeshRenderTest, SharedMeshesDrawInstancedAndUploadOncePerVersion) {
    auto material = eng::Material::Create(eng::ShaderKind::Unlit, eng::Color::white());
    auto mesh = eng::MeshBuilder().AddQuad({0.2f, 0.2f}, eng::Color(1, 1, 0)).Build("Small");
    for (int i = 0; i < 50; ++i)
        AddQuad({-1.5f + 0.06f * static_cast<float>(i), 0, 0}, material, mesh);
    Draw(renderer);
    EXPECT_EQ(renderer.drawCalls(), 1);
    EXPECT_EQ(renderer.lastFrame().instances, 50);
    EXPECT_EQ(renderer.triangleCount(), 100);
    EXPECT_EQ(renderer.meshUploads(), 1);

    // A new version is uploaded again and shows at once.
    mesh->SetColors(std::vector<eng::Color>(static_cast<size_t>(mesh->vertexCount()), eng::Color(0, 0, 1)));
    EXPECT_TRUE(test::Near(Centre(), {0, 0, 255}));
    EXPECT_EQ(renderer.meshUploads(), 2);
    Draw(renderer);
    EXPECT_EQ(renderer.meshUploads(), 2);
    EXPECT_EQ(renderer.lastFrame().cachedMeshes, 1);

    // Once nothing holds the mesh any more, its GPU copy goes.
    for (eng::Renderer* r : eng::RenderRegistry::For(*scene).renderers())
        scene->Destroy(r->gameObject());
    Step(1);
    mesh.reset();
    Draw(renderer);
    EXPECT_EQ(renderer.lastFrame().cachedMeshes, 0);
}

TEST_F(MeshRenderTest, StressSceneStaysUnderAHundredDrawCalls) {
    scene = world.NewScene();
    eng::BuildRendererStressScene(*scene, 2000, 300);
    Step(2);
    Draw(renderer, "stress");
    EXPECT_LT(renderer.drawCalls(), 100);
    EXPECT_GT(renderer.lastFrame().instances, 1000);
    EXPECT_GT(renderer.lastFrame().shadowDrawCalls, 0);
    EXPECT_TRUE(renderer.ok());
}

TEST_F(MeshRenderTest, ShaderThatDoesNotCompileStopsTheRendererWithOneError) {
    eng::GlRendererOptions options;
    options.meshFragmentSource = "out vec4 o_color; void main() { o_color = vec4(1.0) +; }";
    eng::GlRenderer broken(options);
    AddQuad({0, 0, 0}, eng::Material::Create(eng::ShaderKind::Unlit, eng::Color(1, 0, 0)));
    EXPECT_FALSE(broken.Initialize());
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("fragment stage"), std::string::npos) << broken.error();
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(log.lines()[0].text, broken.error());
    // Frames after that draw nothing, and say nothing more.
    for (int i = 0; i < 3; ++i)
        broken.Render(*scene);
    EXPECT_EQ(broken.drawCalls(), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

}  // namespace

#endif  // WC_HAS_FRONTEND
