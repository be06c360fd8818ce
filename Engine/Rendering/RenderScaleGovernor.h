#pragma once
// Picks the render scale (the share of the screen's pixels per side the 3D view is drawn at) that
// holds a frame rate: fed the real time of every frame, it looks at the frame rate over a few
// seconds, lowers the scale when frames come too slowly and raises it again when the frame rate
// would stay above the target at the larger scale. The scale changes at most once per period.
namespace eng {

struct RenderScaleGovernorOptions {
    float targetFps = 30.0f;
    float minScale = 0.5f;
    float maxScale = 1.0f;
    // Where it starts (the scale a run before settled on, say); kept within min..max.
    float startScale = 1.0f;
    // Seconds of frames judged together; also the shortest time between two changes.
    double periodSeconds = 3.0;
    // Frames slower than this (a pause, a hidden tab) start the period again instead of counting.
    double stallSeconds = 0.5;
};

class RenderScaleGovernor {
public:
    explicit RenderScaleGovernor(RenderScaleGovernorOptions options = {});

    // One frame took `seconds` of real time; returns the scale for the next frames.
    float Frame(double seconds);
    // Forgets the frames counted so far (after a pause).
    void Restart();
    float scale() const { return _scale; }
    // Frames per second over the last whole period (0 before the first).
    float lastFps() const { return _lastFps; }

private:
    RenderScaleGovernorOptions _options;
    float _scale;
    float _lastFps = 0;
    double _seconds = 0;
    int _frames = 0;
};

}  // namespace eng
