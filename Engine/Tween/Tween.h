#pragma once
// A handle to one running tween (or sequence). Cheap to copy and always safe: once the tween has
// ended, been killed, or its slot has been reused, every call does nothing and the queries say
// "not active". Setters chain and are meant to be called where the tween is made, before its first
// update:
//   Tweens().DOMove(transform(), target, 0.4f).SetEase(eng::Ease::OutBack).OnComplete([this] { ... });
// Keep handles by value (eng::Tween t = ...), never as a reference to the chain's result.
// A handle must not outlive the scene whose TweenManager made it.
#include <cstdint>
#include <functional>

#include "Engine/Core/Routine.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenOptions.h"

namespace eng {

class Object;
class TweenManager;
namespace detail {
struct TweenRecord;
}

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Seconds to wait before starting; the start value is read when the delay is over.
    Tween& SetDelay(float seconds);
    // loops < 0 repeats for ever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> action);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // true: runs on unscaled frame time (ignores GameTime::timeScale).
    Tween& SetUpdate(bool ignoreTimeScale);
    // What Kill(target) and IsTweening(target) match; the tween also ends silently once it is
    // destroyed. Transform tweens start with their transform as target.
    Tween& SetTarget(Object* target);
    Tween& SetId(int id);

    // Ends the tween. With complete, it first jumps to its end value and runs OnComplete.
    // A tween inside a sequence is controlled by the sequence: this does nothing (with a warning).
    void Kill(bool complete = false);
    // Kill(true).
    void Complete();
    void Pause();
    void Play();

    // Not yet ended (waiting for its delay counts as active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }
    // Duration of one loop without the delay (a sequence: its whole timeline); 0 when inactive.
    float Duration() const;

    // co_await tween.WaitForCompletion(); resumes in the first frame after the tween ended
    // (completed, killed, or its target destroyed).
    WaitWhile WaitForCompletion() const;

    bool operator==(const Tween& other) const = default;

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation)
        : _manager(manager), _index(index), _generation(generation) {}
    detail::TweenRecord* record() const;

    TweenManager* _manager = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

}  // namespace eng
