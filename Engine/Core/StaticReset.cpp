/*
 * Keeps reset functions in a function-local static, built on first use, so registrations made
 * during static initialisation find it ready.
 */
#include "Engine/Core/StaticReset.h"

#include <vector>

namespace eng {
namespace {
std::vector<StaticReset::Fn>& Resets() {
    static std::vector<StaticReset::Fn> resets;
    return resets;
}
}  // namespace

void StaticReset::Register(Fn fn) {
    Resets().push_back(fn);
}

void StaticReset::ResetAll() {
    for (Fn fn : Resets())
        fn();
}

}  // namespace eng
