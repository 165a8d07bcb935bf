// The stand-in host's services object and default globals object.
#include <kyhost/services.h>
#include <kyhost/sim.h>

namespace {

// Both have constant initializers, so they are set before any static constructor runs.
KyHostServices gServices;
KyDbGlobals gDefaultGlobals;
bool gDefaultGlobalsAvailable = true;

}  // namespace

KyHostServices* s_pServices = &gServices;

KyDbGlobals* getDefaultGlobals() {
    return gDefaultGlobalsAvailable ? &gDefaultGlobals : nullptr;
}

namespace kysim {

void setDefaultGlobalsAvailable(bool available) {
    gDefaultGlobalsAvailable = available;
}

}  // namespace kysim
