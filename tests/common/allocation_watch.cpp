// The replaced global operator new and delete behind AllocationWatch: every allocation of the
// program is counted, and while a limit is set the ones beyond it fail.
#include "allocation_watch.h"

#include <cstdlib>
#include <new>

namespace {

long gAllocations = 0;
long gAllocationsLeft = -1;  // -1: no limit

void* allocate(std::size_t size) noexcept {
    if (gAllocationsLeft == 0) {
        return nullptr;
    }
    if (gAllocationsLeft > 0) {
        --gAllocationsLeft;
    }
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size) {
    if (void* block = allocate(size)) {
        return block;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

namespace velto_test {

AllocationWatch::AllocationWatch(long limit) : start_(gAllocations) {
    gAllocationsLeft = limit;
}

AllocationWatch::~AllocationWatch() {
    gAllocationsLeft = -1;
}

long AllocationWatch::count() const {
    return gAllocations - start_;
}

}  // namespace velto_test
