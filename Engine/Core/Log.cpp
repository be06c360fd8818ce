/*
 * Sends each log line to the registered sinks, or to stderr while there are none. The level
 * methods go through Write, and one process-wide state holds the sinks, the next id and the stderr
 * switch.
 */
#include "Engine/Core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool defaultOutput = true;
};

LogState& State() {
    // Built on first use, so logging already works while other static objects are being
    // constructed.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.sinks.empty()) {
        // The view need not end in a zero byte, so its length is passed as the precision.
        if (state.defaultOutput)
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        return;
    }
    // A sink may add or remove sinks while it runs; iterate over a snapshot of the count.
    for (size_t i = 0; i < state.sinks.size(); ++i) {
        // Called through a copy, because a sink that adds or removes sinks can move or destroy the
        // stored function during the call.
        Sink sink = state.sinks[i].sink;
        sink(level, text);
    }
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetDefaultOutputEnabled(bool enabled) {
    State().defaultOutput = enabled;
}

}  // namespace eng
