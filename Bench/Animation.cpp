// Cost of the animation pass: 1,000 walking characters with footstep events, switching
// between walk and run on their parameters. Reports ms per frame and heap allocations per frame.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"

namespace {
// Measures the time and heap allocations of one animation step over a crowd sharing a single
// controller. The replaced operator new raises this counter for the whole program, and the
// benchmark reads it just before and after each Advance, so parameter writes and set-up stay out
// of the result. Events named in the controller reach Footsteps through methods registered under
// the same names, and their totals give the event rate.
std::atomic<long> gAllocations{0};
}

// Out of line, so the compiler does not pair the inlined malloc and free with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for running out of memory, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    // Forwards, so an array allocation is counted exactly once.
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class Footsteps : public eng::Behaviour {
public:
    // These names must match the event names in Character(), or the tallies miss those events.
    // OnStride takes an argument because its events carry a number.
    void Awake() override {
        RegisterMethod("OnFootstepL", [this] { ++steps; });
        RegisterMethod("OnFootstepR", [this] { ++steps; });
        RegisterMethod("OnStride", [this](const eng::MessageArg&) { ++strides; });
    }
    long steps = 0;
    long strides = 0;
};

std::shared_ptr<eng::AnimatorController> Character() {
    using enum eng::AnimatorConditionMode;
    auto c = std::make_shared<eng::AnimatorController>("Character");
    c->AddBool("Move");
    c->AddFloat("Speed");
    c->AddFloat("AttackSpeed", 1.0f);
    c->AddTrigger("Attack");
    c->AddState("Idle", 1.2f).Event(0.5f, "OnStride", 1);
    c->AddState("Walk", 0.5f).Event(0.25f, "OnFootstepL").Event(0.75f, "OnFootstepR");
    c->AddState("Run", 0.3f)
        .SpeedParameter("AttackSpeed")
        .Event(0.2f, "OnFootstepL")
        .Event(0.7f, "OnFootstepR");
    c->AddState("Attack", 0.6f).Loop(false).Event(0.45f, "OnStride", 2);
    c->AddTransition("Idle", "Walk").WhenTrue("Move").Duration(0.1f);
    c->AddTransition("Walk", "Idle").WhenFalse("Move").Duration(0.1f);
    // The benchmark writes 1 or 6, clear of the threshold on both sides. Exactly 4 would satisfy
    // neither this transition nor its reverse.
    c->AddTransition("Walk", "Run").When("Speed", Greater, 4.0f).Duration(0.2f);
    c->AddTransition("Run", "Walk").When("Speed", Less, 4.0f).Duration(0.2f);
    c->AddTransition("Attack", "Idle").ExitTime(1.0f).Duration(0.1f);
    c->AddAnyStateTransition("Attack").WhenTrigger("Attack").Duration(0.05f);
    return c;
}

void BM_AdvanceThousandAnimators(benchmark::State& state) {
    eng::Log::SetDefaultOutputEnabled(false);
    eng::Scene scene;
    auto controller = Character();
    constexpr int kCount = 1000;
    std::vector<eng::Animator*> animators;
    std::vector<Footsteps*> feet;
    for (int i = 0; i < kCount; ++i) {
        auto& go = scene.CreateGameObject("Walker");
        feet.push_back(&go.AddComponent<Footsteps>());
        auto& a = go.AddComponent<eng::Animator>(controller);
        a.SetBool("Move", true);
        // Phases run from 0.00 to 0.99, with ten characters on each.
        a.Play("Walk", 0, static_cast<float>(i % 100) / 100.0f);  // spread the footsteps over frames
        animators.push_back(&a);
    }
    const float dt = 1.0f / 60.0f;
    eng::AnimationSystem& system = scene.animation();
    for (int i = 0; i < 120; ++i)
        system.Advance(dt);  // warm up

    long frames = 0;
    long allocations = 0;
    for (auto _ : state) {
        // The game's per-frame parameter writes: a few characters change their minds.
        const int who = static_cast<int>(frames % kCount);
        // Each character is written once per 1,000 frames, with the value alternating by round:
        // frame 3 gives character 3 a speed of 1, frame 1003 gives it 6.
        animators[who]->SetFloat("Speed", (frames / kCount) % 2 ? 6.0f : 1.0f);
        if (frames % 7 == 0) animators[(who * 13) % kCount]->SetTrigger("Attack");
        // One write in three clears Move: frame 0 clears it, frames 11 and 22 set it, frame 33
        // clears it again. Frame 11 picks character 187.
        if (frames % 11 == 0) animators[(who * 17) % kCount]->SetBool("Move", (frames / 11) % 3 != 0);

        const long before = gAllocations.load(std::memory_order_relaxed);
        auto start = std::chrono::steady_clock::now();
        system.Advance(dt);
        auto end = std::chrono::steady_clock::now();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        // UseManualTime below relies on this being set in every iteration.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        ++frames;
    }
    long steps = 0;
    for (const Footsteps* f : feet)
        steps += f->steps + f->strides;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // The tallies also hold events from the 120 warm-up steps, so those frames join the divisor.
    state.counters["events_per_frame"] = static_cast<double>(steps) / static_cast<double>(frames + 120);
}
BENCHMARK(BM_AdvanceThousandAnimators)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
