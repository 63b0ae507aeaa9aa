// Linked into every executable of a sanitizer build (KURUNE_SANITIZE): the
// runtimes ask for these before main, so tests and the game run the same way
// from ctest, from a shell or under a debugger.
#include <dlfcn.h>

extern "C" {

const char* __asan_default_options() { return "detect_stack_use_after_return=1:strict_string_checks=1"; }

const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// Leaks inside the system's display and GL libraries, which we load but do not own.
const char* __lsan_default_options() { return "suppressions=" KURUNE_LSAN_SUPPRESSIONS; }

}  // extern "C"

namespace {
// The GL library opens the software driver itself and closes it again when the
// window goes; after that the leak checker can no longer name the library its
// leaks came from, and no suppression matches. Holding the driver open for the
// whole run keeps its name on them. Where it lives elsewhere this does nothing.
[[maybe_unused]] void* const heldGlDriver =
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
}  // namespace
