// AllocationWatch on top of the program's counting operator new.
#include "allocation_watch.h"

#include "counting_new.h"

namespace velto_test {

AllocationWatch::AllocationWatch(long limit) : start_(static_cast<long>(allocationsSoFar())) {
    limitAllocations(limit);
}

AllocationWatch::~AllocationWatch() {
    limitAllocations(-1);
}

long AllocationWatch::count() const {
    return static_cast<long>(allocationsSoFar()) - start_;
}

}  // namespace velto_test
