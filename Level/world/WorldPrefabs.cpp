/*
 * Builds the level's meshes from primitive shapes and wraps them in prefabs, each with a function
 * that fills in a new root object. The meshes come first, because the piece and decorative
 * templates copy their mesh pointers when they are defined. Collectable pieces, decorative pieces
 * and the tree chip are found by pool tag, which is simply the prefab's name. The tree stands
 * apart from the pools and points at the wood and chip templates it drops.
 */
#include "Level/world/WorldPrefabs.h"

#include "Level/LevelLayers.h"

#include <cstdint>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshBuilder.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Scripts/world/ResetLocalOnParented.h"
#include "Scripts/world/ShrinkAndVanish.h"
#include "Scripts/world/Tree.h"
#include "Scripts/world/Wood.h"

namespace game {

namespace {

// The art direction's palette.
const eng::Color kWood = eng::Color::Hex(0xA66A3A);
const eng::Color kWoodEnd = eng::Color::Hex(0xD9A873);
const eng::Color kMeat = eng::Color::Hex(0xE0566B);
const eng::Color kBone = eng::Color::Hex(0xF4EDE1);
const eng::Color kGem = eng::Color::Hex(0x3FD6E0);
// Frozen meat: pale ice over the meat, with frost crystals standing out of it.
const eng::Color kFrozenMeat = eng::Color::Hex(0xBFE8FF, 0.7f);
const eng::Color kTrunk = eng::Color::Hex(0x6B4A2E);
const eng::Color kPineDark = eng::Color::Hex(0x2F5D46);
const eng::Color kPineLight = eng::Color::Hex(0x3E7A55);
const eng::Color kSnow = eng::Color::Hex(0xE9F1F7);

// A quarter turn about z lays an upright shape along x, with its upper side facing -x.
const eng::Quaternion kLying = eng::Quaternion::Euler(0.0f, 0.0f, 90.0f);

// A pine of `cones` stacked cones (3 = whole) on its trunk, leaning by `lean` degrees about z.
std::shared_ptr<const eng::Mesh> Pine(int cones, float lean, const std::string& name) {
    // Each part's position is turned by the same tilt as the part itself, so the whole tree leans
    // as one piece about its foot at the origin.
    eng::MeshBuilder b;
    const eng::Quaternion tilt = eng::Quaternion::Euler(0.0f, 0.0f, lean);
    b.AddCylinder(0.28f, 1.6f, 7, kTrunk, {tilt * eng::Vector3(0.0f, 0.8f, 0.0f), tilt});
    const float radius[3] = {1.5f, 1.15f, 0.8f};
    const float height[3] = {1.8f, 1.6f, 1.4f};
    const float y[3] = {2.2f, 3.2f, 4.1f};
    // The second test keeps i inside the three-entry tables. The snow goes on the highest cone
    // still present, so a tree that has lost its top is capped again lower down: with two cones
    // left the cap sits at 3.2 + 1.6 * 0.32 = 3.712.
    for (int i = 0; i < cones && i < 3; ++i) {
        const eng::Color c = i % 2 == 0 ? kPineDark : kPineLight;
        b.AddCone(radius[i], height[i], 8, c, {tilt * eng::Vector3(0.0f, y[i], 0.0f), tilt});
        // A cap of snow on the top cone.
        if (i == cones - 1)
            b.AddCone(radius[i] * 0.45f, height[i] * 0.4f, 8, kSnow,
                      {tilt * eng::Vector3(0.0f, y[i] + height[i] * 0.32f, 0.0f), tilt});
    }
    return b.Build(name);
}

// The trunk piece ends at 0.25 + 0.25 = 0.5, and the cut face sits at 0.505 so that the two
// surfaces don't flicker through each other. A short log lies beside it.
std::shared_ptr<const eng::Mesh> Stump() {
    return eng::MeshBuilder()
        .AddCylinder(0.32f, 0.5f, 7, kTrunk, {{0.0f, 0.25f, 0.0f}})
        .AddDisc(0.3f, 7, kWoodEnd, {{0.0f, 0.505f, 0.0f}})
        .AddCylinder(0.14f, 0.6f, 6, kWood, {{0.55f, 0.12f, 0.2f}, kLying})
        .Build("PineStump");
}

}  // namespace

WorldPrefabs::WorldPrefabs() {
    // Swapping these two calls would leave the piece templates holding null meshes.
    BuildMeshes();
    BuildPrefabs();
}

WorldPrefabs::~WorldPrefabs() = default;

void WorldPrefabs::BuildMeshes() {
    // White leaves the vertex colours as they are. The ice works the other way round: its mesh is
    // white and the material brings the tint and the transparency.
    _material = eng::Material::Create(eng::ShaderKind::Lit, eng::Color::white(), "WorldVertexColour");
    _iceMaterial = eng::Material::Create(eng::ShaderKind::Transparent, kFrozenMeat, "FrozenMeatIce");
    // The log is 0.5 long, so its ends are at 0.25 either side and the pale end discs sit just
    // outside at 0.251. They need opposite turns to face outwards, -90 degrees for +x and kLying
    // for -x.
    _log = eng::MeshBuilder()
               .AddCylinder(0.12f, 0.5f, 6, kWood, {{}, kLying})
               .AddDisc(0.1f, 6, kWoodEnd, {{0.251f, 0.0f, 0.0f}, eng::Quaternion::Euler(0.0f, 0.0f, -90.0f)})
               .AddDisc(0.1f, 6, kWoodEnd, {{-0.251f, 0.0f, 0.0f}, kLying})
               .Build("WoodPiece");
    _meat = eng::MeshBuilder()
                .AddSphere(0.2f, 0, kMeat, {{}, eng::Quaternion::identity(), {1.2f, 0.85f, 1.0f}})
                .AddCylinder(0.045f, 0.28f, 5, kBone, {{0.26f, 0.0f, 0.0f}, kLying})
                .AddSphere(0.06f, 0, kBone, {{0.4f, 0.0f, 0.0f}})
                .Build("MeatPiece");
    _gem = eng::MeshBuilder()
               .AddOctahedron(0.2f, kGem, {{}, eng::Quaternion::identity(), {0.8f, 1.2f, 0.8f}})
               .Build("GemPiece");
    // The radius of 0.32 encloses the meat, which reaches 0.2 * 1.2 = 0.24 along x, while the end
    // of the bone, out to 0.46, sticks out of the shell.
    _ice = eng::MeshBuilder()
               .AddSphere(0.32f, 1, eng::Color::white())
               .AddOctahedron(0.09f, eng::Color::white(), {{0.18f, 0.22f, 0.1f}})
               .AddOctahedron(0.07f, eng::Color::white(), {{-0.2f, 0.2f, -0.08f}})
               .AddOctahedron(0.06f, eng::Color::white(), {{0.02f, 0.3f, -0.16f}})
               .Build("FrozenMeatShell");
    _chip = eng::MeshBuilder()
                .AddBox({0.22f, 0.08f, 0.14f}, kWoodEnd, {{}, eng::Quaternion::Euler(10.0f, 25.0f, 15.0f)})
                .Build("TreeChip");

    // The order matters: the first entry is the look a new tree starts with and the last is the
    // stump. Between them the tree loses cones and leans, by 6, 8 and then 10 degrees.
    treeHealthMeshes = {Pine(3, 0.0f, "Pine5"), Pine(3, 6.0f, "Pine4"),  Pine(2, 0.0f, "Pine3"),
                        Pine(2, 8.0f, "Pine2"), Pine(1, 10.0f, "Pine1"), Stump()};
}

// Everything drawn this way shares the one lit material, since the colours live in the meshes; a
// change to that material shows on all of it.
void WorldPrefabs::AddLook(eng::GameObject& root, const std::shared_ptr<const eng::Mesh>& mesh) const {
    root.AddComponent<eng::MeshFilter>().SetSharedMesh(mesh);
    root.AddComponent<eng::MeshRenderer>().SetSharedMaterials({_material});
}

void WorldPrefabs::BuildPrefabs() {
    // A collectable piece of `type` worth `amount`, drawn with `mesh` at `scale`.
    auto piece = [this](const char* name, ResourceType type, int amount,
                        std::shared_ptr<const eng::Mesh> mesh, float scale) {
        // The function keeps its own shared pointer to the mesh but reaches the materials and the
        // ice mesh through this object.
        return eng::Prefab(name, [this, type, amount, mesh, scale](eng::GameObject& root) {
            root.transform().SetLocalScale(eng::Vector3(scale, scale, scale));
            root.layer = LevelLayers::Piece;
            AddLook(root, mesh);
            // A trigger: the player walks through piles of pieces; the sweeps find them by query.
            auto& collider = root.AddComponent<eng::SphereCollider>();
            collider.radius = kPieceColliderRadius;
            collider.isTrigger = true;
            auto& body = root.AddComponent<eng::Rigidbody>();
            // Kinematic and without gravity, so the physics step neither drops a piece nor pushes
            // it about; scripts move it.
            body.isKinematic = true;
            body.useGravity = false;
            auto& wood = root.AddComponent<Wood>();
            wood.pieceType = type;
            wood.amountPerPiece = amount;
            // Only meat can look frozen. The shell is a child of the piece, so it follows its
            // position and scale; it starts hidden, and Wood gets the reference to it. For wood
            // and gems frozenVfx stays unset.
            if (type == ResourceType::Meat) {
                eng::GameObject& ice = root.scene().CreateGameObject("FrozenVfx", &root.transform());
                ice.AddComponent<eng::MeshFilter>().SetSharedMesh(_ice);
                ice.AddComponent<eng::MeshRenderer>().SetSharedMaterials({_iceMaterial});
                ice.SetActive(false);
                wood.frozenVfx = eng::Ref<eng::GameObject>(&ice);
            }
        });
    };
    dropWood = piece("Drop_Wood", ResourceType::Wood, 1, _log, 1.0f);
    dropMeat = piece("Drop_Meat", ResourceType::Meat, 1, _meat, 1.0f);
    dropGem = piece("Drop_Gem", ResourceType::Gem, 1, _gem, 1.0f);
    // The three sizes differ in scale only: each is still worth one meat, and M matches the plain
    // Drop_Meat.
    dropMeatS = piece("Drop_Meat_S", ResourceType::Meat, 1, _meat, 0.8f);
    dropMeatM = piece("Drop_Meat_M", ResourceType::Meat, 1, _meat, 1.0f);
    dropMeatL = piece("Drop_Meat_L", ResourceType::Meat, 1, _meat, 1.3f);
    dropDiamond = piece("Drop_Diamond", ResourceType::Gem, 1, _gem, 1.15f);

    treeFragment = eng::Prefab("Tree_Fragment", [this](eng::GameObject& root) {
        AddLook(root, _chip);
        root.AddComponent<ShrinkAndVanish>();
    });

    // Only the wood is built as carried; the other two get nothing but a mesh and a material.
    auto decorative = [this](const char* name, std::shared_ptr<const eng::Mesh> mesh, bool carried) {
        return eng::Prefab(name, [this, mesh, carried](eng::GameObject& root) {
            AddLook(root, mesh);
            if (carried) root.AddComponent<ResetLocalOnParented>();
        });
    };
    pieceWood = decorative("Piece_Wood", _log, true);
    pieceMeat = decorative("Piece_Meat", _meat, false);
    pieceGem = decorative("Piece_Gem", _gem, false);

    tree = eng::Prefab("Tree", [this](eng::GameObject& root) {
        AddLook(root, treeHealthMeshes.front());
        // Solid, so the player walks around it; the harvest range triggers see it while it stands.
        auto& collider = root.AddComponent<eng::CapsuleCollider>();
        // Centred at 1.5 with a height of 3, the capsule stands on the ground. Its radius is wider
        // than the 0.28 trunk but far narrower than the cones, so the player can walk under the
        // branches.
        collider.radius = 0.45f;
        collider.height = 3.0f;
        collider.center = eng::Vector3(0.0f, 1.5f, 0.0f);
        auto& t = root.AddComponent<Tree>();
        t.healthMeshes = treeHealthMeshes;
        // These are addresses of members of this object, which is why it can be neither copied nor
        // moved.
        t.woodPiecePrefab = &dropWood;
        t.fragmentPrefab = &treeFragment;
    });
    // TreeTopFade skips any collider whose object lacks this tag, so renaming it would stop trees
    // from fading.
    tree.tag = "Tree";
}

const eng::Prefab* WorldPrefabs::ForPoolTag(std::string_view tag) const {
    // The tree is left out, so the tag "Tree" gives null like any unknown name.
    const eng::Prefab* all[] = {&dropWood,    &dropMeat,     &dropGem,   &dropMeatS, &dropMeatM, &dropMeatL,
                                &dropDiamond, &treeFragment, &pieceWood, &pieceMeat, &pieceGem};
    for (const eng::Prefab* p : all)
        if (p->name == tag) return p;
    return nullptr;
}

std::vector<ObjectPoolManager::Pool> WorldPrefabs::MakePools(int sizeEach) const {
    std::vector<ObjectPoolManager::Pool> pools;
    // This list and the one in ForPoolTag must stay in step: a tag added only here would make a
    // pool with a null template. The pools point into this object.
    for (const char* tag : {"Drop_Wood", "Drop_Meat", "Drop_Gem", "Drop_Meat_S", "Drop_Meat_M", "Drop_Meat_L",
                            "Drop_Diamond", "Tree_Fragment", "Piece_Wood", "Piece_Meat", "Piece_Gem"})
        pools.push_back({tag, ForPoolTag(tag), sizeEach});
    return pools;
}

}  // namespace game
