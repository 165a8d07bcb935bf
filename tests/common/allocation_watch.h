// Counting and failing heap allocations in a test program, through the program's counting
// operator new (counting_new.h); the library velto_test_allocations links both.
#ifndef VELTO_TESTS_COMMON_ALLOCATION_WATCH_H
#define VELTO_TESTS_COMMON_ALLOCATION_WATCH_H

namespace velto_test {

// Counts the allocations made while it lives; with a limit of 0 or more, the allocations
// past it fail (operator new throws std::bad_alloc, the nothrow forms return null). One at a
// time, on one thread. No test assertion may run inside its scope: it allocates too.
class AllocationWatch {
  public:
    explicit AllocationWatch(long limit = -1);  // -1: no limit
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // The allocations made since construction, failed ones not included.
    long count() const;

  private:
    long start_;
};

}  // namespace velto_test

#endif  // VELTO_TESTS_COMMON_ALLOCATION_WATCH_H
