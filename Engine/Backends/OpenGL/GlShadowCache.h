#pragma once
// Which shadow casters stand still (internal to the OpenGL renderer). A caster whose transform and
// mesh have not changed for kStillFrames frames is still: the still casters are drawn once into a
// cached shadow map, and only the others every frame. The cached map is drawn again when its box
// moves, when a caster in it moves, changes its mesh or is gone, and, at most every kRefreshFrames,
// to take in casters that have come to stand still since it was drawn.
#include <cstdint>
#include <unordered_map>

namespace eng {

class GlShadowCache {
public:
    static constexpr int64_t kStillFrames = 30;
    static constexpr int64_t kRefreshFrames = 60;

    struct Verdict {
        bool still = false;   // unchanged for kStillFrames
        bool cached = false;  // drawn in the cached map as it is now
    };

    // Starts a frame's notes.
    void BeginFrame(int64_t frame);
    // A caster in the box this frame, once per frame: id names it (its renderer's instance id),
    // version is its transform's change count and mesh what it draws.
    Verdict Note(int id, uint32_t version, const void* mesh);
    // The cached map no longer shows the still casters as they are, or was never drawn.
    bool stale() const {
        return !_valid || _changed || _membersSeen != _members ||
               (_newlyStill > 0 && _frame - _drawnFrame >= kRefreshFrames);
    }
    // The cached map was drawn with the casters noted still this frame.
    void MarkDrawn();
    void Invalidate() { _valid = false; }

private:
    struct State {
        uint32_t version = 0;
        const void* mesh = nullptr;
        int64_t since = 0;  // the frame it last changed
        int64_t seen = 0;   // the frame it was last noted
        bool still = false;
        bool cached = false;
    };
    std::unordered_map<int, State> _states;
    int64_t _frame = 0;
    int _members = 0;      // casters in the cached map
    int _membersSeen = 0;  // of them, noted unchanged this frame
    int _newlyStill = 0;   // casters noted still this frame that the cached map lacks
    int64_t _drawnFrame = 0;
    bool _changed = false;
    bool _valid = false;
};

}  // namespace eng
