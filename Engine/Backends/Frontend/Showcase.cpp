/*
 * Builds two ready-made scenes out of engine objects: a detailed snow camp and a large, repeatable
 * benchmark field. Both start from the same lighting and camera helpers, then place meshes through
 * one shared helper that creates the object, positions it and attaches mesh and material. Colours
 * are built into the meshes, so most solid objects can share a single white material. The camp
 * builder also hands back references to the objects a caller may want to drive or inspect, while
 * the benchmark builder returns nothing. Spinning pieces advance themselves in their own update
 * once the scene runs.
 */
#include "Engine/Backends/Frontend/Showcase.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Rendering.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"

namespace eng {
namespace {

// Pieces lying around turn slowly, as the game's pickups do.
class Spinner : public Behaviour {
public:
    // A default only; both scene builders overwrite it right after adding the component, with a
    // rate that depends on the piece's index.
    float degreesPerSecond = 60.0f;

protected:
    // Scaling by the frame time keeps the turn rate independent of the frame rate: at 60 degrees
    // per second, a 0.02 s frame turns the piece by 1.2 degrees.
    void Update() override { transform().Rotate(Vector3(0.0f, degreesPerSecond * Time().deltaTime(), 0.0f)); }
};

// The position is in world space even when a parent is given: the campfire's parts pass the fire's
// own position to sit at its centre. Mesh and material are shared pointers, so many objects can
// use the same ones.
GameObject& AddMesh(Scene& scene, const std::string& name, std::shared_ptr<const Mesh> mesh,
                    std::shared_ptr<Material> material, Vector3 position, Transform* parent = nullptr) {
    GameObject& go = scene.CreateGameObject(name, parent);
    go.transform().SetPosition(position);
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
    return go;
}

void AddLookAndLight(Scene& scene, Color lightColor, float lightIntensity) {
    GameObject& settingsObject = scene.CreateGameObject("Render Settings");
    auto& settings = settingsObject.AddComponent<RenderSettings>();
    settings.ambientLight = Color::Hex(0xB8C7D9);
    settings.ambientIntensity = 1.1f;
    // Fog and sky share one colour, so ground fading out in the distance meets the background
    // without a visible edge. Change them together.
    settings.fogColor = Color::Hex(0xDCE8F2);
    settings.skyColor = Color::Hex(0xDCE8F2);
    settings.fogStartDistance = 25.0f;
    settings.fogEndDistance = 70.0f;

    // Soft light from the upper left of the screen.
    GameObject& sunObject = scene.CreateGameObject("Sun");
    sunObject.transform().SetRotation(Quaternion::Euler(50.0f, 35.0f, 0.0f));
    auto& sun = sunObject.AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.color = lightColor;
    sun.intensity = lightIntensity;
    sun.shadows = LightShadows::Soft;
    sun.shadowStrength = 0.65f;
}

// Works backwards from the point to look at: the camera is pitched first, then moved away from the
// target against its view direction. For the camp, target (0, 0, 1) and distance 13 give a
// position of about (0, 9.96, -7.36), since 13 * sin 50 is 9.96 and 13 * cos 50 is 8.36.
Camera& AddCamera(Scene& scene, Vector3 target, float distance, float fov) {
    GameObject& go = scene.CreateGameObject("Main Camera");
    go.tag = "MainCamera";
    const Quaternion pitch = Quaternion::Euler(50.0f, 0.0f, 0.0f);
    go.transform().SetRotation(pitch);
    go.transform().SetPosition(target - (pitch * Vector3::forward()) * distance);
    auto& camera = go.AddComponent<Camera>();
    camera.fieldOfView = fov;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 200.0f;
    return camera;
}

std::shared_ptr<Mesh> PineMesh(float scale) {
    const Color trunk = Color::Hex(0x6B4A2E);
    const Color dark = Color::Hex(0x2F5D46);
    const Color light = Color::Hex(0x3E7A55);
    return MeshBuilder()
        .AddCylinder(0.18f * scale, 0.9f * scale, 6, trunk, {{0, 0.45f * scale, 0}})
        .AddCone(1.1f * scale, 1.4f * scale, 7, dark, {{0, 1.4f * scale, 0}})
        .AddCone(0.85f * scale, 1.2f * scale, 7, light, {{0, 2.1f * scale, 0}})
        .AddCone(0.55f * scale, 1.0f * scale, 7, dark, {{0, 2.75f * scale, 0}})
        .Build("Pine");
}

// Only the body colour varies; the other parts keep fixed colours. The large box sits behind the
// body at negative z and the small one in front at positive z, so the figure faces +z before any
// rotation.
std::shared_ptr<Mesh> CharacterMesh(Color body) {
    return MeshBuilder()
        .AddCapsule(0.38f, 1.5f, 10, body, {{0, 0.75f, 0}})
        .AddTorus(0.33f, 0.09f, 10, 6, Color::Hex(0xFF3B30), {{0, 1.12f, 0}})
        .AddBox({0.5f, 0.6f, 0.25f}, Color::Hex(0x8A5A35), {{0, 0.85f, -0.42f}})
        .AddBox({0.16f, 0.08f, 0.05f}, Color::Hex(0x1D2B3A), {{0, 1.28f, 0.36f}})
        .Build("Character");
}

// The 90 degree roll lays the cylinder on its side. Its axis is 0.14 above the ground and its
// radius 0.12, which leaves a gap of 0.02 beneath it.
std::shared_ptr<Mesh> WoodMesh() {
    return MeshBuilder()
        .AddCylinder(0.12f, 0.55f, 6, Color::Hex(0xA66A3A), {{0, 0.14f, 0}, Quaternion::Euler(0, 0, 90)})
        .Build("Wood");
}
// The sphere is stretched to a half-width of 0.24 in x (0.2 * 1.2). The thin cylinder is centred
// at x 0.28 with length 0.25, so its inner end, at 0.155, is buried in the sphere and the two look
// joined.
std::shared_ptr<Mesh> MeatMesh() {
    return MeshBuilder()
        .AddSphere(0.2f, 1, Color::Hex(0xE0566B), {{0, 0.2f, 0}, Quaternion::identity(), {1.2f, 0.8f, 1.0f}})
        .AddCylinder(0.05f, 0.25f, 5, Color::Hex(0xF4E9DD), {{0.28f, 0.2f, 0}, Quaternion::Euler(0, 0, 90)})
        .Build("Meat");
}
// Stretching makes the half-height 0.264 (0.22 * 1.2); centred at 0.3, the lowest tip stays just
// above the ground.
std::shared_ptr<Mesh> GemMesh() {
    return MeshBuilder()
        .AddOctahedron(0.22f, Color::Hex(0x3FD6E0),
                       {{0, 0.3f, 0}, Quaternion::identity(), {0.8f, 1.2f, 0.8f}})
        .Build("Gem");
}

}  // namespace

// Fills the returned references as the objects are created. Two steps depend on earlier ones: the
// fire is placed before its children read its position, and the camera and player exist before the
// health bar copies the rotation of one and the position of the other.
ShowcaseScene BuildShowcaseScene(Scene& scene) {
    ShowcaseScene out;
    AddLookAndLight(scene, Color::Hex(0xFFF4E0), 0.5f);
    Camera& camera = AddCamera(scene, {0.0f, 0.0f, 1.0f}, 13.0f, 55.0f);
    out.camera = camera;

    auto lit = [](Color c) { return Material::Create(ShaderKind::Lit, c); };
    // One material serves the ground, drifts, pines, stones, logs, pieces and player, so changing
    // it here changes them all.
    auto white = lit(Color::white());

    // Ground: a wide plane and a few low drifts.
    auto ground = MeshBuilder().AddGrid({140.0f, 140.0f}, 2.0f, Color::Hex(0xE9F1F7)).Build("Ground");
    GameObject& groundObject = AddMesh(scene, "Ground", ground, white, Vector3::zero());
    // Nothing lies beneath the ground to receive its shadow, so it is kept out of the shadow
    // casters.
    groundObject.GetComponent<MeshRenderer>()->castShadows = false;
    // A sphere squashed to a height of 0.35 and centred at ground level: the lower half is hidden
    // and the rest shows as a shallow mound.
    auto drift = MeshBuilder()
                     .AddSphere(1.0f, 1, Color::Hex(0xE9F1F7),
                                {{0, 0, 0}, Quaternion::identity(), {1.6f, 0.35f, 1.1f}})
                     .Build("Drift");
    const Vector3 drifts[] = {{-4.5f, 0, 6.5f}, {4.8f, 0, 8.0f}, {-4.2f, 0, -2.8f}};
    for (const Vector3& p : drifts)
        AddMesh(scene, "Drift", drift, white, p);

    // Pines around the camp, two sizes sharing two meshes.
    auto pine = PineMesh(1.0f);
    auto tallPine = PineMesh(1.35f);
    const Vector3 pines[] = {{-3.8f, 0, 4.2f}, {3.6f, 0, 5.2f},  {-5.2f, 0, 9.5f}, {1.2f, 0, 10.5f},
                             {5.6f, 0, 1.0f},  {-5.5f, 0, 0.5f}, {6.5f, 0, 11.0f}};
    // Even indices take the tall mesh, so of the seven pines 0, 2, 4 and 6 are tall and 1, 3 and 5
    // are normal.
    for (size_t i = 0; i < std::size(pines); ++i)
        AddMesh(scene, "Pine", i % 2 == 0 ? tallPine : pine, white, pines[i]);

    // Campfire: a ring of stones, crossed logs, a flame core and its glow.
    GameObject& fire = scene.CreateGameObject("Campfire");
    // Must come before the parts below, which read this position while being placed.
    fire.transform().SetPosition({0.0f, 0.0f, 1.5f});
    out.campfire = fire.transform();
    // The stones are collected in one builder and become a single mesh and object instead of nine.
    MeshBuilder stones;
    for (int i = 0; i < 9; ++i) {
        // Angle in radians, one ninth of a turn per stone: stone 3 gets about 2.094. The factor
        // 57.3 below turns that into the degrees Euler takes, here 120.
        const float a = static_cast<float>(i) / 9.0f * 6.2831853f;
        stones.AddSphere(0.24f, 0, Color::Hex(0x8C8F96),
                         {{std::cos(a) * 0.85f, 0.1f, std::sin(a) * 0.85f},
                          Quaternion::Euler(0, a * 57.3f, 0),
                          {1.2f, 0.75f, 1.0f}});
    }
    AddMesh(scene, "Stones", stones.Build("Stones"), white, fire.transform().position(), &fire.transform());
    MeshBuilder logs;
    // The logs are turned 0, 60 and 120 degrees about the vertical so that they cross, and tilted
    // 72 degrees from upright, which leaves them 18 degrees off the ground.
    for (int i = 0; i < 3; ++i)
        logs.AddCylinder(0.09f, 0.9f, 6, Color::Hex(0x6B4A2E),
                         {{0, 0.16f, 0}, Quaternion::Euler(0, static_cast<float>(i) * 60.0f, 72.0f)});
    AddMesh(scene, "Logs", logs.Build("Logs"), white, fire.transform().position(), &fire.transform());
    auto flameCore = MeshBuilder()
                         .AddCone(0.32f, 0.9f, 7, Color::Hex(0xFF6A1A), {{0, 0.55f, 0}})
                         .AddCone(0.18f, 0.6f, 7, Color::Hex(0xFFB23F), {{0, 0.45f, 0}})
                         .Build("Flame");
    // Unlit, so the flame keeps its own colour whatever the sun and the fire light do.
    auto flameMaterial = Material::Create(ShaderKind::Unlit, Color::white(), "Flame");
    AddMesh(scene, "Flame", flameCore, flameMaterial, fire.transform().position(), &fire.transform())
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
    // Blended rather than added: added light would only wash the bright snow out to white.
    auto glowMaterial = Material::Create(ShaderKind::Particle, Color::Hex(0xFF9A40, 0.45f), "Glow");
    // Makes the flat disc visible whichever way its triangles wind.
    glowMaterial->doubleSided = true;
    // Opaque in the middle, clear at the rim: a soft pool of light on the snow.
    auto glow = std::make_shared<Mesh>();
    {
        // Vertex 0 is the centre and the loop appends the 24 rim vertices as 1 to 24. The four
        // lists must stay in step, since the indices count on that order.
        std::vector<Vector3> v{Vector3::zero()};
        std::vector<Vector3> n{Vector3::up()};
        std::vector<Color> c{Color::white()};
        std::vector<uint32_t> idx;
        const int segments = 24;
        for (int i = 0; i < segments; ++i) {
            const float a = static_cast<float>(i) / segments * 6.2831853f;
            v.push_back({std::cos(a) * 2.4f, 0.0f, std::sin(a) * 2.4f});
            n.push_back(Vector3::up());
            c.push_back(Color(1, 1, 1, 0));
            // One triangle of the fan: centre, next rim vertex, this rim vertex. The modulo closes
            // the ring: segment 0 gives (0, 2, 1) and segment 23 gives (0, 1, 24) rather than
            // pointing past the last vertex.
            idx.insert(idx.end(),
                       {0u, static_cast<uint32_t>(1 + (i + 1) % segments), static_cast<uint32_t>(1 + i)});
        }
        glow->Set(std::move(v), std::move(n), std::move(c), std::move(idx));
        glow->name = "Glow";
    }
    // The 0.02 lift keeps the disc from flickering against the ground plane, which would otherwise
    // lie at the same depth.
    GameObject& glowObject = AddMesh(scene, "Glow", glow, glowMaterial,
                                     fire.transform().position() + Vector3(0, 0.02f, 0), &fire.transform());
    glowObject.GetComponent<MeshRenderer>()->castShadows = false;

    GameObject& warm = scene.CreateGameObject("Fire Light", &fire.transform());
    warm.transform().SetPosition(fire.transform().position() + Vector3(0, 1.0f, 0));
    auto& point = warm.AddComponent<Light>();
    point.type = LightType::Point;
    point.color = Color::Hex(0xFF9A40);
    point.intensity = 1.1f;
    // Far enough to reach the player, who stands about 3.2 units from this light.
    point.range = 5.5f;

    GameObject& flamesObject = scene.CreateGameObject("Flames", &fire.transform());
    flamesObject.transform().SetPosition(fire.transform().position() + Vector3(0, 0.25f, 0));
    // Turns the local forward axis straight up, so the cone sprays the flames upwards instead of
    // along the ground.
    flamesObject.transform().SetRotation(Quaternion::Euler(-90.0f, 0, 0));
    auto& flames = flamesObject.AddComponent<ParticleSystem>();
    flames.main.startLifetime = {0.5f, 0.9f};
    flames.main.startSpeed = {0.9f, 1.6f};
    flames.main.startSize = {0.35f, 0.6f};
    flames.main.startColor = {Color::Hex(0xFFB23F), Color::Hex(0xFF6A1A)};
    // Headroom rather than a working limit: 45 particles per second living at most 0.9 s make
    // about 41 alive at once. Raise it if the rate or lifetime grows past that.
    flames.main.maxParticles = 120;
    flames.emission.rateOverTime = 45.0f;
    flames.shape.shapeType = ParticleSystemShapeType::Cone;
    flames.shape.radius = 0.3f;
    flames.shape.angle = 12.0f;
    flames.sizeOverLifetime.enabled = true;
    flames.sizeOverLifetime.start = 1.0f;
    flames.sizeOverLifetime.end = 0.25f;
    flames.colorOverLifetime.enabled = true;
    flames.colorOverLifetime.start = Color::white();
    // Alpha falls to zero by the end of a particle's life, so particles fade away instead of
    // popping out.
    flames.colorOverLifetime.end = Color(1.0f, 0.6f, 0.4f, 0.0f);
    flames.render.blend = ParticleBlend::Additive;
    out.flames = flames;

    // Pieces waiting to be picked up.
    auto wood = WoodMesh();
    auto meat = MeatMesh();
    auto gem = GemMesh();
    const Vector3 piecePositions[] = {{-1.8f, 0, -0.6f}, {-2.4f, 0, 0.2f}, {1.9f, 0, 3.4f},
                                      {-1.2f, 0, 3.6f},  {2.8f, 0, 0.4f},  {-2.9f, 0, 2.4f}};
    for (size_t i = 0; i < std::size(piecePositions); ++i) {
        // Cycles through the three kinds: pieces 0 and 3 are wood, 1 and 4 meat, 2 and 5 gems.
        auto mesh = i % 3 == 0 ? wood : (i % 3 == 1 ? meat : gem);
        GameObject& piece = AddMesh(scene, "Piece", mesh, white, piecePositions[i]);
        // Different speeds (40 to 115 degrees per second) and starting angles keep the pieces from
        // turning in step.
        piece.AddComponent<Spinner>().degreesPerSecond = 40.0f + 15.0f * static_cast<float>(i);
        piece.transform().SetRotation(Quaternion::Euler(0, static_cast<float>(i) * 37.0f, 0));
    }

    // The player, with a health bar floating above.
    GameObject& player =
        AddMesh(scene, "Player", CharacterMesh(Color::Hex(0x5B7FA6)), white, {2.0f, 0, -0.8f});
    // The mesh faces +z, so a yaw of 200 degrees turns the face mostly towards -z, where the
    // camera stands.
    player.transform().SetRotation(Quaternion::Euler(0, 200.0f, 0));
    out.character = player.transform();
    // The canvas is not a child of the player. It is placed once from the player's present
    // position, so code that moves the player has to move the bar as well.
    GameObject& barCanvasObject = scene.CreateGameObject("Health Canvas");
    barCanvasObject.transform().SetPosition(player.transform().position() + Vector3(0, 2.0f, 0));
    // Matching the camera's rotation keeps the bar parallel to the screen, so it is not
    // foreshortened by the downward view.
    barCanvasObject.transform().SetRotation(camera.transform().rotation());
    // Brings UI units down to world size: the 130 by 20 bar becomes 1.3 by 0.2 world units.
    barCanvasObject.transform().SetLocalScale(Vector3::one() * 0.01f);
    auto& barCanvas = barCanvasObject.AddComponent<Canvas>();
    barCanvas.renderMode = RenderMode::WorldSpace;
    RectTransform::Of(barCanvasObject).sizeDelta = {130.0f, 20.0f};
    GameObject& back = scene.CreateGameObject("Back", &barCanvasObject.transform());
    RectTransform::Of(back).Stretch();
    auto& backImage = back.AddComponent<Image>();
    backImage.sprite = Sprite::MakeRoundedRect(8.0f);
    backImage.color = Color::Hex(0x1D2B3A, 0.85f);
    GameObject& fill = scene.CreateGameObject("Fill", &back.transform());
    RectTransform& fillRect = RectTransform::Of(fill);
    fillRect.Stretch({3.0f, 3.0f}, {3.0f, 3.0f});
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.sprite = Sprite::MakeRoundedRect(6.0f);
    fillImage.color = Color::Hex(0x5BD66B);
    auto& slider = barCanvasObject.AddComponent<Slider>();
    // The slider serves purely as a gauge, so it takes no input.
    slider.interactable = false;
    slider.fillRect = fillRect;
    slider.SetValue(0.7f);
    out.healthBar = slider;

    // The overlay: a title panel at the top.
    GameObject& overlayObject = scene.CreateGameObject("Overlay");
    // Keeps the default render mode, unlike the health canvas, which asks for world space.
    overlayObject.AddComponent<Canvas>();
    GameObject& panel = scene.CreateGameObject("Title Panel", &overlayObject.transform());
    // Anchored to the middle of the top edge, so the panel stays there whatever the screen's
    // shape.
    RectTransform::Of(panel).Place({0.5f, 1.0f}, {0.0f, -110.0f}, {340.0f, 110.0f});
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.sprite = Sprite::MakeRoundedRect(28.0f);
    panelImage.color = Color(1.0f, 1.0f, 1.0f, 0.9f);
    GameObject& labelObject = scene.CreateGameObject("Title", &panel.transform());
    RectTransform::Of(labelObject).Stretch();
    auto& label = labelObject.AddComponent<Text>();
    label.text = "모닥불";
    label.fontSize = 60.0f;
    label.bold = true;
    label.color = Color::Hex(0x1D2B3A);
    out.label = label;

    // Keep new objects clear of this point. The nearest neighbour is a drift whose centre is about
    // 2.9 units away and which reaches 1.6 units along x.
    out.groundProbe = {-1.5f, 0.0f, -3.8f};
    return out;
}

// Reuses a few meshes and one lit material for all objects, so the load comes from the number of
// objects and not from varied assets. Nothing random is used: the same counts give the same scene.
void BuildRendererStressScene(Scene& scene, int pieces, int characters) {
    AddLookAndLight(scene, Color::Hex(0xFFF4E0), 0.5f);
    AddCamera(scene, {0.0f, 0.0f, 6.0f}, 38.0f, 55.0f);
    auto white = Material::Create(ShaderKind::Lit, Color::white());
    auto ground = MeshBuilder().AddGrid({140.0f, 140.0f}, 2.0f, Color::Hex(0xE9F1F7)).Build("Ground");
    AddMesh(scene, "Ground", ground, white, Vector3::zero()).GetComponent<MeshRenderer>()->castShadows =
        false;

    std::shared_ptr<const Mesh> kinds[] = {WoodMesh(), MeatMesh(), GemMesh()};
    // A fixed lattice with a little jitter keeps the benchmark repeatable.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(pieces))));
    // The lattice has as many columns as the rounded-up square root of the count: 45 for 2000
    // pieces. For zero pieces the side is 0, but then the loop that divides by it does not run.
    for (int i = 0; i < pieces; ++i) {
        // Column and row become fractions of the field, centred on x 0 and z 6, the camera's
        // target. With 45 columns, piece 100 is in column 10, row 2, giving x = -10 and z of about
        // -14.04 before jitter.
        const float x = (static_cast<float>(i % side) / static_cast<float>(side) - 0.5f) * 36.0f;
        const float z = (static_cast<float>(i / side) / static_cast<float>(side) - 0.5f) * 44.0f + 6.0f;
        // A sine of the index stands in for a random number, shifting a piece by at most 0.3 on
        // each axis.
        const float jitter = std::sin(static_cast<float>(i) * 12.9898f) * 0.3f;
        GameObject& piece = AddMesh(scene, "Piece", kinds[i % 3], white, {x + jitter, 0.0f, z - jitter});
        piece.AddComponent<Spinner>().degreesPerSecond = 30.0f + static_cast<float>(i % 7) * 10.0f;
    }
    auto body = CharacterMesh(Color::white());
    const Color zones[] = {Color::Hex(0x7EC8F2), Color::Hex(0x9B7BE0), Color::Hex(0xD94154),
                           Color::Hex(0x5B7FA6)};
    for (int i = 0; i < characters; ++i) {
        const float a = static_cast<float>(i) * 2.39996f;  // golden angle spiral
        // Growing with the square root of the index keeps the crowd about equally dense from the
        // middle outwards. The radius runs from 2.0 for the first character to about 21 for number
        // 299.
        const float r = 2.0f + std::sqrt(static_cast<float>(i)) * 1.1f;
        GameObject& c =
            AddMesh(scene, "Character", body, white, {std::cos(a) * r, 0.0f, 6.0f + std::sin(a) * r});
        c.transform().SetRotation(Quaternion::Euler(0, a * 57.3f, 0));
        // Sets the colour on this renderer alone. Changing the shared material instead would
        // recolour the ground, the pieces and the other characters too.
        MaterialPropertyBlock block;
        block.SetColor("_Color", zones[i % 4]);
        c.GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    }
}

}  // namespace eng
