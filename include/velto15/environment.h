// Localized strings from the library's resource module, and the cached user and computer
// names.
#ifndef VELTO15_ENVIRONMENT_H
#define VELTO15_ENVIRONMENT_H

#include <velto15/export.h>

#include <cstdint>

// Loads the library's localized strings. Every object reads the same resource module: the
// one of the host's locale ("Velto" + the locale's language abbreviation + ".dll") when it
// exists, "VELTOENU.DLL" otherwise, loaded once for the life of the library. Call on the
// host's thread only.
//
// When: loading the library records the host's locale (s_pServices->localeId(); without a
// services object then, the locale of the first string request) and loads no module. The
// first LoadStringA loads the module chosen from that locale; when it finds none, the next
// request tries again, from the same locale. The module stays until the library is unloaded,
// whatever the locale does meanwhile. POSIX frees it then (dlclose, and at process exit).
// Windows leaves its mapping to the end of the process: the loader holds its lock while it
// unloads the library, and freeing a module would call the loader again.
//
// Where each module is looked for, in this order, stopping at the first that is kept:
// - the folder of the library's own file (worked out as an absolute path when the library
//   is loaded, so a host that loaded it by a relative path and then changed its working
//   folder still gets this folder; unknown when it does not resolve, and then skipped);
// - Windows only: by file name in the program's folder and System32. Never the working
//   folder or PATH, and on POSIX nothing else at all: neither LD_LIBRARY_PATH nor a bare name.
// Windows maps a module as an image of resources, so none of its code runs. POSIX opens it
// with dlopen, by absolute path only, and refuses a shared object without the resource lookup
// function. On both systems a module whose string 1 does not open with "velto15 " is not one
// of the library's: it is freed again, and the search goes on, for the locale's module with
// the fallback "VELTOENU.DLL".
class VELTO_API KyDmUnits {
  public:
    KyDmUnits();
    KyDmUnits(const KyDmUnits& other) = default;
    ~KyDmUnits();
    // Copies the one member; there is nothing else.
    KyDmUnits& operator=(const KyDmUnits& other);

    // Copies string id of the resource module into buffer, which must hold 255 characters:
    // a longer string is cut to 254 and always terminated. False when buffer is null, when
    // no module could be loaded (buffer untouched), or when the module holds no such string
    // or it is empty; identifiers outside 0 to 65535 hold none. buffer itself is not changed.
    bool LoadStringA(int id, char*& buffer);

  private:
    std::int32_t reserved_;  // kept for the layout that hosts compile against
};

namespace Velto {

// The name of the user the process runs as, read from the system on the first call that
// succeeds and kept from then on; empty when the system gave none, and asked again next
// time. The buffer (at most 256 characters) lives as long as the process; do not free or
// write it.
VELTO_API const char* getCachedUserName();

// The computer's name, cached the same way; at most 15 characters. A longer name counts as
// none, so the text is empty.
VELTO_API const char* getCachedComputerName();

}  // namespace Velto

#endif  // VELTO15_ENVIRONMENT_H
