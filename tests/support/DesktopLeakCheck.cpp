// Linked into the suites that open windows, so that the leak check of the sanitizer build tells the
// blocks the desktop's libraries lose from ours. The normal build leaves everything as it is.

#if defined(__SANITIZE_ADDRESS__)
#define HORDE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HORDE_ASAN 1
#endif
#endif

#if defined(HORDE_ASAN)
#include <sanitizer/lsan_interface.h>

// A library the desktop loads at run time (the GL driver Mesa picks) stays loaded until the process
// ends: the leak check at exit then still sees the memory its globals hold and can name the library
// of a block it reports. Unloaded, its caches showed as leaks from an unknown module that no
// suppression can match. The executable's definition comes before libc's in every library's lookup.
extern "C" int dlclose(void*) {
    return 0;
}

// Blocks lost by the libraries themselves, matched by the library that allocated them (the first
// frame, which the fast unwinder always has). Nothing of ours belongs here.
extern "C" const char* __lsan_default_suppressions() {
    // The session bus client keeps a read buffer of the connection SDL opens, past SDL_Quit (even
    // with SDL_HINT_SHUTDOWN_DBUS_ON_QUIT).
    return "leak:libdbus-1.so\n";
}
#endif
