/*
 * Check prints the broken promise and aborts, which libFuzzer reports as a crash; Text views the
 * input without copying it, so the bytes must outlive the view.
 */
#include <cstdio>
#include <cstdlib>

#include "Engine/Core/Log.h"
#include "Tests/Fuzz/Targets/FuzzTargets.h"

namespace fuzz {

void Check(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken: %s\n", promise);
    std::abort();
}

std::string_view Text(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::Log::SetDefaultOutputEnabled(false);
        return true;
    }();
    (void)quiet;
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
