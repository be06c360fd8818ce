/*
 * Tracks by id when each caster last changed and whether the cached map shows it. A frame runs
 * BeginFrame(), a Note() for each caster, then stale(), whose counts are complete only after the
 * notes, and MarkDrawn() once the map is redrawn.
 */
#include "Engine/Backends/OpenGL/GlShadowCache.h"

namespace eng {

namespace {
// Casters not seen for this many frames are forgotten (destroyed, or far from the view for long).
constexpr int64_t kForgetFrames = 512;
}  // namespace

void GlShadowCache::BeginFrame(int64_t frame) {
    _frame = frame;
    _membersSeen = 0;
    _newlyStill = 0;
    _changed = false;
    if (frame % kForgetFrames == 0)
        std::erase_if(_states, [frame](const auto& entry) {
            // Cached entries stay, as the map still shows them.
            return !entry.second.cached && entry.second.seen < frame - kForgetFrames;
        });
}

GlShadowCache::Verdict GlShadowCache::Note(int id, uint32_t version, const void* mesh) {
    auto [it, added] = _states.try_emplace(id);
    State& s = it->second;
    if (added) {
        s.version = version;
        s.mesh = mesh;
        s.since = _frame;
    } else if (s.version != version || s.mesh != mesh) {
        s.version = version;
        s.mesh = mesh;
        s.since = _frame;
        if (s.cached) {
            s.cached = false;
            --_members;
            _changed = true;
        }
    }
    const bool first = s.seen != _frame;
    s.seen = _frame;
    // A caster last changed in frame 100 is still from frame 130.
    s.still = _frame - s.since >= kStillFrames;
    if (first && s.cached) ++_membersSeen;
    if (first && s.still && !s.cached) ++_newlyStill;
    return {s.still, s.cached};
}

void GlShadowCache::MarkDrawn() {
    _members = 0;
    for (auto& [id, s] : _states) {
        // A caster not noted this frame leaves the cached set, so its absence stops counting as a
        // change.
        s.cached = s.seen == _frame && s.still;
        _members += s.cached ? 1 : 0;
    }
    _membersSeen = _members;
    _newlyStill = 0;
    _changed = false;
    _valid = true;
    _drawnFrame = _frame;
}

}  // namespace eng
