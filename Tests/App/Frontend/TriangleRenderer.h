#pragma once
// Test-only demo renderer: clears to a known colour and draws one coloured
// triangle over the lower half of the frame (so a flipped read shows up).
#include <string>

#include "Engine/Rendering/FrameRenderer.h"

namespace test {

class TriangleRenderer : public eng::FrameRenderer {
public:
    void Render(eng::Scene& scene) override;

    int frames = 0;
    bool failed = false;
    std::string error;
    // Clear colour (66, 133, 200) and triangle colour (230, 40, 20), 0..255.
    static constexpr int kClear[3] = {66, 133, 200};
    static constexpr int kTriangle[3] = {230, 40, 20};

private:
    unsigned _program = 0;
    unsigned _vao = 0;
    unsigned _vbo = 0;
};

}  // namespace test
