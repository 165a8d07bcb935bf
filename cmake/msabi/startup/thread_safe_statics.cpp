// Thread-safe initialisation of function-local statics, in the protocol that the compiler
// uses for the Microsoft ABI. Each static has a guard: 0 while unset, -1 while one thread runs
// its initialiser, otherwise the epoch at which it was set. A thread whose own epoch is at least
// a guard's value has seen that static set and skips the call.
#define WIN32_LEAN_AND_MEAN
#include <limits.h>
#include <windows.h>

namespace {
constexpr int kUnset = 0;
constexpr int kBeingSet = -1;
SRWLOCK guardLock = SRWLOCK_INIT;
CONDITION_VARIABLE guardChanged = CONDITION_VARIABLE_INIT;
}  // namespace

extern "C" {
int _Init_global_epoch = INT_MIN;
__declspec(thread) int _Init_thread_epoch = INT_MIN;

// On return the guard is -1 if the caller must run the initialiser.
void __cdecl _Init_thread_header(int* guard) {
    AcquireSRWLockExclusive(&guardLock);
    if (*guard == kUnset) {
        *guard = kBeingSet;
    } else {
        while (*guard == kBeingSet) {
            SleepConditionVariableSRW(&guardChanged, &guardLock, INFINITE, 0);
            // The other thread's initialiser threw: this one tries.
            if (*guard == kUnset) {
                *guard = kBeingSet;
                ReleaseSRWLockExclusive(&guardLock);
                return;
            }
        }
        _Init_thread_epoch = _Init_global_epoch;
    }
    ReleaseSRWLockExclusive(&guardLock);
}

void __cdecl _Init_thread_footer(int* guard) {
    AcquireSRWLockExclusive(&guardLock);
    ++_Init_global_epoch;
    *guard = _Init_global_epoch;
    _Init_thread_epoch = _Init_global_epoch;
    ReleaseSRWLockExclusive(&guardLock);
    WakeAllConditionVariable(&guardChanged);
}

void __cdecl _Init_thread_abort(int* guard) {
    AcquireSRWLockExclusive(&guardLock);
    *guard = kUnset;
    ReleaseSRWLockExclusive(&guardLock);
    WakeAllConditionVariable(&guardChanged);
}
}
