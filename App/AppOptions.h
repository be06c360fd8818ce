#pragma once
// The command line of `wintercamp`: what to run, for how long, and on which save file.
#include <optional>
#include <string>

#include "Scripts/texts/Language.h"

namespace game {

struct AppOptions {
    bool headless = false;
    float seconds = 0;  // game seconds to run; 0 = until closed or interrupted
    bool autoplay = false;
    std::string screenshot;  // PNG to write after `frames` frames; empty = none
    int frames = 0;          // frames to run; 0 = no bound
    std::string savePath;    // empty = SqliteKeyValueStore::DefaultPath()
    bool reset = false;
    std::optional<Language> language;  // --language ko|en; unset = the saved choice, else the device's
    // Share of the window's pixels per side the 3D view is drawn at (0.25 to 1); the interface keeps
    // the window's own.
    float renderScale = 1.0f;
    bool help = false;

    struct ParseResult;
    // Reads argv[1..argc-1]. Values follow their flag ("--seconds 60") or are joined to it with "="
    // ("--seconds=60"). On failure `error` names the offending argument.
    static ParseResult Parse(int argc, const char* const* argv);
    // The one-line usage text (no trailing newline).
    static const char* Usage();
    // Every flag with one line each, for --help.
    static const char* Help();
};

struct AppOptions::ParseResult {
    AppOptions options;
    std::string error;  // empty = parsed
    bool ok() const { return error.empty(); }
};

}  // namespace game
