#pragma once
// Runs the scene's tweens and sequences (frame phase 8, after animations, before LateUpdate).
//
// Making tweens: every maker returns a handle (eng::Tween) whose setters chain. A tween starts at
// its first update after its delay: that is when it reads its start value, so a tween made this
// frame first moves in this frame's phase 8. Defaults: ease OutQuad (Linear for punches, shakes
// and sequences), one loop, scaled time.
//
// Targets: a transform tween's target is its transform; To() takes an optional target. When the
// transform or the target is destroyed the tween ends silently: no log line and no OnComplete.
// Kill(target) and IsTweening(target) match tweens by target; a sequence matches when any piece
// in it matches, and a GameObject also matches the tweens of its components.
//
// Widget helpers (fades, colours, slider values, anchored moves) are built on To():
//   eng::Tween DOFade(eng::TweenManager& tw, Image& image, float alpha, float duration) {
//       return tw.To([&image] { return image.color.a; },
//                    [&image](float a) { image.color.a = a; }, alpha, duration, &image);
//   }
// The target argument makes the tween end when the widget is destroyed (so the captured
// reference is never used after that) and lets Kill(&image) stop it.
//
// Costs: making a tween may allocate (its callbacks, the pool growing); a running frame does not.
#include <cstdint>
#include <functional>
#include <memory>

#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenOptions.h"

namespace eng {

class Scene;
class Object;
class Transform;
class GameObject;
namespace detail {
struct TweenRecord;
struct TweenStore;
struct TweenValue;
enum class TweenKind : uint8_t;
}  // namespace detail

class TweenManager {
public:
    explicit TweenManager(Scene& scene);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every tween; runs completion actions.
    void Update(float dt, float unscaledDt);

    // Moves (world and local position; the per-axis forms leave the other axes free).
    Tween DOMove(Transform& t, const Vector3& to, float duration);
    Tween DOMoveX(Transform& t, float to, float duration);
    Tween DOMoveY(Transform& t, float to, float duration);
    Tween DOMoveZ(Transform& t, float to, float duration);
    Tween DOLocalMove(Transform& t, const Vector3& to, float duration);
    Tween DOLocalMoveX(Transform& t, float to, float duration);
    Tween DOLocalMoveY(Transform& t, float to, float duration);
    Tween DOLocalMoveZ(Transform& t, float to, float duration);

    // Jumps: the path from start to `to` follows the ease, and `numJumps` parabolic hops of height
    // `power` ride on it (each peaks over its midpoint); it ends exactly at `to`.
    Tween DOJump(Transform& t, const Vector3& to, float power, int numJumps, float duration);
    Tween DOLocalJump(Transform& t, const Vector3& to, float power, int numJumps, float duration);

    // Rotations to Euler angles (degrees), or to a quaternion (always the shortest way).
    Tween DORotate(Transform& t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
    Tween DOLocalRotate(Transform& t, const Vector3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    Tween DORotateQuaternion(Transform& t, const Quaternion& to, float duration);
    Tween DOLocalRotateQuaternion(Transform& t, const Quaternion& to, float duration);

    // Local scale.
    Tween DOScale(Transform& t, const Vector3& to, float duration);
    Tween DOScale(Transform& t, float to, float duration);
    Tween DOScaleX(Transform& t, float to, float duration);
    Tween DOScaleY(Transform& t, float to, float duration);
    Tween DOScaleZ(Transform& t, float to, float duration);

    // Punches (local values): out by `punch`, back and forth `vibrato` times a second, each swing
    // past the start `elasticity` (0..1) as far as the one before; they end where they began.
    Tween DOPunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f, bool snapping = false);
    Tween DOPunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
    Tween DOPunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

    // Shakes (local position; local rotation in degrees about the object's own axes): `vibrato`
    // random offsets a second, each turned back from the last by up to `randomness` degrees,
    // fading to nothing with fadeOut. They end exactly where they began. The offsets come from the
    // scene's random source, drawn when the shake starts.
    Tween DOShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                          float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    Tween DOShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    Tween DOShakeRotation(Transform& t, float duration, float strength = 90.0f, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
    Tween DOShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);

    // Generic values through a getter and a setter. The getter is read once, when the tween
    // starts; the setter runs every frame. With a target, the tween ends silently once the target
    // is destroyed (checked before every set) and Kill(target) finds it.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
             Object* target = nullptr);
    Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& to,
             float duration, Object* target = nullptr);
    Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& to,
             float duration, Object* target = nullptr);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
             float duration, Object* target = nullptr);

    // An empty sequence; see Sequence.h.
    eng::Sequence Sequence();

    // Ends every tween whose target is `target` (see the top of this file); with complete, each
    // first jumps to its end and runs OnComplete. Returns how many were ended.
    int Kill(const Object* target, bool complete = false);
    int Kill(const Object& target, bool complete = false) { return Kill(&target, complete); }
    int KillById(int id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    bool IsTweening(const Object& target) const { return IsTweening(&target); }
    bool IsTweeningId(int id) const;
    // Tweens and sequences running (pieces inside sequences not counted).
    int activeCount() const;

private:
    friend class Tween;
    friend class eng::Sequence;

    detail::TweenRecord* Find(uint32_t index, uint32_t generation) const;
    detail::TweenRecord& At(uint32_t index) const;
    uint32_t Allocate();
    Tween Handle(uint32_t index) const;
    uint32_t NewTransformTween(detail::TweenKind kind, Transform& t, float duration);
    Tween MakeMove(Transform& t, const Vector3& to, uint8_t mask, bool local, float duration);
    Tween MakeScale(Transform& t, const Vector3& to, uint8_t mask, float duration);
    Tween MakeRotate(Transform& t, const Vector3& euler, float duration, RotateMode mode, bool local);
    Tween MakeJump(Transform& t, const Vector3& to, float power, int numJumps, float duration, bool local);
    Tween MakePunch(detail::TweenKind kind, Transform& t, const Vector3& punch, float duration, int vibrato,
                    float elasticity);
    Tween MakeShake(detail::TweenKind kind, Transform& t, float duration, const Vector3& strength,
                    int vibrato, float randomness, bool fadeOut);
    // A generic value tween of size floats, without its accessors yet; returns its record.
    uint32_t MakeValue(int size, const detail::TweenValue& to, float duration, Object* target);

    void StepRecord(detail::TweenRecord& r, float dt);
    // Brings r to `elapsed` seconds past its delay; true once past its last loop.
    bool Evaluate(detail::TweenRecord& r, double elapsed);
    bool RunPieces(detail::TweenRecord& s, double local);
    void Rewind(detail::TweenRecord& r);
    void KillRecord(detail::TweenRecord& r, bool complete);
    void End(detail::TweenRecord& r);
    // go: target as a GameObject, or null (looked up once by the caller).
    bool Matches(const detail::TweenRecord& r, const Object* target, const GameObject* go) const;
    // Sets what record `index` animates for, and lists it (or the sequence holding it) under it.
    void SetTarget(uint32_t index, Object* target, bool isTransform);
    // Lists top-level record `top` under the targets of record `index` and of its pieces.
    void ListUnderTargets(uint32_t index, uint32_t top);
    void ListUnder(const Object* key, uint32_t top);
    // Lists the live top-level records listed under target, in the order they were made, in the
    // candidate list of the current Kill depth, and returns that depth.
    size_t GatherCandidates(const Object* target) const;
    uint32_t Root(uint32_t index) const;
    void Compact();
    void Free(uint32_t index);
    bool AddPiece(detail::TweenRecord& s, uint32_t sequenceIndex, const Tween& piece, double at,
                  bool prepend);
    void AddCallback(detail::TweenRecord& s, double at, std::function<void()> callback);

    Scene& _scene;
    std::unique_ptr<detail::TweenStore> _store;
};

}  // namespace eng
