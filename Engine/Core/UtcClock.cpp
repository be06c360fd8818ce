/*
 * Converts the system clock's time since its epoch to seconds as a double.
 */
#include "Engine/Core/UtcClock.h"

#include <chrono>

namespace eng {

double SystemUtcClock::NowSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace eng
