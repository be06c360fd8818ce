/*
 * Holds the screen size, density and safe-area insets as file-level values shared by every static
 * call. Insets are stored exactly as given and fitted each time they are read, so the calls that
 * set size and insets may come in either order, and a later resize starts from the original
 * values.
 */
#include "Engine/App/Screen.h"

#include <algorithm>

#include "Engine/Core/StaticReset.h"

namespace eng {
namespace {
int g_width = Screen::kReferenceWidth;
int g_height = Screen::kReferenceHeight;
float g_dpi = 96.0f;
ScreenInsets g_insets;
// Repeats the initial values above; a new global needs an entry in both places.
StaticReset::Entry g_reset{[] {
    g_width = Screen::kReferenceWidth;
    g_height = Screen::kReferenceHeight;
    g_dpi = 96.0f;
    g_insets = {};
}};

// The insets as they apply to the current size: never negative, never the whole screen.
ScreenInsets Fitted() {
    const auto fit = [](float a, float b, int size, float& outA, float& outB) {
        outA = std::max(0.0f, a);
        outB = std::max(0.0f, b);
        // One pixel stays free. At width 720, insets 500 and 938 total 1438 against room 719, so
        // both halve to 250 and 469.
        const float room = static_cast<float>(size) - 1.0f;
        if (outA + outB > room) {
            const float k = room / (outA + outB);
            outA *= k;
            outB *= k;
        }
    };
    ScreenInsets out;
    fit(g_insets.left, g_insets.right, g_width, out.left, out.right);
    fit(g_insets.bottom, g_insets.top, g_height, out.bottom, out.top);
    return out;
}
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
float Screen::dpi() {
    return g_dpi;
}

void Screen::SetSize(int widthPixels, int heightPixels, float dotsPerInch) {
    g_width = widthPixels > 0 ? widthPixels : 1;
    g_height = heightPixels > 0 ? heightPixels : 1;
    g_dpi = dotsPerInch;
}

ScreenInsets Screen::safeAreaInsets() {
    return Fitted();
}

void Screen::SetSafeAreaInsets(ScreenInsets insets) {
    g_insets = insets;
}

float Screen::safeWidth() {
    const ScreenInsets i = Fitted();
    return static_cast<float>(g_width) - i.left - i.right;
}

float Screen::safeHeight() {
    const ScreenInsets i = Fitted();
    return static_cast<float>(g_height) - i.top - i.bottom;
}

}  // namespace eng
