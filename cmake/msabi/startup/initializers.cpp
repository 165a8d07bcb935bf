// The bounds of the initialiser tables. The compiler puts a pointer to each dynamic
// initialiser of a C++ object in .CRT$XCU; the linker sorts the .CRT$X* sections by name, so
// the entries lie between the A and Z markers defined here.
#include "startup.h"

using CInitializer = int(__cdecl*)();
using CxxInitializer = void(__cdecl*)();

#pragma section(".CRT$XIA", long, read)
#pragma section(".CRT$XIZ", long, read)
#pragma section(".CRT$XCA", long, read)
#pragma section(".CRT$XCZ", long, read)

extern "C" {
__declspec(allocate(".CRT$XIA")) CInitializer __xi_a[] = {nullptr};
__declspec(allocate(".CRT$XIZ")) CInitializer __xi_z[] = {nullptr};
__declspec(allocate(".CRT$XCA")) CxxInitializer __xc_a[] = {nullptr};
__declspec(allocate(".CRT$XCZ")) CxxInitializer __xc_z[] = {nullptr};
}

namespace velto_msabi {

bool runInitializers() {
    // The linker may pad the tables with null entries.
    for (CInitializer* entry = __xi_a; entry < __xi_z; ++entry) {
        if (*entry != nullptr && (*entry)() != 0) {
            return false;
        }
    }
    for (CxxInitializer* entry = __xc_a; entry < __xc_z; ++entry) {
        if (*entry != nullptr) {
            (*entry)();
        }
    }
    return true;
}

}  // namespace velto_msabi
