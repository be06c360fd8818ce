/*
 * Builds a sequence's timeline by turning each call into a start time and handing it to the
 * manager's AddPiece or AddCallback, which do the checks and keep the order. The handle is
 * resolved first, so a stale one adds nothing and the chain still goes on.
 */
#include "Engine/Tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/TweenRecord.h"

namespace eng {

Sequence& Sequence::Append(Tween piece) {
    if (auto* s = record()) _manager->AddPiece(*s, _index, piece, s->sequenceDuration, false);
    return *this;
}

Sequence& Sequence::Join(Tween piece) {
    if (auto* s = record()) _manager->AddPiece(*s, _index, piece, s->lastPieceStart, false);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween piece) {
    if (auto* s = record()) _manager->AddPiece(*s, _index, piece, std::max(0.0f, time), false);
    return *this;
}

Sequence& Sequence::Prepend(Tween piece) {
    if (auto* s = record()) _manager->AddPiece(*s, _index, piece, 0.0, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* s = record();
    if (s && !s->started) {
        // The start of the gap becomes the new join point: after a 1 s piece, a 0.5 s interval
        // moves the end to 1.5, and a following Join starts at 1.0.
        s->lastPieceStart = s->sequenceDuration;
        s->sequenceDuration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = record()) _manager->AddCallback(*s, s->sequenceDuration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (auto* s = record()) _manager->AddCallback(*s, std::max(0.0f, time), std::move(callback));
    return *this;
}

}  // namespace eng
