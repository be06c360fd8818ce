#pragma once
// Runs the scene's routines: resumes them when their wait is over, stops them
// with their behaviour. Slots are reused, so steady frames allocate nothing.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Core/Routine.h"

namespace eng {

class Behaviour;
class GameTime;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameTime& time) : _time(time) {}
    ~RoutineScheduler();

    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(const Coroutine& handle);
    void StopAll(Behaviour* owner);
    bool IsRunning(uint32_t slot, uint32_t generation) const;

    // Frame phases.
    void ResumeAfterFixedStep();
    void ResumeDue();

    int runningCount() const { return _running; }

    enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, FixedUpdate, Until, While };
    // Called by the awaitables while their routine suspends.
    void SetWait(uint32_t slot, std::coroutine_handle<> resume, WaitKind kind, double mark);
    void SetPredicateWait(uint32_t slot, std::coroutine_handle<> resume, WaitKind kind,
                          std::function<bool()>&& predicate);

private:
    struct Slot {
        Routine::Handle root;
        std::coroutine_handle<> resume;
        Behaviour* owner = nullptr;
        std::function<bool()> predicate;
        double mark = 0;
        int suspendedFrame = 0;
        uint32_t generation = 1;
        WaitKind kind = WaitKind::None;
        bool inUse = false;
        bool executing = false;
        bool stopped = false;
    };
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);

    const GameTime& _time;
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    int _running = 0;
};

}  // namespace eng
