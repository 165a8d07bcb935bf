// The module's TLS directory, through which the loader gives each thread a copy of the
// module's thread_local data (the .tls sections, between _tls_start and _tls_end) and calls the
// TLS callbacks of .CRT$XL*. The linker points the image at _tls_used. One callback runs the
// dynamic initialisers of thread_local objects (.CRT$XD*) for each new thread.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

using TlsInitializer = void(__cdecl*)();

#pragma section(".tls", read, write)
#pragma section(".tls$ZZZ", read, write)
#pragma section(".CRT$XLA", long, read)
#pragma section(".CRT$XLC", long, read)
#pragma section(".CRT$XLZ", long, read)
#pragma section(".CRT$XDA", long, read)
#pragma section(".CRT$XDZ", long, read)
#pragma section(".rdata$T", long, read)

extern "C" {
ULONG _tls_index = 0;
__declspec(allocate(".tls")) char _tls_start = 0;
__declspec(allocate(".tls$ZZZ")) char _tls_end = 0;
__declspec(allocate(".CRT$XLA")) PIMAGE_TLS_CALLBACK __xl_a = nullptr;
__declspec(allocate(".CRT$XLZ")) PIMAGE_TLS_CALLBACK __xl_z = nullptr;
__declspec(allocate(".CRT$XDA")) TlsInitializer __xd_a = nullptr;
__declspec(allocate(".CRT$XDZ")) TlsInitializer __xd_z = nullptr;
}

namespace {

void NTAPI runThreadInitializers(PVOID, DWORD reason, PVOID) {
    if (reason != DLL_THREAD_ATTACH && reason != DLL_PROCESS_ATTACH) {
        return;
    }
    for (TlsInitializer* entry = &__xd_a + 1; entry < &__xd_z; ++entry) {
        if (*entry != nullptr) {
            (*entry)();
        }
    }
}

}  // namespace

extern "C" {
__declspec(allocate(".CRT$XLC")) PIMAGE_TLS_CALLBACK __xl_c = runThreadInitializers;

extern const IMAGE_TLS_DIRECTORY64 _tls_used;
__declspec(allocate(".rdata$T")) const IMAGE_TLS_DIRECTORY64 _tls_used = {
    reinterpret_cast<ULONGLONG>(&_tls_start),
    reinterpret_cast<ULONGLONG>(&_tls_end),
    reinterpret_cast<ULONGLONG>(&_tls_index),
    reinterpret_cast<ULONGLONG>(&__xl_a + 1),
    0,
    0};
}
