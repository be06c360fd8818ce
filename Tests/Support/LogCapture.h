#pragma once
// Captures log lines for the lifetime of the object (and silences stderr).
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"

namespace test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        eng::LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return _lines; }
    // Lines that contain `part`, optionally only of one level.
    int Count(std::string_view part) const;
    int Count(eng::LogLevel level) const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    int _sink;
};

}  // namespace test
