/*
 * Drives mesh renderers inside a scene and checks which material they hand out, how a property
 * block overrides it, what the scene's render registry lists and how bounds are worked out. The
 * fixture gives each test a fresh world and scene, and one helper builds the renderers. Materials
 * are compared by pointer, because sharing a material and owning a copy of it differ only in
 * identity. The registry is held by reference while parts are switched off and destroyed, so the
 * same object has to follow those changes.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MaterialPropertyBlock.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshBuilder.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/RenderRegistry.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Tests/Support/TestScene.h"

namespace {

using eng::Color;
using eng::Material;
using eng::MeshRenderer;
using eng::ShaderKind;

class RendererTest : public ::testing::Test {
protected:
    // Must stay above scene: members initialise in declaration order and scene is made by calling
    // world. Destruction runs the other way, so the scene goes before its world.
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();

    // The box is twice as high as it is wide, so a rotation shows up in the bounds. The reference
    // is to a component of an object in the scene and must not be used after that object is
    // destroyed.
    MeshRenderer& MakeRenderer(const char* name = "Thing") {
        auto& go = scene->CreateGameObject(name);
        go.AddComponent<eng::MeshFilter>().SetSharedMesh(
            eng::MeshBuilder().AddBox({1, 2, 1}, Color::white()).Build());
        return go.AddComponent<MeshRenderer>();
    }
};

TEST_F(RendererTest, MaterialMakesOnePrivateCopyAndLeavesTheSharedOneAlone) {
    auto shared = Material::Create(ShaderKind::Lit, Color::red(), "Fur");
    MeshRenderer& a = MakeRenderer("A");
    MeshRenderer& b = MakeRenderer("B");
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // The first access puts the copy in the renderer's own slot. That is why sharedMaterial()
    // returns the copy for a from here on, while b still holds the original.
    auto mine = a.material();
    ASSERT_NE(mine, shared);
    EXPECT_EQ(mine->name, "Fur (Instance)");
    mine->SetColor(Color::blue());
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(a.sharedMaterial(), mine);
    EXPECT_EQ(a.material(), mine) << "the copy is made once";

    // A new shared material gets a new copy on the next access.
    auto other = Material::Create(ShaderKind::Unlit, Color::white());
    a.SetSharedMaterial(other);
    auto second = a.material();
    EXPECT_NE(second, other);
    // Unlit shows that the copy came from the new material; a stale first copy would still be Lit.
    EXPECT_EQ(second->shader(), ShaderKind::Unlit);
}

TEST_F(RendererTest, MaterialArraysSwapAndRestoreLikeAHitFlash) {
    MeshRenderer& r = MakeRenderer();
    auto body = Material::Create(ShaderKind::Lit, Color::gray());
    auto eyes = Material::Create(ShaderKind::Lit, Color::black());
    r.SetSharedMaterials({body, eyes});
    const auto own = r.materials();  // private copies, remembered
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], body);
    EXPECT_NE(own[1], eyes);

    auto flash = Material::Create(ShaderKind::Unlit, Color::white());
    // The parentheses matter: they ask for a count and a value, giving two slots that both hold
    // the flash material.
    r.SetSharedMaterials(std::vector(own.size(), flash));
    EXPECT_EQ(r.sharedMaterial(), flash);
    // The renderer has to recognise these pointers as copies it made earlier. If it took them for
    // foreign materials, the materials() call below would copy them again and every flash would
    // leave new materials behind.
    r.SetSharedMaterials(own);
    EXPECT_EQ(r.sharedMaterials(), own);
    EXPECT_EQ(r.materials(), own) << "restored copies are still this renderer's own";
}

TEST_F(RendererTest, PropertiesAndBaseColour) {
    Material m(ShaderKind::Transparent, Color(1, 1, 1, 0.6f));
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
    EXPECT_FALSE(m.HasProperty("_BaseColor"));
    EXPECT_TRUE(m.isTransparent());
    EXPECT_FALSE(Material().isTransparent());

    m.SetFloat("_Glossiness", 0.3f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.3f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetColor("_Glossiness"), Color::clear()) << "a float is not a colour";

    // The constructor set another colour, yet color() now gives the one stored under _BaseColor.
    // The unnamed SetColor then has to reach both names, or a reader of one of them would see a
    // stale colour.
    m.SetColor("_BaseColor", Color::Hex(0xA8E4FF, 0.6f));
    EXPECT_EQ(m.color(), Color::Hex(0xA8E4FF, 0.6f));
    m.SetColor(Color::green());
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::green());
    EXPECT_EQ(m.GetColor("_Color"), Color::green());
}

TEST_F(RendererTest, PropertyBlocksOverrideWithoutTouchingTheMaterial) {
    MeshRenderer& r = MakeRenderer();
    auto decal = Material::Create(ShaderKind::Transparent, Color::white());
    r.SetSharedMaterial(decal);
    EXPECT_FALSE(r.HasPropertyBlock());
    EXPECT_EQ(r.propertyBlock(), nullptr);

    // A per-frame fade: read the block, change the alpha, give it back.
    eng::MaterialPropertyBlock block;
    // The first pass reads from a renderer that has no block yet, which must work. The last pass
    // sets alpha 0, which has to count as a real override and not as an unset value.
    for (float alpha : {1.0f, 0.5f, 0.0f}) {
        r.GetPropertyBlock(block);
        block.SetColor("_Color", Color(1, 1, 1, alpha));
        r.SetPropertyBlock(block);
        EXPECT_FLOAT_EQ(decal->ResolveColor(r.propertyBlock()).a, alpha);
    }
    EXPECT_TRUE(r.HasPropertyBlock());
    EXPECT_EQ(block.values().entries().size(), 1u) << "rewriting a name does not add entries";
    EXPECT_EQ(decal->color(), Color::white());

    block.SetFloat("_Glow", 2.0f);
    EXPECT_TRUE(block.HasFloat("_Glow"));
    EXPECT_FALSE(block.HasColor("_Glow"));
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
    // Handing over an empty block is the way to remove the override: the renderer then reports no
    // block and the colour resolves to the material's own white.
    r.SetPropertyBlock(block);
    EXPECT_FALSE(r.HasPropertyBlock());
    EXPECT_EQ(decal->ResolveColor(r.propertyBlock()), Color::white());
}

TEST_F(RendererTest, RegistryHoldsExactlyTheActiveEnabledParts) {
    MeshRenderer& a = MakeRenderer("A");
    MeshRenderer& b = MakeRenderer("B");
    auto& lamp = scene->CreateGameObject("Sun").AddComponent<eng::Light>();
    auto& look = scene->CreateGameObject("Look").AddComponent<eng::RenderSettings>();
    const eng::RenderRegistry& reg = eng::RenderRegistry::For(*scene);
    using List = std::vector<eng::Renderer*>;
    EXPECT_EQ(reg.renderers(), (List{&a, &b}));
    EXPECT_EQ(reg.lights().size(), 1u);
    EXPECT_EQ(eng::RenderSettings::Find(*scene), &look);

    // Disabling a component and deactivating its game object are separate ways out of the
    // registry. Both must show at once, without a scene step in between.
    a.SetEnabled(false);
    EXPECT_EQ(reg.renderers(), (List{&b}));
    b.gameObject().SetActive(false);
    EXPECT_TRUE(reg.renderers().empty());
    a.SetEnabled(true);
    b.gameObject().SetActive(true);
    EXPECT_EQ(reg.renderers(), (List{&a, &b}));

    scene->Destroy(a.gameObject());
    scene->Destroy(lamp.gameObject());
    look.SetEnabled(false);
    // The registry is read after a step, so these checks do not depend on Destroy taking effect
    // immediately.
    scene->Step(1.0f / 30.0f);
    EXPECT_EQ(reg.renderers(), (List{&b}));
    EXPECT_TRUE(reg.lights().empty());
    EXPECT_EQ(eng::RenderSettings::Find(*scene), nullptr);
}

TEST_F(RendererTest, BoundsFollowTheTransformAndTheMeshSwap) {
    MeshRenderer& r = MakeRenderer();
    r.transform().SetPosition({3, 0, 0});
    r.transform().SetEulerAngles({90, 0, 0});  // the 2-high box lies along z
    r.transform().SetLocalScale({2, 2, 2});
    // The 1 x 2 x 1 box is scaled to 2 x 4 x 2, and the quarter turn about x then swaps y and z,
    // giving 2 x 2 x 4. The tolerance absorbs rounding in the rotation.
    const eng::Bounds b = r.bounds();
    EXPECT_NEAR(b.center.x, 3, 1e-4f);
    EXPECT_NEAR(b.size().x, 2, 1e-4f);
    EXPECT_NEAR(b.size().y, 2, 1e-4f);
    EXPECT_NEAR(b.size().z, 4, 1e-4f);

    auto stump = eng::MeshBuilder().AddCylinder(0.5f, 0.4f, 6, Color::white()).Build();
    r.GetComponent<eng::MeshFilter>()->SetSharedMesh(stump);
    EXPECT_EQ(r.mesh(), stump);
    // The transform still applies to the new mesh: 0.4 along the cylinder's axis, doubled by the
    // scale and turned onto z, is 0.8.
    EXPECT_NEAR(r.bounds().size().z, 0.8f, 1e-4f);

    // A filter without a mesh is a legal state, and the bounds then have zero size instead of
    // keeping the stump's.
    r.GetComponent<eng::MeshFilter>()->SetSharedMesh(nullptr);
    EXPECT_EQ(r.mesh(), nullptr);
    EXPECT_EQ(r.bounds().size(), eng::Vector3::zero());
}

}  // namespace
