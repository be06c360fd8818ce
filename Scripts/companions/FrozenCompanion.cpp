/*
 * Takes an ice block through its states and keeps one saved record of the blocks. A block enters a
 * shared list when it wakes, and saving and restoring walk that list, filtered by scene. The
 * carrier and the station drive the state from outside; all of these calls except the pickup and
 * the label update end by writing the whole record anew. LoadAllFrozen matches entries to blocks
 * by id, so the blocks must be awake before it runs. Touch, mouse and walking into a ready block
 * all end in the station's ClaimRescue.
 */
#include "Scripts/companions/FrozenCompanion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderRegistry.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Text.h"
#include "Scripts/companions/CampfireRescueStation.h"
#include "Scripts/companions/CompanionManager.h"
#include "Scripts/companions/PlayerCarrier.h"

namespace game {

namespace {

// Reach of the tap ray in world units from its start; a block farther away does not react to a
// tap.
constexpr float kTapRayLength = 200.0f;

// Every block that has woken, so that saving and restoring never walk the whole scene. Blocks are
// hardly ever destroyed: the list keeps its order and a removal may search it.
std::vector<FrozenCompanion*> g_blocks;
// Swapping with an empty vector also gives the memory back, which clear would keep.
eng::StaticReset::Entry g_resetBlocks{[] { std::vector<FrozenCompanion*>().swap(g_blocks); }};

// While the saved blocks are put back, their moves into stations do not write the record: a write then
// would hold the blocks not restored yet at their scene placement. The restore writes it once at the end.
bool g_restoring = false;

using eng::json::Json;

// One entry of the saved list, read tolerantly: numbers are checked here and nowhere else.
struct SavedBlock {
    std::string id;
    FrozenState state = FrozenState::InField;
    double nextReadyUtc = 0;
    // True only if all three coordinates were finite. On failure pos may be partly filled, so test
    // this flag before using it.
    bool hasPos = false;
    eng::Vector3 pos;
    bool hasRot = false;
    eng::Quaternion rot;
};

// The value starts as NaN, so a read that leaves it untouched fails the same test as an infinite
// number. The caller's variable changes only on success.
bool ReadFinite(const Json& obj, const char* key, float& out) {
    float value = std::numeric_limits<float>::quiet_NaN();
    eng::json::Read(obj, key, value);
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

// Refuses an entry only if it is no object or has no id. Other faults fall back one by one: the
// state to InField, the end time to 0, the position or rotation to absent.
bool ReadSavedBlock(const Json& element, SavedBlock& out) {
    if (!element.is_object()) return false;
    eng::json::Read(element, "id", out.id);
    if (out.id.empty()) return false;
    std::string stateName;
    eng::json::Read(element, "state", stateName);
    // A block is never saved on the player's back or opened; such an entry could only strand the block
    // in a state nothing takes it out of, so it comes back in the field like an unknown name.
    if (!TryParseFrozenState(stateName, out.state) || out.state == FrozenState::Carried ||
        out.state == FrozenState::Rescued)
        out.state = FrozenState::InField;
    double ready = 0;
    eng::json::Read(element, "nextReadyUtc", ready);
    // A negative, infinite or NaN end time becomes 0, the value for no countdown, so the later
    // subtraction works on a finite number.
    out.nextReadyUtc = std::isfinite(ready) && ready > 0 ? ready : 0;
    if (const Json* pos = eng::json::Find(element, "pos")) {
        out.hasPos = ReadFinite(*pos, "x", out.pos.x) && ReadFinite(*pos, "y", out.pos.y) &&
                     ReadFinite(*pos, "z", out.pos.z);
    }
    if (const Json* rot = eng::json::Find(element, "rot")) {
        eng::Quaternion q;
        const bool read = ReadFinite(*rot, "x", q.x) && ReadFinite(*rot, "y", q.y) &&
                          ReadFinite(*rot, "z", q.z) && ReadFinite(*rot, "w", q.w);
        // The stored rotation may not have length 1, so it is scaled: (0, 0, 0, 2) becomes (0, 0,
        // 0, 1). One with almost no length has no direction to keep and counts as absent, which
        // also avoids dividing by zero.
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        out.hasRot = read && length > 1e-6f;
        if (out.hasRot) out.rot = eng::Quaternion(q.x / length, q.y / length, q.z / length, q.w / length);
    }
    return true;
}

// Without a manager no block counts as owned, so blocks then stay visible and are written to the
// record.
bool OwnedByRoster(const std::string& id) {
    return CompanionManager::Instance != nullptr && CompanionManager::Instance->Has(id);
}

// Falls back to the first registered camera when no main camera is found. With neither, the result
// is null and TapHitsBlock reports no hit.
eng::Camera* TapCamera(const eng::Scene& scene) {
    if (eng::Camera* main = eng::Camera::main(scene)) return main;
    const eng::RenderRegistry* registry = eng::RenderRegistry::Find(scene);
    if (registry == nullptr || registry->cameras().empty()) return nullptr;
    return registry->cameras().front();
}

}  // namespace

bool FrozenCompanion::CanBePicked() const {
    return state == FrozenState::InField && !currentStation;
}

const std::vector<FrozenCompanion*>& FrozenCompanion::All() {
    return g_blocks;
}

// References that are already set are kept and only empty ones are looked up on the block's own
// object. That lookup must come before MakeBodyInert, which skips a missing body or collider.
void FrozenCompanion::Awake() {
    g_blocks.push_back(this);
    if (!rb) rb = GetComponent<eng::Rigidbody>();
    if (!col) col = GetComponent<eng::Collider>();
    MakeBodyInert();
    ShowLabel(false);
    ShowMark(false);
    if (eng::Canvas* canvas = worldCanvas.get()) {
        // The label floats over the play area: it must never swallow a tap or a joystick press.
        if (auto* raycaster = canvas->GetComponent<eng::GraphicRaycaster>()) raycaster->SetEnabled(false);
        for (eng::Graphic* graphic : canvas->GetComponentsInChildren<eng::Graphic>(true))
            graphic->raycastTarget = false;
    }
}

// The list holds plain pointers, so a destroyed block has to leave it before the next save or
// restore walks it.
void FrozenCompanion::OnDestroy() {
    std::erase(g_blocks, this);
}

void FrozenCompanion::Start() {
    if (OwnedByRoster(companionId)) gameObject().SetActive(false);
}

// Kinematic and without gravity, the block stays where its transform is put; as a trigger it
// reports the player's touch without blocking the way. Repeated after each change of holder, so a
// setting altered in between does not last.
void FrozenCompanion::MakeBodyInert() {
    if (eng::Rigidbody* body = rb.get()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
    if (eng::Collider* collider = col.get()) collider->isTrigger = true;
}

// Switches the object only on a real change, because UpdateCountdownUI asks for visibility on each
// call.
void FrozenCompanion::ShowLabel(bool visible) {
    if (eng::Text* label = timeText.get(); label && label->gameObject().activeSelf() != visible)
        label->gameObject().SetActive(visible);
}

void FrozenCompanion::ShowMark(bool visible) {
    if (eng::GameObject* mark = Mark.get(); mark && mark->activeSelf() != visible) mark->SetActive(visible);
}

// The state decides what a touch means: a ready block in a station is claimed, one in the field is
// offered to the carrier, and a carried, thawing or opened one ignores it. The carrier is looked
// up through the parents because the touching collider may sit on a child of the player.
void FrozenCompanion::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (state == FrozenState::ReadyToRescue && currentStation) {
        currentStation->ClaimRescue(*this);
        return;
    }
    if (state != FrozenState::InField) return;
    if (PlayerCarrier* picker = other.GetComponentInParent<PlayerCarrier>()) picker->TryPickUp(this);
}

void FrozenCompanion::OnMouseDown() {
    OpenSnowman();
}

void FrozenCompanion::OpenSnowman() {
    if (state == FrozenState::ReadyToRescue && currentStation) currentStation->ClaimRescue(*this);
}

// The state and the touch count are tested first, so the ray is cast only for a ready block in a
// frame with a touch.
void FrozenCompanion::Update() {
    if (state != FrozenState::ReadyToRescue || Input().touchCount() == 0) return;
    if (TapHitsBlock() && currentStation) currentStation->ClaimRescue(*this);
}

// Looks at touches that began in this frame, so a finger held down or dragged onto the block does
// not open it. Touches over the UI are skipped, and one touch that hits is enough.
bool FrozenCompanion::TapHitsBlock() {
    eng::Camera* camera = TapCamera(scene());
    if (camera == nullptr) return false;
    for (const eng::Touch& touch : Input().touches()) {
        if (touch.phase != eng::TouchPhase::Began) continue;
        if (UI().IsPointerOverGameObject(touch.fingerId)) continue;
        const eng::Ray ray = camera->ScreenPointToRay(eng::Vector3(touch.position.x, touch.position.y, 0));
        eng::RaycastHit hit;
        // Triggers must be included explicitly, since MakeBodyInert turns the block's own collider
        // into one.
        if (!Physics().Raycast(ray, &hit, kTapRayLength, clickMask, eng::QueryTriggerInteraction::Collide))
            continue;
        // What the ray reports has to belong to this block: another collider in front of it, on a
        // layer of clickMask, takes the tap.
        if (hit.collider == nullptr || !hit.collider->transform().IsChildOf(transform())) continue;
        return true;
    }
    return false;
}

// The offset and angles are set after the new parent, so they count from the carry anchor. Nothing
// is saved here: SaveAllFrozen skips carried blocks, so a write would drop this block's entry,
// which otherwise stays until the next write.
void FrozenCompanion::OnPickedUp(PlayerCarrier& picker) {
    state = FrozenState::Carried;
    carrier = picker;
    transform().SetParent(&picker.AnchorTransform(), false);
    transform().SetLocalPosition(localOffset);
    transform().SetLocalEulerAngles(localEuler);
    MakeBodyInert();
    if (eng::Canvas* canvas = worldCanvas.get()) canvas->SetEnabled(true);
}

// Detaches first, so the position and angles that follow are world values. The state must leave
// Carried before the save, or the block would be missing from the record. A state other than
// Carried is kept as it is.
void FrozenCompanion::OnDropped(const eng::Vector3& worldPos) {
    transform().SetParent(nullptr, true);
    transform().SetPosition(worldPos);
    transform().SetEulerAngles(localEuler);
    MakeBodyInert();
    carrier = nullptr;
    if (state == FrozenState::Carried) state = FrozenState::InField;
    SaveAllFrozen(scene());
}

// Hangs the block exactly on the snap point and takes it off the carrier's back. The end of the
// countdown is not set here: BeginRescueCountdown does that for a new one, and a restore has
// already filled it in.
void FrozenCompanion::SnapToStation(CampfireRescueStation& station, eng::Transform& snapPoint) {
    currentStation = station;
    state = FrozenState::AtCampfire;
    transform().SetParent(&snapPoint, false);
    transform().SetLocalPosition(eng::Vector3::zero());
    transform().SetLocalRotation(eng::Quaternion::identity());
    MakeBodyInert();
    if (PlayerCarrier* holder = carrier.get()) holder->ForceClear();
    carrier = nullptr;
    if (eng::Text* label = timeText.get()) {
        ShowLabel(true);
        // A first text until UpdateCountdownUI brings the real remaining time; 20 seconds show as
        // "00:20".
        label->text = FormatTime(rescueSeconds);
    }
    ShowMark(false);
    SaveAllFrozen(scene());
}

// The text is replaced only when it differs. As FormatTime rounds up, 12.4 and 12.1 both give
// "00:13", so the label changes about once a second however often this is called.
void FrozenCompanion::UpdateCountdownUI(float remaining) {
    eng::Text* label = timeText.get();
    if (label == nullptr) return;
    std::string shown = FormatTime(std::max(remaining, 0.0f));  // short: no heap use per frame
    if (label->text != shown) label->text = std::move(shown);
    ShowLabel(true);
}

// From here on the state alone tells that the wait is over, so the end time goes back to 0 before
// the record is written.
void FrozenCompanion::SetReadyToRescue() {
    state = FrozenState::ReadyToRescue;
    nextReadyUtc = 0;
    ShowLabel(false);
    ShowMark(true);
    SaveAllFrozen(scene());
}

// The object is hidden, not destroyed, and stays in the list. The state must be Rescued before the
// save, since that is what keeps the opened block out of the record.
void FrozenCompanion::MarkRescued() {
    state = FrozenState::Rescued;
    nextReadyUtc = 0;
    ShowLabel(false);
    ShowMark(false);
    gameObject().SetActive(false);
    SaveAllFrozen(scene());
}

// Stores the moment of the end, not a duration, so the wait goes on while the game is closed. A
// negative length counts as 0 and ends at once.
void FrozenCompanion::BeginRescueCountdown(float seconds) {
    nextReadyUtc = UtcNowSec(scene()) + std::max(seconds, 0.0f);
    SaveAllFrozen(scene());
}

std::string FrozenCompanion::FormatTime(float seconds) {
    // Clamped so that absurd values still print instead of overflowing.
    const double whole = std::ceil(std::clamp(static_cast<double>(seconds), 0.0, 59999999.0));
    // A NaN passes the clamp, because comparisons with it are false, and is caught here to print
    // "00:00". 59.5 rounds up to 60 and gives "01:00"; the upper bound gives "999999:59".
    const long long n = std::isfinite(whole) ? static_cast<long long>(whole) : 0;
    return fmt::format("{:02}:{:02}", n / 60, n % 60);
}

double FrozenCompanion::UtcNowSec(const eng::Scene& scene) {
    return scene.time().UtcNowSeconds();
}

// Compares straight distances, height included. The first station of the scene is taken without a
// comparison, and on a tie the earlier one stays.
CampfireRescueStation* FrozenCompanion::FindNearestStation(const eng::Scene& scene, const eng::Vector3& pos) {
    CampfireRescueStation* nearest = nullptr;
    float best = 0;
    for (CampfireRescueStation* station : CampfireRescueStation::All()) {
        if (&station->scene() != &scene) continue;
        const float d = eng::Vector3::Distance(station->transform().position(), pos);
        if (nearest == nullptr || d < best) {
            nearest = station;
            best = d;
        }
    }
    return nearest;
}

// Builds the list from scratch, so a block skipped here loses its earlier entry. Blocks of other
// scenes are skipped too, as the shared list spans scenes.
void FrozenCompanion::SaveAllFrozen(eng::Scene& scene) {
    if (g_restoring) return;
    Json list = Json::array();
    for (FrozenCompanion* fc : g_blocks) {
        if (&fc->scene() != &scene) continue;
        if (OwnedByRoster(fc->companionId)) continue;
        if (fc->state == FrozenState::Carried || fc->state == FrozenState::Rescued) continue;
        // World placement, even for a block parented to a slot: RestoreSaved looks for the station
        // nearest to this position.
        const eng::Vector3 p = fc->transform().position();
        const eng::Quaternion q = fc->transform().rotation();
        Json entry;
        entry["id"] = fc->companionId;
        entry["type"] = static_cast<int>(fc->type);
        entry["state"] = FrozenStateName(fc->state);
        entry["pos"] = Json{{"x", p.x}, {"y", p.y}, {"z", p.z}};
        entry["rot"] = Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
        entry["nextReadyUtc"] = fc->nextReadyUtc;
        list.push_back(std::move(entry));
    }
    Json record;
    record["version"] = 1;
    record["list"] = std::move(list);
    eng::json::SaveRecord(scene.store(), KEY_FROZEN, record, true);
}

// Without a readable record the blocks keep their scene placement and nothing is written.
void FrozenCompanion::LoadAllFrozen(eng::Scene& scene) {
    if (!scene.store().HasKey(KEY_FROZEN)) return;
    Json record;
    if (!eng::json::LoadRecord(scene.store(), KEY_FROZEN, record)) return;
    const Json* listMember = eng::json::Find(record, "list");
    if (listMember == nullptr || !listMember->is_array()) return;
    std::vector<SavedBlock> entries;
    eng::json::ReadArray(record, "list", entries, ReadSavedBlock);

    // Should two blocks share an id, the one that woke later takes the entry.
    std::unordered_map<std::string, FrozenCompanion*> byId;
    for (FrozenCompanion* fc : g_blocks)
        if (&fc->scene() == &scene) byId[fc->companionId] = fc;
    bool restored = false;
    g_restoring = true;
    for (const SavedBlock& entry : entries) {
        auto it = byId.find(entry.id);
        // An entry without a matching block is passed over; the next save, built from living
        // blocks, no longer holds it.
        if (it == byId.end()) continue;
        FrozenCompanion& fc = *it->second;
        if (OwnedByRoster(entry.id)) {
            fc.gameObject().SetActive(false);
            continue;
        }
        // The saved rotation is used only together with an accepted position, so a block left at
        // its scene placement keeps its scene rotation too.
        const bool placed = entry.hasPos && fc.InsideMap(entry.pos);
        fc.RestoreSaved(entry.state, entry.nextReadyUtc, placed ? &entry.pos : nullptr,
                        placed && entry.hasRot ? &entry.rot : nullptr);
        restored = true;
    }
    g_restoring = false;
    // Once, with every block in its place: a kill from here on brings each back where it now stands.
    if (restored) SaveAllFrozen(scene);
}

// Tests each axis on its own, limits included: with an extent of 10000, x = -10000 is inside and
// 10001 is not.
bool FrozenCompanion::InsideMap(const eng::Vector3& pos) const {
    return std::abs(pos.x) <= mapExtents.x && std::abs(pos.y) <= mapExtents.y &&
           std::abs(pos.z) <= mapExtents.z;
}

// The carrier is cleared only if it still holds this very block, as it may have taken another one
// since. Both references end up null, so the block can be placed anew.
void FrozenCompanion::LeaveHolders() {
    // A block held twice (a repeated entry, a second restore) would sit in two slots at once.
    if (PlayerCarrier* holder = carrier.get(); holder && holder->Current() == this) holder->ForceClear();
    if (CampfireRescueStation* station = currentStation.get()) station->ReleaseSlotOf(*this);
    carrier = nullptr;
    currentStation = nullptr;
}

// The order matters: the block leaves its holders, then gets its position, which the station
// search measures from, and its state and end time, from which the remaining wait is worked out.
void FrozenCompanion::RestoreSaved(FrozenState saved, double savedReadyUtc, const eng::Vector3* pos,
                                   const eng::Quaternion* rot) {
    LeaveHolders();
    transform().SetParent(nullptr, true);
    if (pos) transform().SetPosition(*pos);
    if (rot) transform().SetRotation(*rot);
    MakeBodyInert();
    state = saved;
    nextReadyUtc = savedReadyUtc;
    if (state == FrozenState::AtCampfire || state == FrozenState::ReadyToRescue) {
        CampfireRescueStation* station = FindNearestStation(scene(), transform().position());
        bool accepted = false;
        if (station) {
            // An end at 1020 read at 1012 leaves 8 seconds; read at 2000 it leaves 0. With the
            // clock set back to 900 the difference is 120, cut to the station's countdown, say 20.
            // A ready block keeps 0.
            double remaining = 0;
            if (state == FrozenState::AtCampfire && nextReadyUtc > 0)
                remaining = std::max(0.0, nextReadyUtc - UtcNowSec(scene()));
            // A clock set back must not stretch the wait beyond one full countdown.
            remaining = std::min(remaining, static_cast<double>(station->CountdownFor(*this)));
            accepted = station->TryAcceptWithRemain(this, static_cast<float>(remaining));
        }
        // With no station, or one that refuses, the block lies in the field where it was placed
        // and can be carried again.
        if (!accepted) {
            state = FrozenState::InField;
            nextReadyUtc = 0;
        }
    }
    // Goes by the current state, not the saved one, since the steps above may have changed it.
    ShowLabel(state == FrozenState::AtCampfire);
    ShowMark(state == FrozenState::ReadyToRescue);
}

// The body and collider are not listed because Awake finds them; the carrier and station are set
// during play.
void FrozenCompanion::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("worldCanvas", worldCanvas);
    visitor.Ref("timeText", timeText);
    visitor.Ref("Mark", Mark);
}

}  // namespace game
