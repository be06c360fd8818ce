// libFuzzer's entry point for one target, chosen by the fuzz build (scripts/fuzz); empty otherwise.
#ifdef WC_FUZZ_ENTRY
#include "Tests/Fuzz/Targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::WC_FUZZ_ENTRY(data, size);
}
#endif
