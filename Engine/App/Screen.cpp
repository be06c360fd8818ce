#include "Engine/App/Screen.h"

#include "Engine/Core/StaticReset.h"

namespace eng {
namespace {
int g_width = Screen::kReferenceWidth;
int g_height = Screen::kReferenceHeight;
float g_dpi = 96.0f;
StaticReset::Entry g_reset{[] {
    g_width = Screen::kReferenceWidth;
    g_height = Screen::kReferenceHeight;
    g_dpi = 96.0f;
}};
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

}  // namespace eng
