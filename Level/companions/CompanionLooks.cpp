/*
 * Builds the companions' meshes and materials on first request and keeps them in function-local
 * statics, so later calls return the same shared asset. AddFigure is the common recipe behind both
 * the working bodies and the frozen silhouettes, which keeps their shapes in step. Callers pair a
 * mesh with one of the materials through Attach. CountdownLabel stands apart: it creates a new
 * scene object on each call.
 */
#include "Level/companions/CompanionLooks.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshBuilder.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/camera/BillboardUI.h"

namespace game::companion_looks {
namespace {

const eng::Color kFace = eng::Color::Hex(0xF2D2B6);
const eng::Color kEye = eng::Color::Hex(0x1D2B3A);
const eng::Color kTrunk = eng::Color::Hex(0x6B4A2E);
const eng::Color kSteel = eng::Color::Hex(0xB8C2CC);
const eng::Color kStone = eng::Color::Hex(0x8C8F96);
const eng::Color kIce = eng::Color::Hex(0xA8E4FF);
const eng::Color kAccent = eng::Color::Hex(0xFF8A2A);
const eng::Color kWood = eng::Color::Hex(0xA66A3A);
const eng::Color kFrozenInk = eng::Color::Hex(0x2B4A66);  // a figure seen through the ice

// The woodcutter wears a red coat and a knitted cap; the hunter a green coat and a fur hat.
struct Outfit {
    eng::Color coat;
    // Also colours the knob on the hunter's hat, while the woodcutter's bobble takes the coat
    // colour.
    eng::Color trim;
    eng::Color hat;
};

Outfit OutfitOf(Kind kind) {
    if (kind == Kind::Hunter)
        return {eng::Color::Hex(0x4F7A3A), eng::Color::Hex(0xD9C7A3), eng::Color::Hex(0x8A6A48)};
    // Any kind other than Hunter falls through to the woodcutter, the same rule the mesh getters
    // use when they pick an index.
    return {eng::Color::Hex(0xC4473A), eng::Color::Hex(0x2E2E36), eng::Color::Hex(0xF0E6D2)};
}

// Appends a figure standing on y = 0 and facing +z to the builder, so callers can add more parts
// before Build.
void AddFigure(eng::MeshBuilder& b, Kind kind, bool frozen) {
    const Outfit o = OutfitOf(kind);
    // Every part's colour passes through here, so a frozen figure comes out in one flat ink while
    // keeping the outline of its kind.
    const auto tone = [&](eng::Color c) { return frozen ? kFrozenInk : c; };
    b.AddCapsule(0.36f, 1.35f, 10, tone(o.coat), {{0.0f, 0.68f, 0.0f}});
    b.AddBox({0.74f, 0.1f, 0.74f}, tone(o.trim), {{0.0f, 0.62f, 0.0f}});  // belt
    b.AddSphere(0.25f, 1, tone(kFace), {{0.0f, 1.12f, 0.18f}});
    // Eyes are left out of the frozen figure, which is meant to read as a plain dark shape.
    if (!frozen) {
        b.AddSphere(0.045f, 0, kEye, {{-0.09f, 1.17f, 0.4f}});
        b.AddSphere(0.045f, 0, kEye, {{0.09f, 1.17f, 0.4f}});
    }
    if (kind == Kind::Hunter) {
        b.AddCylinder(0.3f, 0.22f, 10, tone(o.hat), {{0.0f, 1.38f, 0.05f}});
        b.AddSphere(0.08f, 0, tone(o.trim), {{0.0f, 1.54f, 0.05f}});
    } else {
        b.AddCone(0.28f, 0.42f, 10, tone(o.hat), {{0.0f, 1.34f, 0.05f}});
        b.AddSphere(0.09f, 0, tone(o.coat), {{0.0f, 1.78f, 0.05f}});
    }
}

}  // namespace

std::shared_ptr<const eng::Mesh> Body(Kind kind) {
    // Both bodies are built on the first call, whichever kind is asked for. The order of the
    // lambdas is the index used in the return below: 0 for the woodcutter, 1 for the hunter.
    static const std::shared_ptr<const eng::Mesh> meshes[2] = {
        [] {
            eng::MeshBuilder b;
            AddFigure(b, Kind::Woodcutter, false);
            // A carrying frame on the back for the logs.
            b.AddBox({0.5f, 0.08f, 0.28f}, kTrunk, {{0.0f, 0.72f, -0.4f}});
            return b.Build("WoodcutterBody");
        }(),
        [] {
            eng::MeshBuilder b;
            AddFigure(b, Kind::Hunter, false);
            b.AddBox({0.42f, 0.5f, 0.22f}, eng::Color::Hex(0x6E5438), {{0.0f, 0.85f, -0.38f}});  // quiver
            return b.Build("HunterBody");
        }(),
    };
    // The returned pointer shares ownership with the static array, so a mesh stays alive even when
    // no object in the scene uses it.
    return meshes[kind == Kind::Hunter ? 1 : 0];
}

std::shared_ptr<const eng::Mesh> Tool(Kind kind) {
    static const std::shared_ptr<const eng::Mesh> meshes[2] = {
        [] {
            // The 90 degree pitch turns the upright cylinder to lie along +z, the direction in
            // which a tool is held.
            const eng::Quaternion along = eng::Quaternion::Euler(90.0f, 0.0f, 0.0f);
            return eng::MeshBuilder()
                .AddCylinder(0.04f, 0.75f, 6, kTrunk, {{0.0f, 0.0f, 0.28f}, along})
                .AddBox({0.05f, 0.3f, 0.22f}, kSteel, {{0.0f, 0.1f, 0.62f}})
                .Build("WoodcutterAxe");
        }(),
        [] {
            const eng::Quaternion along = eng::Quaternion::Euler(90.0f, 0.0f, 0.0f);
            return eng::MeshBuilder()
                .AddCylinder(0.035f, 1.3f, 6, kTrunk, {{0.0f, 0.0f, 0.35f}, along})
                .AddCone(0.08f, 0.26f, 6, kSteel, {{0.0f, 0.0f, 1.1f}, along})
                .Build("HunterSpear");
        }(),
    };
    return meshes[kind == Kind::Hunter ? 1 : 0];
}

std::shared_ptr<const eng::Mesh> Silhouette(Kind kind) {
    // Uses the same index order as Body, so a silhouette matches the companion that the kind
    // stands for.
    static const std::shared_ptr<const eng::Mesh> meshes[2] = {
        [] {
            eng::MeshBuilder b;
            AddFigure(b, Kind::Woodcutter, true);
            return b.Build("FrozenWoodcutter");
        }(),
        [] {
            eng::MeshBuilder b;
            AddFigure(b, Kind::Hunter, true);
            return b.Build("FrozenHunter");
        }(),
    };
    return meshes[kind == Kind::Hunter ? 1 : 0];
}

std::shared_ptr<const eng::Mesh> FrozenFigure() {
    static const std::shared_ptr<const eng::Mesh> mesh =
        eng::MeshBuilder()
            .AddCapsule(0.36f, 1.35f, 10, kFrozenInk, {{0.0f, 0.68f, 0.0f}})
            .AddSphere(0.25f, 1, kFrozenInk, {{0.0f, 1.12f, 0.18f}})
            .Build("FrozenFigure");
    return mesh;
}

std::shared_ptr<const eng::Mesh> IceBlock() {
    static const std::shared_ptr<const eng::Mesh> mesh =
        eng::MeshBuilder()
            .AddBox({1.1f, 2.0f, 1.0f}, kIce, {{0.0f, 1.0f, 0.0f}})
            // White frost along the top edges and a rough cap.
            .AddBox({1.16f, 0.1f, 1.06f}, eng::Color::white(), {{0.0f, 2.0f, 0.0f}})
            .AddBox({1.16f, 0.08f, 1.06f}, eng::Color(0.92f, 0.97f, 1.0f), {{0.0f, 0.04f, 0.0f}})
            .AddOctahedron(0.22f, eng::Color::white(), {{0.35f, 2.1f, 0.2f}})
            .Build("CompanionIce");
    return mesh;
}

std::shared_ptr<const eng::Mesh> ReadyMarker() {
    static const std::shared_ptr<const eng::Mesh> mesh =
        eng::MeshBuilder()
            .AddCone(0.32f, 0.45f, 4, kAccent,
                     {{0.0f, 0.0f, 0.0f}, eng::Quaternion::Euler(180.0f, 0.0f, 0.0f)})
            .AddBox({0.22f, 0.4f, 0.22f}, kAccent, {{0.0f, 0.42f, 0.0f}})
            .Build("ReadyMarker");
    return mesh;
}

std::shared_ptr<const eng::Mesh> RescuePad() {
    static const std::shared_ptr<const eng::Mesh> mesh =
        eng::MeshBuilder()
            .AddDisc(0.85f, 16, eng::Color::Hex(0xC9D8E6), {{0.0f, 0.02f, 0.0f}})
            .AddTorus(0.85f, 0.12f, 16, 4, kStone, {{0.0f, 0.06f, 0.0f}})
            .AddDisc(0.45f, 12, kIce, {{0.0f, 0.03f, 0.0f}})
            .Build("RescuePad");
    return mesh;
}

std::shared_ptr<const eng::Mesh> ParkingPad() {
    static const std::shared_ptr<const eng::Mesh> mesh =
        eng::MeshBuilder()
            .AddDisc(0.45f, 10, eng::Color::Hex(0xC9D8E6), {{0.0f, 0.015f, 0.0f}})
            .AddTorus(0.45f, 0.05f, 10, 3, kStone, {{0.0f, 0.03f, 0.0f}})
            .Build("ParkingPad");
    return mesh;
}

std::shared_ptr<const eng::Mesh> BackLog() {
    static const std::shared_ptr<const eng::Mesh> mesh =
        eng::MeshBuilder()
            .AddCylinder(0.11f, 0.55f, 7, kWood,
                         {{0.0f, 0.0f, 0.0f}, eng::Quaternion::Euler(0.0f, 0.0f, 90.0f)})
            .Build("BackLog");
    return mesh;
}

// The material is shared and not const: changing it through one object changes the look of
// everything that uses it.
std::shared_ptr<eng::Material> LitMaterial() {
    static const std::shared_ptr<eng::Material> material =
        eng::Material::Create(eng::ShaderKind::Lit, eng::Color::white(), "CompanionLit");
    return material;
}

std::shared_ptr<eng::Material> IceMaterial() {
    // The alpha of 0.6 lets the figure inside show through; the white base keeps the block's own
    // vertex colours.
    static const std::shared_ptr<eng::Material> material = eng::Material::Create(
        eng::ShaderKind::Transparent, eng::Color(1.0f, 1.0f, 1.0f, 0.6f), "CompanionIce");
    return material;
}

std::shared_ptr<eng::Material> MarkerMaterial() {
    static const std::shared_ptr<eng::Material> material =
        eng::Material::Create(eng::ShaderKind::Unlit, eng::Color::white(), "CompanionMarker");
    return material;
}

void Attach(eng::GameObject& object, std::shared_ptr<const eng::Mesh> mesh,
            std::shared_ptr<eng::Material> material) {
    object.AddComponent<eng::MeshFilter>().SetSharedMesh(std::move(mesh));
    object.AddComponent<eng::MeshRenderer>().SetSharedMaterial(std::move(material));
}

eng::Text& CountdownLabel(eng::GameObject& parent, float y) {
    eng::GameObject& label = parent.scene().CreateGameObject("Countdown", &parent.transform());
    // The height is in the parent's space and is not affected by the label's own small scale set
    // next.
    label.transform().SetLocalPosition({0.0f, y, 0.0f});
    label.transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 canvas units = 1 m
    label.AddComponent<eng::Canvas>().renderMode = eng::RenderMode::WorldSpace;
    // At the 0.01 scale the 200 x 64 rectangle is 2 m wide and 0.64 m high, and the font size of
    // 52 comes to about half a metre.
    eng::RectTransform::Of(label).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 64.0f});
    label.AddComponent<BillboardUI>();
    eng::Text& text = label.AddComponent<eng::Text>();
    text.fontSize = 52.0f;
    text.bold = true;
    text.wrap = false;
    // Keeps the label from catching pointer hits meant for something behind it.
    text.raycastTarget = false;
    text.color = eng::Color::Hex(0x1D2B3A);
    text.outlineColor = eng::Color(1.0f, 1.0f, 1.0f, 0.9f);
    text.outlineWidth = 3.0f;
    // The text component belongs to the label object, so the reference is valid only while that
    // object lives. No string is set here; the caller fills it in.
    return text;
}

}  // namespace game::companion_looks
