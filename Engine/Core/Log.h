#pragma once
// Developer log with three levels and replaceable sinks.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Writes one line to every sink (stderr when none was added). Any time.
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Adds a sink; returns its id for RemoveSink. Sinks replace the default stderr output.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // When false, the default stderr output stays silent (tests, benchmarks).
    static void SetDefaultOutputEnabled(bool enabled);
};

}  // namespace eng
