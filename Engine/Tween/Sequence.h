#pragma once
// A timeline of tweens, intervals and callbacks. A tween added to a sequence belongs to it: the
// sequence starts it when its time comes (reading its start value then), and its own handle can no
// longer kill or pause it. Build the sequence where it is made; pieces added after its first
// update are refused. A piece's delay and loops must be set before it is added (they decide its
// place on the timeline); a piece with endless loops plays once.
//   auto seq = Tweens().Sequence();
//   seq.Append(Tweens().DOScale(t, 0.8f, 0.08f)).Append(Tweens().DOScale(t, 1.0f, 0.12f))
//      .Join(Tweens().DOMoveY(t, 1.0f, 0.6f).SetRelative())
//      .Insert(0.2f, fade).OnComplete(done);
#include <functional>

#include "Engine/Tween/Tween.h"

namespace eng {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end of the timeline.
    Sequence& Append(Tween piece);
    // At the start time of the piece added last (by Append, Join, Insert, Prepend or a callback).
    Sequence& Join(Tween piece);
    // At `time` seconds from the sequence's start (the timeline grows if needed).
    Sequence& Insert(float time, Tween piece);
    // At the start; everything already there moves later by the piece's length.
    Sequence& Prepend(Tween piece);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // The Tween setters, returning the sequence. A sequence's ease (default Linear) shapes its
    // timeline; Yoyo and Incremental loops of a sequence play like Restart.
    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(loops, type));
    }
    Sequence& OnComplete(std::function<void()> action) { return Self(Tween::OnComplete(std::move(action))); }
    Sequence& SetUpdate(bool ignoreTimeScale) { return Self(Tween::SetUpdate(ignoreTimeScale)); }
    Sequence& SetTarget(Object* target) { return Self(Tween::SetTarget(target)); }
    Sequence& SetId(int id) { return Self(Tween::SetId(id)); }

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, uint32_t index, uint32_t generation)
        : Tween(manager, index, generation) {}
    Sequence& Self(Tween&) { return *this; }
};

}  // namespace eng
