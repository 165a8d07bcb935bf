// The stand-in host allocator: malloc with a register of live blocks.
#include <kyhost/allocator.h>
#include <kyhost/sim.h>

#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace {

// Hands out blocks from malloc and keeps the address of each one not yet given back, so that a
// free of an unknown or already freed address is counted and refused instead of reaching
// std::free. The kysim functions read and set the same register, and its mutex guards every access
// to the counters and the set.
struct Register {
    std::mutex mutex;
    std::unordered_set<void*> live;
    int refused = 0;
    int failCountdown = 0;
};

Register& blockRegister() {
    static Register* reg = new Register;  // never destroyed: frees may run at exit
    return *reg;
}

}  // namespace

void* __kyMalloc(unsigned int size) {
    Register& reg = blockRegister();
    std::lock_guard<std::mutex> lock(reg.mutex);
    // A countdown of 2 lets one call through (2 to 1), fails the next (1 to 0), then stays at 0,
    // which means disarmed.
    if (reg.failCountdown > 0 && --reg.failCountdown == 0) {
        return nullptr;
    }
    // Asking for at least one byte keeps null meaning failure, since malloc(0) may return null.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) {
        reg.live.insert(block);
    }
    return block;
}

void __kyFree(void* block) {
    if (block == nullptr) {
        return;
    }
    Register& reg = blockRegister();
    std::lock_guard<std::mutex> lock(reg.mutex);
    if (reg.live.erase(block) == 0) {
        ++reg.refused;
        return;
    }
    std::free(block);
}

namespace kysim {

int liveBlocks() {
    Register& reg = blockRegister();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return static_cast<int>(reg.live.size());
}

int refusedFrees() {
    Register& reg = blockRegister();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return reg.refused;
}

void resetRefusedFrees() {
    Register& reg = blockRegister();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.refused = 0;
}

void failMallocAfter(int n) {
    Register& reg = blockRegister();
    std::lock_guard<std::mutex> lock(reg.mutex);
    // Replaces a countdown still running; zero or a negative number cancels it.
    reg.failCountdown = n;
}

}  // namespace kysim
