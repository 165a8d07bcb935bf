// The stack cookie of /GS: each module's own random value, set by its entry point before any
// function that checks it runs, and the check that ends the process on a smashed frame.
#define WIN32_LEAN_AND_MEAN
#include <intrin.h>
#include <stdint.h>
#include <windows.h>

namespace {
// Microsoft's value before initialisation; the upper 16 bits stay clear, as there.
constexpr uintptr_t kUnsetCookie = 0x00002B992DDFA232;
}  // namespace

extern "C" uintptr_t __security_cookie = kUnsetCookie;
extern "C" uintptr_t __security_cookie_complement = ~kUnsetCookie;

extern "C" void __cdecl __security_init_cookie() {
    if (__security_cookie != kUnsetCookie) {
        return;
    }
    FILETIME time{};
    GetSystemTimeAsFileTime(&time);
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    uintptr_t cookie = (static_cast<uintptr_t>(time.dwHighDateTime) << 32) ^ time.dwLowDateTime;
    cookie ^= GetCurrentThreadId();
    cookie ^= GetCurrentProcessId();
    cookie ^=
        static_cast<uintptr_t>(counter.QuadPart) << 32 ^ static_cast<uintptr_t>(counter.QuadPart);
    cookie ^= reinterpret_cast<uintptr_t>(&cookie);
    cookie &= 0x0000FFFFFFFFFFFF;
    if (cookie == kUnsetCookie || cookie == 0) {
        cookie = kUnsetCookie + 1;
    }
    __security_cookie = cookie;
    __security_cookie_complement = ~cookie;
}

extern "C" void __cdecl __security_check_cookie(uintptr_t cookie) {
    if (cookie != __security_cookie) {
        __fastfail(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE);
    }
}
