// Floating damage numbers: placed over the target's head through the camera's projection, drawn
// from a pool that grows only under a burst, played as a pop, a rise and a fade, then handed back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Level/interface/InterfacePrefabs.h"
#include "Scripts/interface/DamageAnchor.h"
#include "Scripts/interface/DamageText.h"
#include "Scripts/interface/DamageTextManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TestScene.h"

namespace {

using eng::Vector2;
using eng::Vector3;
using game::DamageText;
using game::DamageTextManager;

// Builds the level's HUD, a tagged main camera and one monster, then fires hits through the
// manager and compares each number's pivot with the camera's own projection of the target. The
// manager's pool holds only idle numbers: a hit takes one from the front, and the number goes to
// the back once its animation ends, after 0.65 s and by 0.70 s. Time moves only when a test steps
// the scene, so positions read right after a hit are starting positions. The two setup tests build
// their own scenes, because they need references, the template or the camera to be absent.
class DamageNumbers : public testing::Test {
public:
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();
    game::Hud hud;
    eng::Camera* camera = nullptr;
    eng::GameObject* monster = nullptr;

    // Everything is made inside the Load callback, before the components wake, so the manager
    // finds the tagged camera and a filled-in HUD when it starts.
    void SetUp() override {
        scene->Load([&](eng::Scene& s) {
            eng::GameObject& cam = s.CreateGameObject("Main Camera");
            cam.tag = "MainCamera";
            cam.transform().SetPosition({0.0f, 6.0f, -10.0f});
            cam.transform().LookAt({0.0f, 0.0f, 0.0f});
            camera = &cam.AddComponent<eng::Camera>();
            hud = game::BuildHud(s);
            monster = &s.CreateGameObject("Monster");
            monster->transform().SetPosition({1.5f, 0.0f, 2.0f});
        });
    }
    DamageTextManager& numbers() { return *hud.damageNumbers; }
    // Passing true includes inactive objects, so this counts idle and playing numbers together.
    // That total shows whether the pool created new ones.
    std::vector<DamageText*> All() { return scene->FindObjectsOfType<DamageText>(true); }
    // A finished number is deactivated rather than destroyed, so being active in the hierarchy is
    // what tells a playing number from an idle one.
    std::vector<DamageText*> Playing() {
        std::vector<DamageText*> out;
        for (DamageText* t : All())
            if (t->gameObject().activeInHierarchy()) out.push_back(t);
        return out;
    }
    // Where a number's pivot sits on the screen, in pixels.
    static Vector2 ScreenPoint(const DamageText& t) { return t.rect->localToScreen().Apply({0.0f, 0.0f}); }
    // Drops the depth and keeps the pixels, so the result compares directly with ScreenPoint.
    Vector2 Projected(const Vector3& point) const {
        const Vector3 p = camera->WorldToScreenPoint(point);
        return {p.x, p.y};
    }
};

TEST_F(DamageNumbers, ANumberRisesFromTheAnchorOverTheTargetsHead) {
    eng::GameObject& anchor = scene->CreateGameObject("HeadAnchor", &monster->transform());
    anchor.AddComponent<game::DamageAnchor>();
    anchor.transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
    const Vector3 head = anchor.transform().position();
    ASSERT_EQ(Playing().size(), 0u);
    ASSERT_EQ(numbers().pool.size(), 16u);

    // The anchor is the exact starting point. If the -1 were applied, the number would start a
    // metre lower and miss the projected head.
    numbers().ShowDamage(&monster->transform(), 37, false, -1.0f);  // a negative lift is ignored
    ASSERT_EQ(Playing().size(), 1u);
    DamageText& shown = *Playing().front();
    // Showing a number removes it from the pool: 16 preloaded less 1 playing leaves 15.
    EXPECT_EQ(numbers().pool.size(), 15u);
    const Vector2 start = ScreenPoint(shown);
    EXPECT_NEAR(start.x, Projected(head).x, 0.01f);
    EXPECT_NEAR(start.y, Projected(head).y, 0.01f);
    EXPECT_EQ(shown.text->text, "37");
    EXPECT_FLOAT_EQ(shown.text->fontSize, 36.0f);
    EXPECT_EQ(shown.text->color, shown.normalColor);
    EXPECT_FALSE(shown.critIcon->gameObject().activeSelf());

    scene->RunFor(0.3f, 0.01f);
    EXPECT_GT(ScreenPoint(shown).y, start.y + 25.0f);  // rising in canvas units = pixels at 720 x 1280
    EXPECT_NEAR(ScreenPoint(shown).x, start.x, 0.01f);
    EXPECT_LT(shown.cg->alpha(), 1.0f);  // fading since 0.2 s
    scene->RunFor(0.35f, 0.01f);         // 0.65 s: near the top, nearly gone, still shown
    ASSERT_TRUE(shown.gameObject().activeInHierarchy());
    // The whole rise is about 50 canvas units, so at 0.65 s the number has nearly finished it and
    // the 1 pixel tolerance covers what is left.
    EXPECT_NEAR(ScreenPoint(shown).y, start.y + 50.0f, 1.0f);
    EXPECT_NEAR(shown.transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_LT(shown.cg->alpha(), 0.05f);
    scene->RunFor(0.05f, 0.01f);  // 0.70 s: done, hidden, back at the end of the queue
    EXPECT_FALSE(shown.gameObject().activeInHierarchy());
    EXPECT_EQ(numbers().pool.size(), 16u);
    // Returning to the back, while hits take from the front, is what makes the pool first in,
    // first out.
    EXPECT_EQ(numbers().pool.back().get(), &shown);
}

// The three sources are added from weakest to strongest: bare position, then colliders, then an
// anchor. Each addition has to take over from the one before, so the order of the blocks matters.
TEST_F(DamageNumbers, HeadPointRules) {
    DamageTextManager& m = numbers();
    eng::Transform& t = monster->transform();
    // No anchor, no collider: the position lifted by headOffset and the extra offset.
    Vector3 p = m.GetHeadWorldPos(t, 0.4f);
    // The monster stands at y 0, so the 1.0 is the HUD's headOffset of 0.6 plus the extra 0.4.
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.x, 1.5f, 1e-5f);

    // Colliders of the target and its active children: the top of their combined box.
    auto& body = monster->AddComponent<eng::BoxCollider>();
    // Height 2 around a centre at 1 spans y 0 to 2. The hat below spans 2 to 3, so the combined
    // top is 3.0.
    body.size = {1.0f, 2.0f, 1.0f};
    body.center = {0.0f, 1.0f, 0.0f};
    eng::GameObject& hat = scene->CreateGameObject("Hat", &t);
    hat.transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    hat.AddComponent<eng::BoxCollider>().size = {0.4f, 1.0f, 0.4f};
    eng::GameObject& hidden = scene->CreateGameObject("Hidden", &t);
    hidden.transform().SetLocalPosition({0.0f, 9.0f, 0.0f});
    hidden.AddComponent<eng::BoxCollider>();
    // Left active, this box would lift the combined top above 9. Switching it off shows that
    // inactive children are left out.
    hidden.SetActive(false);
    p = m.GetHeadWorldPos(t, 0.0f);
    EXPECT_NEAR(p.y, 3.0f + 0.6f, 1e-4f);  // top of the hat
    EXPECT_NEAR(p.x, 1.5f, 1e-4f);

    // An anchor wins, lifted only by a positive extra offset.
    eng::GameObject& anchor = scene->CreateGameObject("Anchor", &t);
    anchor.AddComponent<game::DamageAnchor>();
    anchor.transform().SetLocalPosition({0.2f, 1.2f, 0.0f});
    // The anchor wins even though it sits below the colliders' top at 3.0, and headOffset is not
    // added to it: -1 leaves 1.2, while 0.5 gives 1.7.
    EXPECT_NEAR(m.GetHeadWorldPos(t, -1.0f).y, 1.2f, 1e-5f);
    EXPECT_NEAR(m.GetHeadWorldPos(t, 0.5f).y, 1.7f, 1e-5f);
    EXPECT_NEAR(m.GetHeadWorldPos(t, 0.5f).x, 1.7f, 1e-5f);

    eng::Bounds bounds;
    EXPECT_TRUE(m.GetCombinedColliderBounds(t, bounds));
    EXPECT_NEAR(bounds.max().y, 3.0f, 1e-4f);
    EXPECT_NEAR(bounds.min().y, 0.0f, 1e-4f);
    // The anchor object has no collider of its own, and the search does not climb to the monster,
    // so the result is false.
    EXPECT_FALSE(m.GetCombinedColliderBounds(anchor.transform(), bounds));
}

// The camera stands at z -10 looking towards +z, so a point at z -20 is behind it. Both this and
// the null target must give up before taking a number, which is why the pool still holds 16.
TEST_F(DamageNumbers, ATargetBehindTheCameraShowsNothing) {
    numbers().ShowDamage(Vector3{0.0f, 6.0f, -20.0f}, 12, false);
    numbers().ShowDamage(nullptr, 12, false, 0.0f);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(numbers().pool.size(), 16u);
}

// Twenty hits 0.02 s apart span 0.4 s, less than one number's life, so none comes back in time.
// The 16 preloaded numbers run out and the last 4 hits each create one, for 20 in all.
TEST_F(DamageNumbers, ABurstGrowsThePoolOnlyByTheShortfall) {
    EXPECT_EQ(All().size(), 16u);
    for (int i = 0; i < 20; ++i) {
        numbers().ShowDamage(&monster->transform(), 10 + i, false, 0.0f);
        scene->Step(0.02f);  // 20 hits inside 0.4 s
    }
    EXPECT_EQ(All().size(), 20u);
    EXPECT_TRUE(numbers().pool.empty());
    scene->RunFor(0.7f, 0.02f);
    EXPECT_TRUE(Playing().empty());
    // The 4 extra numbers stay in the pool after the burst, so another burst of the same size
    // would create nothing.
    EXPECT_EQ(numbers().pool.size(), 20u);
    EXPECT_EQ(All().size(), 20u);

    // Idle numbers are reused first in, first out.
    DamageText* front = numbers().pool.front().get();
    // The front of the queue is noted before the hit, because showing a number removes it from the
    // pool.
    numbers().ShowDamage(&monster->transform(), 5, false, 0.0f);
    EXPECT_TRUE(front->gameObject().activeInHierarchy());
}

TEST_F(DamageNumbers, CriticalHitsAreLargerAndYellowAndShowTheIconOnlyWithASprite) {
    numbers().ShowDamage(&monster->transform(), 80, true, 0.0f);
    DamageText& crit = *Playing().front();
    EXPECT_FLOAT_EQ(crit.text->fontSize, 48.0f);
    EXPECT_EQ(crit.text->color, crit.critColor);
    eng::Image& icon = *crit.critIcon;
    EXPECT_TRUE(icon.gameObject().activeSelf());
    // The icon is switched on at once but starts transparent; its fade only begins at 0.02 s and
    // ends at 0.14 s, before the check at 0.2 s.
    EXPECT_FLOAT_EQ(icon.color.a, 0.0f);
    scene->RunFor(0.2f, 0.01f);
    EXPECT_NEAR(icon.color.a, 1.0f, 1e-4f);                     // faded in from 0.02 s over 0.12 s
    EXPECT_NEAR(icon.transform().localScale().x, 1.0f, 1e-3f);  // popped and back by 0.18 s
    // Brings the total to 0.8 s, past the number's life, so the next hit is the only one playing.
    scene->RunFor(0.6f, 0.01f);

    // The same number played plainly hides the icon again; a crit without a sprite never shows it.
    numbers().ShowDamage(&monster->transform(), 9, false, 0.0f);
    ASSERT_EQ(Playing().size(), 1u);
    DamageText& plain = *Playing().front();
    EXPECT_FALSE(plain.critIcon->gameObject().activeSelf());
    scene->RunFor(0.8f, 0.02f);
    // The pool lists only idle numbers, so the plain one must finish first to be included. All of
    // them lose the sprite because the next hit takes whichever is at the front.
    for (const auto& ref : numbers().pool)
        ref->critIcon->sprite = eng::Sprite{};
    numbers().ShowDamage(&monster->transform(), 81, true, 0.0f);
    DamageText& bare = *Playing().front();
    EXPECT_FLOAT_EQ(bare.text->fontSize, 48.0f);
    EXPECT_EQ(bare.text->color, bare.critColor);
    EXPECT_FALSE(bare.critIcon->gameObject().activeSelf());
}

// Each row leaves out or spoils one piece of the setup and lists the exact warnings, in order,
// that loading the scene must log. Missing pieces must neither crash a later hit nor create
// numbers.
TEST(DamageNumbersSetup, MissingReferencesWarnAtStartAndDisableTheFeature) {
    struct Case {
        const char* name;
        bool withCanvas;
        bool worldSpace;
        bool withTemplate;
        std::vector<std::string> warnings;
    };
    // The messages say, in order, that the canvas and rect references are needed, that the canvas
    // must be Screen Space - Overlay, and that damageTextPrefab is empty. They are compared whole,
    // so any rewording in the manager must be repeated here.
    const std::string kRefs = "[DamageTextManager] Canvas/Rect 참조가 필요합니다.";
    const std::string kOverlay = "[DamageTextManager] Canvas는 Screen Space - Overlay 여야 합니다.";
    const std::string kTemplate = "[DamageTextManager] damageTextPrefab이 비어 있습니다.";
    const Case cases[] = {
        {"Nothing", false, false, false, {kRefs, kTemplate}},
        {"NoTemplate", true, false, false, {kTemplate}},
        {"WorldSpaceCanvas", true, true, true, {kOverlay}},
        {"NoCanvas", false, false, true, {kRefs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        // The capture has to exist before the scene loads, since the warnings come during loading.
        // A fresh one per case keeps rows from seeing each other's lines.
        test::LogCapture log;
        auto scene = world.NewScene();
        DamageTextManager* m = nullptr;
        scene->Load([&](eng::Scene& s) {
            eng::GameObject& cam = s.CreateGameObject("Main Camera");
            cam.tag = "MainCamera";
            cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
            cam.AddComponent<eng::Camera>();
            eng::GameObject& root = s.CreateGameObject("Canvas");
            eng::Canvas& canvas = root.AddComponent<eng::Canvas>();
            if (c.worldSpace) canvas.renderMode = eng::RenderMode::WorldSpace;
            m = &root.AddComponent<DamageTextManager>();
            // The object carries a Canvas in every case. Leaving the fields unset shows that the
            // manager does not look for one itself but warns.
            if (c.withCanvas) {
                m->canvas = canvas;
                m->canvasRect = eng::RectTransform::Of(root);
            }
            if (c.withTemplate) m->damageTextPrefab = &game::DamageTextPrefab();
        });
        std::vector<std::string> warnings;
        for (const auto& line : log.lines())
            if (line.level == eng::LogLevel::Warning) warnings.push_back(line.text);
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_TRUE(m->worldCam);  // the main camera
        m->ShowDamage(Vector3{0.0f, 0.0f, 0.0f}, 5, false);
        // With a canvas and a template the 16 numbers are preloaded even when the canvas is in
        // world space; that case only adds a warning. With either missing there are none, and the
        // hit above must not have made one.
        EXPECT_EQ(scene->FindObjectsOfType<DamageText>(true).size(),
                  c.withCanvas && c.withTemplate ? 16u : 0u);
    }
}

// BuildHud brings no camera, so worldCam stays empty. With an empty pool a hit would have to
// create a number to show it, so finding none proves that the camera is checked first.
TEST(DamageNumbersSetup, NoCameraShowsNothingAndNegativePreloadCreatesNone) {
    test::TestWorld world;
    auto scene = world.NewScene();
    game::Hud hud;
    scene->Load([&](eng::Scene& s) {
        hud = game::BuildHud(s);
        // Set inside the callback, before the manager wakes and fills its pool. A negative count
        // behaves like zero.
        hud.damageNumbers->preload = -3;
    });
    EXPECT_FALSE(hud.damageNumbers->worldCam);
    EXPECT_TRUE(hud.damageNumbers->pool.empty());
    hud.damageNumbers->ShowDamage(Vector3{0.0f, 0.0f, 5.0f}, 5, false);
    EXPECT_TRUE(scene->FindObjectsOfType<DamageText>(true).empty());
}

}  // namespace
