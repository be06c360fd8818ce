#pragma once
// The size of the screen (or window framebuffer) in pixels. The front end sets
// it; headless runs use the reference portrait resolution 720 x 1280.
namespace eng {

// Pixels at each edge of the screen that notches, rounded corners and system bars cover.
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // Front end (and tests): the current framebuffer size in pixels.
    static void SetSize(int widthPixels, int heightPixels, float dotsPerInch = 96.0f);
    // The insets of the safe area, which screen-space interface keeps inside; none by default.
    static ScreenInsets safeAreaInsets();
    // Front end (and tests); negative insets count as 0, and together they leave at least a pixel.
    static void SetSafeAreaInsets(ScreenInsets insets);
    // The safe area's size in pixels.
    static float safeWidth();
    static float safeHeight();
    static constexpr int kReferenceWidth = 720;
    static constexpr int kReferenceHeight = 1280;
};

}  // namespace eng
