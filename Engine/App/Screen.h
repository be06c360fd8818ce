#pragma once
// The size of the screen (or window framebuffer) in pixels. The front end sets
// it; headless runs use the reference portrait resolution 720 x 1280.
namespace eng {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // Front end (and tests): the current framebuffer size in pixels.
    static void SetSize(int widthPixels, int heightPixels, float dotsPerInch = 96.0f);
    static constexpr int kReferenceWidth = 720;
    static constexpr int kReferenceHeight = 1280;
};

}  // namespace eng
