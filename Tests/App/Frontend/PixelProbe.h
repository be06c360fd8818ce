#pragma once
// Test helpers: reading one pixel of a top-down RGBA8 image, and running a
// test with DISPLAY unset (restored afterwards).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace test {

struct Rgb {
    int r, g, b;
};

inline Rgb PixelAt(const std::vector<uint8_t>& rgba, int w, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

inline bool Near(Rgb a, const int (&b)[3], int tolerance = 3) {
    return std::abs(a.r - b[0]) <= tolerance && std::abs(a.g - b[1]) <= tolerance &&
           std::abs(a.b - b[2]) <= tolerance;
}

class NoDisplay {
public:
    NoDisplay() {
        if (const char* d = std::getenv("DISPLAY")) _saved = d;
        unsetenv("DISPLAY");
    }
    ~NoDisplay() {
        if (_saved) setenv("DISPLAY", _saved->c_str(), 1);
    }
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

private:
    std::optional<std::string> _saved;
};

}  // namespace test
