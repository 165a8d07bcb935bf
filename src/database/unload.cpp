// What the library lets go of when it is unloaded while the process goes on.
#include "database/unload.h"

namespace velto_detail {

void releaseHostHoldings() {
    releaseLastDimensions();
    withdrawComponentClass();
}

}  // namespace velto_detail
