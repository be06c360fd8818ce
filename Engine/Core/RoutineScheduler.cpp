/*
 * Runs each routine in a slot of a reused table. Start resumes it at once; each wait then notes in
 * the slot what to resume and when, and the two frame passes wake the slots that are due. Finish
 * frees a slot and its frame, but a routine that is executing is only marked as stopped, since its
 * frame is still in use until it suspends.
 */
#include "Engine/Core/RoutineScheduler.h"

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameTime.h"

namespace eng {

RoutineScheduler::~RoutineScheduler() {
    // Owners are left alone here: the scene deletes its behaviours before it drops the scheduler.
    for (Slot& s : _slots) {
        if (s.inUse && s.root) s.root.destroy();
    }
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& s = _slots[index];
    s.root = root;
    s.resume = root;
    s.owner = owner;
    s.kind = WaitKind::None;
    s.inUse = true;
    s.stopped = false;
    s.executing = false;
    // Set before the first resume, because the first co_await already reads both.
    root.promise().scheduler = this;
    root.promise().slot = index;
    ++_running;
    if (owner) ++owner->_routineCount;
    // Taken before Resume: a routine that ends without waiting raises the slot's generation, so
    // this handle then tests false instead of naming the slot's next user.
    Coroutine handle(this, index, s.generation);
    Resume(index);
    return handle;
}

// The generation tells the slot's current routine from earlier ones: a handle with generation 1
// fails once Finish has raised it to 2.
bool RoutineScheduler::IsRunning(uint32_t slot, uint32_t generation) const {
    return slot < _slots.size() && _slots[slot].inUse && !_slots[slot].stopped &&
           _slots[slot].generation == generation;
}

void RoutineScheduler::Stop(const Coroutine& handle) {
    if (handle.scheduler() != this || !IsRunning(handle.slot(), handle.generation())) return;
    Slot& s = _slots[handle.slot()];
    // A routine that stops itself is finished once control comes back here.
    if (s.executing) {
        s.stopped = true;
        return;
    }
    Finish(handle.slot());
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    // The owner's count avoids the scan when it has no routines and ends the scan early once the
    // last one is finished.
    if (owner == nullptr || owner->_routineCount == 0) return;
    for (uint32_t i = 0; i < _slots.size() && owner->_routineCount > 0; ++i) {
        Slot& s = _slots[i];
        if (!s.inUse || s.owner != owner || s.stopped) continue;
        if (s.executing) {
            s.stopped = true;
        } else {
            Finish(i);
        }
    }
}

// For the timed kinds, mark comes in as a duration and is stored as a deadline: 1.5 seconds from
// game time 2.0 is due at 3.5.
void RoutineScheduler::SetWait(uint32_t slot, std::coroutine_handle<> resume, WaitKind kind, double mark) {
    Slot& s = _slots[slot];
    s.resume = resume;
    s.kind = kind;
    s.suspendedFrame = _time.frameCount();
    if (kind == WaitKind::Seconds) {
        s.mark = _time.timeAsDouble() + mark;
    } else if (kind == WaitKind::Realtime) {
        s.mark = _time.realtimeAsDouble() + mark;
    }
}

void RoutineScheduler::SetPredicateWait(uint32_t slot, std::coroutine_handle<> resume, WaitKind kind,
                                        std::function<bool()>&& predicate) {
    SetWait(slot, resume, kind, 0);
    _slots[slot].predicate = std::move(predicate);
}

void RoutineScheduler::Resume(uint32_t slot) {
    {
        Slot& s = _slots[slot];
        s.kind = WaitKind::None;
        s.executing = true;
        std::coroutine_handle<> h = s.resume;
        h.resume();
    }
    // The routine may have started others and grown the slot table.
    Slot& s = _slots[slot];
    s.executing = false;
    // The root is asked, not the handle resumed above, which may belong to a nested routine whose
    // frame is already gone.
    if (s.stopped || s.root.done()) Finish(slot);
}

void RoutineScheduler::Finish(uint32_t slot) {
    Slot& s = _slots[slot];
    Routine::Handle root = s.root;
    Behaviour* owner = s.owner;
    s.root = {};
    s.resume = {};
    s.owner = nullptr;
    s.kind = WaitKind::None;
    s.inUse = false;
    s.stopped = false;
    ++s.generation;
    s.predicate = nullptr;
    --_running;
    if (owner) --owner->_routineCount;
    _free.push_back(slot);
    // Destroyed last, because destructors of the routine's locals may call back into the scheduler
    // and must find the slot released.
    if (root) root.destroy();
}

void RoutineScheduler::ResumeAfterFixedStep() {
    const size_t count = _slots.size();
    for (uint32_t i = 0; i < count; ++i) {
        const Slot& s = _slots[i];
        // There is no frame check here, so a routine that waits again resumes in the next fixed
        // step, even within the same frame.
        if (s.inUse && !s.executing && s.kind == WaitKind::FixedUpdate) Resume(i);
    }
}

void RoutineScheduler::ResumeDue() {
    const int frame = _time.frameCount();
    const double now = _time.timeAsDouble();
    const double realNow = _time.realtimeAsDouble();
    // Routines that begin waiting during this pass wait at least until the next frame.
    const size_t count = _slots.size();
    for (uint32_t i = 0; i < count; ++i) {
        Slot& s = _slots[i];
        // A zero-second wait begun in frame 10 is passed over in frame 10 and resumes in frame 11.
        if (!s.inUse || s.executing || s.stopped || s.suspendedFrame >= frame) continue;
        bool due = false;
        switch (s.kind) {
            case WaitKind::None:
            case WaitKind::FixedUpdate:
                break;
            case WaitKind::Seconds:
                due = now >= s.mark;
                break;
            case WaitKind::Realtime:
                due = realNow >= s.mark;
                break;
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Until:
                // An empty predicate counts as due, so the routine does not wait forever.
                due = !s.predicate || s.predicate();
                break;
            case WaitKind::While:
                due = !s.predicate || !s.predicate();
                break;
        }
        if (due) Resume(i);
    }
}

}  // namespace eng
