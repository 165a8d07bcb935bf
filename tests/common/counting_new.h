// The one replacement of the global operator new and delete, in every form (sized, nothrow,
// aligned), shared by the test and benchmark programs: linking counting_new.cpp counts every
// allocation of the whole program and can make the allocations past a limit fail.
#ifndef VELTO_TESTS_COMMON_COUNTING_NEW_H
#define VELTO_TESTS_COMMON_COUNTING_NEW_H

#include <cstdint>

namespace velto_test {

// The allocations counted since the program started; failed and uncounted ones excluded.
std::uint64_t allocationsSoFar();

// Counts one allocation that another allocator made (the benchmarks count the host's blocks).
void countAllocation();

// The next `left` allocations succeed and every later one fails: operator new throws
// std::bad_alloc, the nothrow forms return null. -1 lifts the limit. Meant for one thread.
void limitAllocations(long left);

// While one lives, the allocations of its thread are neither counted nor limited: an
// allocator's own bookkeeping is not an allocation of its caller.
class UncountedAllocations {
  public:
    UncountedAllocations();
    ~UncountedAllocations();
    UncountedAllocations(const UncountedAllocations&) = delete;
    UncountedAllocations& operator=(const UncountedAllocations&) = delete;

  private:
    bool previous_;
};

}  // namespace velto_test

#endif  // VELTO_TESTS_COMMON_COUNTING_NEW_H
