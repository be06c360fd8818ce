/*
 * Turns the command line into an AppOptions in one left-to-right pass that stops at the first bad
 * argument. Each argument is split at "=" if joined, given its value, then matched by name, with
 * numbers going through the two strict parsers. A repeated flag overwrites its earlier value.
 * Rules that tie two flags together wait until the loop ends, so the order of flags does not
 * matter.
 */
#include "App/AppOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace game {

namespace {

// A positive number.
bool ParsePositive(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // strtod stops at the first character it cannot use, so `end` must reach the end of the text:
    // "60s" is refused. It also accepts "nan", which passes both range comparisons, hence the
    // isfinite test.
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v <= 0 || v > 1e7)
        return false;
    out = static_cast<float>(v);
    return true;
}

// A base-10 whole number from 1 to 1000000000; `out` is untouched on failure.
bool ParseCount(const std::string& text, int& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The upper bound fits a 32-bit int, so the cast below loses nothing.
    if (errno != 0 || end != text.c_str() + text.size() || v <= 0 || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

AppOptions::ParseResult AppOptions::Parse(int argc, const char* const* argv) {
    ParseResult result;
    AppOptions& o = result.options;
    // Returns a copy of `result`, which still holds the options read before the error.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        std::string value;
        bool joined = false;
        if (arg.rfind("--", 0) == 0) {
            // Only the first "=" splits, so "--save=a=b" gives the value "a=b".
            if (const auto eq = arg.find('='); eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg.resize(eq);
                joined = true;
            }
        }
        // A new flag with a value must be listed here as well as in the chain below, or its value
        // would be read as the next argument.
        const bool takesValue = arg == "--seconds" || arg == "--screenshot" || arg == "--frames" ||
                                arg == "--save" || arg == "--language" || arg == "--render-scale";
        if (takesValue && !joined) {
            // The next argument is the value even when it starts with a dash: "--seconds -5"
            // reaches ParsePositive and fails there.
            if (i + 1 >= argc || !argv[i + 1]) return fail(arg + " needs a value");
            value = argv[++i];
        } else if (!takesValue && joined) {
            return fail(arg + " takes no value");
        }

        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--reset") {
            o.reset = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--seconds") {
            if (!ParsePositive(value, o.seconds))
                return fail("--seconds: expected a positive number, got '" + value + "'");
        } else if (arg == "--frames") {
            if (!ParseCount(value, o.frames))
                return fail("--frames: expected a positive whole number, got '" + value + "'");
        } else if (arg == "--screenshot") {
            // "--screenshot=" gets here with an empty value, which would otherwise mean no
            // screenshot.
            if (value.empty()) return fail("--screenshot: expected a file name");
            o.screenshot = value;
        } else if (arg == "--language") {
            Language language = Language::Korean;
            if (!ParseLanguageCode(value, language))
                return fail("--language: expected ko or en, got '" + value + "'");
            o.language = language;
        } else if (arg == "--render-scale") {
            // Parsed into a local because ParsePositive also accepts numbers outside this range,
            // such as 2.
            float scale = 0;
            if (!ParsePositive(value, scale) || scale < 0.25f || scale > 1.0f)
                return fail("--render-scale: expected a number from 0.25 to 1, got '" + value + "'");
            o.renderScale = scale;
        } else if (arg == "--save") {
            if (value.empty()) return fail("--save: expected a file path");
            o.savePath = value;
        } else {
            return fail("unknown argument '" + arg + "'");
        }
    }
    // ParseCount refuses 0, so 0 here means --frames was not given; --seconds does not replace it.
    if (!o.screenshot.empty() && o.frames == 0) return fail("--screenshot needs --frames N");
    if (!o.screenshot.empty() && o.headless) return fail("--screenshot cannot be used with --headless");
    return result;
}

const char* AppOptions::Usage() {
    return "usage: wintercamp [--headless] [--seconds N] [--autoplay] [--screenshot FILE --frames N] "
           "[--save PATH] [--reset] [--language ko|en] [--render-scale S] [--help]";
}

// Written by hand, like Usage: a flag added to Parse must be added to both texts.
const char* AppOptions::Help() {
    return "  --headless            run without a window, sound or GL, as fast as possible\n"
           "  --seconds N           stop after N seconds of game time\n"
           "  --autoplay            a simple bot plays\n"
           "  --frames N            stop after N frames\n"
           "  --screenshot FILE     write a PNG of the last frame (needs --frames N, not --headless)\n"
           "  --save PATH           the save file (default: the user's data directory)\n"
           "  --reset               start from an empty save\n"
           "  --language ko|en      the game's language for this run (default: the saved choice, else\n"
           "                        the desktop's LANG/LC_MESSAGES in a window, Korean headless)\n"
           "  --render-scale S      draw the 3D view at S (0.25 to 1) of the window's pixels per side\n"
           "  --help                show this text\n";
}

}  // namespace game
