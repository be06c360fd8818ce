/*
 * Gathers log lines through a sink registered for the object's lifetime, then counts them by text
 * or level.
 */
#include "Tests/Support/LogCapture.h"

namespace test {

LogCapture::LogCapture() {
    // The sink captures `this`, so the destructor must remove it by this id before `_lines` is
    // destroyed.
    _sink = eng::Log::AddSink([this](eng::LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    eng::Log::RemoveSink(_sink);
}

int LogCapture::Count(std::string_view part) const {
    int n = 0;
    // An empty `part` matches every line, because find then returns 0.
    for (const auto& line : _lines)
        if (line.text.find(part) != std::string::npos) ++n;
    return n;
}

int LogCapture::Count(eng::LogLevel level) const {
    int n = 0;
    for (const auto& line : _lines)
        if (line.level == level) ++n;
    return n;
}

}  // namespace test
