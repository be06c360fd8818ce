// The render scale follows the frame rate of a renderer whose frame time grows with the pixels it
// fills: it settles where the frames hold the target, between full and half resolution, and changes
// at most once per period.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "Engine/Rendering/RenderScaleGovernor.h"

namespace {

struct Machine {
    double fixedMs;     // per frame whatever the size
    double fullFillMs;  // filling the whole screen
    double vsyncMs = 1000.0 / 60.0;
    double FrameSeconds(float scale) const {
        return std::max(vsyncMs, fixedMs + fullFillMs * scale * scale) / 1000.0;
    }
};

struct Outcome {
    float scale = 0;
    double fps = 0;
    int changes = 0;
    double shortestGap = 1e9;
};

Outcome Play(const Machine& m, double seconds) {
    eng::RenderScaleGovernor governor;
    Outcome run;
    double t = 0, lastChange = -1e9;
    float scale = governor.scale();
    double tailSeconds = 0;
    int tailFrames = 0;
    while (t < seconds) {
        const double dt = m.FrameSeconds(scale);
        t += dt;
        const float next = governor.Frame(dt);
        if (next != scale) {
            ++run.changes;
            if (lastChange > -1e8) run.shortestGap = std::min(run.shortestGap, t - lastChange);
            lastChange = t;
            scale = next;
        }
        if (t > seconds - 10) {
            tailSeconds += dt;
            ++tailFrames;
        }
    }
    run.scale = scale;
    run.fps = tailFrames / tailSeconds;
    return run;
}

TEST(RenderScaleGovernor, SettlesWhereTheFramesHoldThirtyBetweenFullAndHalfResolution) {
    struct Case {
        const char* what;
        Machine machine;
        float minScale, maxScale;
        double minFps;
    };
    const Case cases[] = {
        {"a fast GPU keeps full resolution", {4, 8}, 1.0f, 1.0f, 59},
        {"a weak GPU drops until thirty holds", {6, 70}, 0.5f, 0.8f, 28},
        {"a GPU too weak even at half stays at half", {10, 300}, 0.5f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        const Outcome run = Play(c.machine, 90);
        EXPECT_GE(run.scale, c.minScale) << c.what;
        EXPECT_LE(run.scale, c.maxScale) << c.what;
        EXPECT_GE(run.fps, c.minFps) << c.what;
        EXPECT_GE(run.shortestGap, 3.0) << c.what;
        EXPECT_LE(run.changes, 8) << c.what;
    }
}

TEST(RenderScaleGovernor, StartsWhereItIsToldWithinItsRange) {
    for (const auto& [start, expected] :
         {std::pair{0.7f, 0.7f}, {0.1f, 0.5f}, {3.0f, 1.0f}, {std::nanf(""), 1.0f}}) {
        eng::RenderScaleGovernorOptions options;
        options.startScale = start;
        EXPECT_FLOAT_EQ(eng::RenderScaleGovernor(options).scale(), expected) << start;
    }
}

TEST(RenderScaleGovernor, ClimbsBackWhenTheLoadGoesAwayAndIgnoresStalls) {
    eng::RenderScaleGovernor governor;
    for (int i = 0; i < 300; ++i)
        governor.Frame(0.1);  // ten frames a second
    EXPECT_FLOAT_EQ(governor.scale(), 0.5f);
    EXPECT_NEAR(governor.lastFps(), 10.0f, 0.1f);
    // A pause of a minute is not a slow frame.
    governor.Frame(60.0);
    for (int i = 0; i < 179; ++i)
        governor.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(governor.scale(), 0.5f);  // not yet a whole period since the pause
    for (int i = 0; i < 60 * 30; ++i)
        governor.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(governor.scale(), 1.0f);
}

}  // namespace
