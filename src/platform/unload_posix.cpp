// The end of the library on POSIX systems: what the host keeps of it is let go of when the
// library is unloaded while the process goes on, and left alone at process exit.
//
// The two are told apart by the order in which the loader ends the library. dlclose runs its
// finalizer functions first and then the destructors of its static objects; exit() runs the
// destructors of every static object first and then the finalizers of every library. So the
// finalizer finds the library's static watch still alive only on dlclose. At exit, the
// host's globals may already be destroyed, and the process ends anyway.
#include "database/unload.h"

namespace {

bool gStaticsAlive = false;  // constant-initialized: false before the watch is made

struct StaticsWatch {
    StaticsWatch() { gStaticsAlive = true; }
    ~StaticsWatch() { gStaticsAlive = false; }
    StaticsWatch(const StaticsWatch&) = delete;
    StaticsWatch& operator=(const StaticsWatch&) = delete;
};

const StaticsWatch gWatch;

__attribute__((destructor)) void endOfLibrary() {
    if (gStaticsAlive) {
        velto_detail::releaseHostHoldings();
    }
}

}  // namespace
