// The library's start and end on POSIX systems: what runs when it is loaded, when it is
// unloaded while the process goes on (dlclose), and at process exit.
//
// The last two are told apart by the order in which the loader ends the library. dlclose runs
// its finalizer functions first and then the destructors of its static objects; exit() runs
// the destructors of every static object first and then the finalizers of every library. So
// the finalizer finds the library's static lifetime object still alive only on dlclose. At
// exit, the host's globals may already be destroyed, and the process ends anyway.
#include "database/unload.h"
#include "environment/resource_module.h"
#include "platform/platform.h"

namespace {

bool gStaticsAlive = false;  // constant-initialized: false before the lifetime object is made

// Made while the library is loaded: works out the library's folder while the name it was
// loaded by still resolves, and records the host's locale, from which the first string request
// chooses the resource module. Destroyed at unload and at exit: frees that module.
struct LibraryLifetime {
    LibraryLifetime() {
        gStaticsAlive = true;
        velto_detail::rememberLibraryFolder();
        velto_detail::recordLocale();
    }
    ~LibraryLifetime() {
        gStaticsAlive = false;
        velto_detail::releaseResourceModule();
    }
    LibraryLifetime(const LibraryLifetime&) = delete;
    LibraryLifetime& operator=(const LibraryLifetime&) = delete;
};

const LibraryLifetime gLifetime;

// On dlclose only: lets go of what the host keeps of this copy of the library.
__attribute__((destructor)) void endOfLibrary() {
    if (gStaticsAlive) {
        velto_detail::releaseHostHoldings();
    }
}

}  // namespace
