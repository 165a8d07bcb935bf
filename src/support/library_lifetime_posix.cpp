// The library's start and end on POSIX systems: what runs when it is loaded, and when it is
// unloaded (dlclose) or the process exits. An unload calls nothing of the host: the library
// pins itself before it hands the host anything that reaches its code (see pinLibrary), so
// an unload never leaves the host holding code that is gone.
#include "environment/resource_module.h"
#include "platform/platform.h"

namespace {

// Made while the library is loaded: works out the library's folder while the name it was
// loaded by still resolves, and records the host's locale, from which the first string request
// chooses the resource module. Destroyed at unload and at exit: frees that module.
struct LibraryLifetime {
    LibraryLifetime() {
        velto_detail::rememberLibraryFolder();
        velto_detail::recordLocale();
    }
    ~LibraryLifetime() { velto_detail::releaseResourceModule(); }
    LibraryLifetime(const LibraryLifetime&) = delete;
    LibraryLifetime& operator=(const LibraryLifetime&) = delete;
};

const LibraryLifetime gLifetime;

}  // namespace
