#pragma once
// Include from exactly one .cpp of a program that drives the GL drivers.
//
// The Mesa drivers keep a few small allocations for the life of the process.
// LeakSanitizer (asan preset) would report them after the driver is unloaded,
// as "<unknown module>" frames that no suppression can name. Keeping the
// driver libraries loaded lets their frames be named and suppressed; leaks in
// our own code are still reported. Only sanitizer builds do any of this.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

namespace {

struct KeepDriversLoaded {
    KeepDriversLoaded() {
        const char* libraries[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                   "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
        // RTLD_NODELETE: a later dlclose by the GL dispatch library leaves them mapped.
        for (const char* lib : libraries)
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    }
};
const KeepDriversLoaded g_keepDriversLoaded;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libopenal.so\n"
           "leak:libasound.so\n";
}

#endif  // __SANITIZE_ADDRESS__
