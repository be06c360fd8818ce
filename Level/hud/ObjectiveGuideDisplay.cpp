/*
 * Builds the guide line on the HUD and a flat arrow mesh in the world, then ties both to one
 * ObjectiveGuide along with the places and masks from the setup. The arrow is a root object of the
 * scene, not a child of the canvas, so it has its own inactive phase while being wired. At the end
 * the arrow root is activated first and the holder second, so the arrow is already active when the
 * guide wakes.
 */
#include "Level/hud/ObjectiveGuideDisplay.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Level/LevelVisuals.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/interface/GuideArrow.h"
#include "Scripts/player/PlayerController.h"

namespace game {
namespace {

// The outline of a flat arrow pointing along +z, lying at height y: a head from its base line to
// the tip and a shaft behind it.
struct ArrowOutline {
    // The z values run from tailZ, behind the origin, through headBaseZ to tipZ in front; the
    // widths are measured from the centre line to one side.
    float headHalfWidth, headBaseZ, tipZ, shaftHalfWidth, tailZ, y;
};

// Adds the outline's three triangles, faces up.
void AddFlatArrow(const ArrowOutline& a, eng::Color color, std::vector<eng::Vector3>& vertices,
                  std::vector<eng::Color>& colors) {
    // One triangle for the head and two for the shaft. Seen from above with z pointing up the
    // page, all three run clockwise; reversing the order would turn the faces down.
    const eng::Vector3 corners[] = {
        {-a.headHalfWidth, a.y, a.headBaseZ},  {0.0f, a.y, a.tipZ},
        {a.headHalfWidth, a.y, a.headBaseZ},   {-a.shaftHalfWidth, a.y, a.tailZ},
        {-a.shaftHalfWidth, a.y, a.headBaseZ}, {a.shaftHalfWidth, a.y, a.headBaseZ},
        {-a.shaftHalfWidth, a.y, a.tailZ},     {a.shaftHalfWidth, a.y, a.headBaseZ},
        {a.shaftHalfWidth, a.y, a.tailZ}};
    for (const eng::Vector3& corner : corners) {
        vertices.push_back(corner);
        colors.push_back(color);
    }
}

// An orange arrow on a slightly larger white one, which rims it against the snow.
std::shared_ptr<const eng::Mesh> ArrowMesh() {
    // Built on the first call and shared by every later one, hence the const mesh.
    static const std::shared_ptr<const eng::Mesh> mesh = [] {
        std::vector<eng::Vector3> vertices;
        std::vector<eng::Color> colors;
        // The white arrow reaches 0.13 further out on each side of the shaft (0.33 against 0.2)
        // and 0.12 further back. The orange one lies 0.02 higher, so the two surfaces don't fight
        // for the same depth.
        AddFlatArrow({0.72f, 0.0f, 0.95f, 0.33f, -0.64f, 0.03f}, eng::Color::white(), vertices, colors);
        AddFlatArrow({0.56f, 0.09f, 0.76f, 0.2f, -0.52f, 0.05f}, widgets::kAccent, vertices, colors);
        // Normals and indices take their sizes from vertices, so they must be made before Set
        // moves it away. No corners are shared between triangles: two arrows give 18 vertices, and
        // the indices simply count from 0 to 17.
        std::vector<eng::Vector3> normals(vertices.size(), eng::Vector3::up());
        std::vector<uint32_t> indices(vertices.size());
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<uint32_t>(i);
        auto built = std::make_shared<eng::Mesh>();
        built->name = "GuideArrow";
        built->Set(std::move(vertices), std::move(normals), std::move(colors), std::move(indices));
        return std::shared_ptr<const eng::Mesh>(built);
    }();
    return mesh;
}

eng::GameObject& Arrow(eng::Scene& scene, PlayerController* player, GuideArrow*& behaviour) {
    eng::GameObject& root = scene.CreateGameObject("GuideArrow");
    // Returned still inactive; the caller activates it once the guide holds its reference.
    root.SetActive(false);
    root.transform().SetLocalScale({1.3f, 1.3f, 1.3f});  // about a thumb's width on a phone
    eng::GameObject& shape = scene.CreateGameObject("Shape", &root.transform());
    // Unlit: the arrow keeps its orange when the frozen world turns the light blue.
    LevelVisuals::Attach(shape, ArrowMesh(),
                         eng::Material::Create(eng::ShaderKind::Unlit, eng::Color::white(), "GuideArrow"));
    // Has its own switch, separate from the root's: the root can be active with GuideArrow running
    // while the shape stays unseen.
    shape.SetActive(false);
    behaviour = &root.AddComponent<GuideArrow>();
    behaviour->follow = player ? &player->transform() : nullptr;
    behaviour->visual = &shape;
    return root;
}

}  // namespace

ObjectiveGuide& BuildObjectiveGuide(eng::Canvas& hud, const ObjectiveGuideSetup& setup) {
    eng::Scene& scene = hud.gameObject().scene();
    eng::GameObject& holder =
        widgets::Child(hud.gameObject(), "ObjectiveGuide", {0.5f, 1.0f}, {0.0f, -420.0f}, {640.0f, 76.0f});
    holder.SetActive(false);
    eng::GameObject& line = widgets::Child(holder, "Line", {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 76.0f});
    widgets::Panel(line, 38.0f, widgets::kPanel);
    eng::Image& icon =
        widgets::Icon(line, "Icon", "fire", {0.0f, 0.5f}, {46.0f, 0.0f}, 52.0f, widgets::kAccent);
    // The box runs from 86 to 626 of the pill's 640, which leaves 14 units after the icon's right
    // edge at 72.
    eng::Text& text =
        widgets::Label(widgets::Child(line, "Text", {0.0f, 0.5f}, {356.0f, 0.0f}, {540.0f, 64.0f}), "", 34.0f,
                       widgets::kInk, eng::TextAnchor::MiddleLeft);
    // One line at phone width: a long line shrinks rather than running off the pill.
    text.bestFit = true;
    text.minSize = 24.0f;
    text.maxSize = 34.0f;
    line.SetActive(false);

    GuideArrow* arrow = nullptr;
    eng::GameObject& arrowRoot = Arrow(scene, setup.player, arrow);

    ObjectiveGuide& guide = holder.AddComponent<ObjectiveGuide>();
    guide.player = setup.player ? &setup.player->transform() : nullptr;
    guide.campfire = setup.campfire;
    guide.deliveryPoint = setup.deliveryPoint;
    // With the default reach of 2.0 the guide works with 2.5.
    guide.deliveryRadius = setup.deliveryRadius + 0.5f;
    guide.depositPoint = setup.depositPoint;
    guide.rescueStation = setup.rescueStation;
    guide.zones = setup.zones;
    // The setup's raw pointers are turned into the guide's own entries one by one; the setup
    // itself is left unchanged.
    for (eng::GameObject* screen : setup.screens)
        guide.screens.emplace_back(screen);
    guide.treeLayerMask = setup.treeLayerMask;
    guide.iceLayerMask = setup.iceLayerMask;
    guide.lineRoot = &line;
    guide.lineText = &text;
    guide.lineIcon = &icon;
    guide.arrow = arrow;
    arrowRoot.SetActive(true);
    holder.SetActive(true);
    return guide;
}

}  // namespace game
