// The library's resource module: the process-wide handle, loading it from the host's locale,
// and freeing it.
#ifndef VELTO_ENVIRONMENT_RESOURCE_MODULE_H
#define VELTO_ENVIRONMENT_RESOURCE_MODULE_H

#include "platform/platform.h"

namespace velto_detail {

// The loaded resource module; null until one has been loaded. Shared by every KyDmUnits.
extern ModuleHandle gResourceModule;

// The module loaded when the locale's own is missing or the locale is not usable.
constexpr const char kFallbackResourceModule[] = "VELTOENU.DLL";

// Loads the module at name (see loadModule) and keeps it only if it is one of the library's:
// its string 1 opens with the library's name. Any other module is freed again; null then,
// as when there is none.
ModuleHandle loadOwnModule(const char* name);

// Loads one of the library's modules by file name: from the library's own folder, where the
// modules are installed beside it, and when it is not there (or the folder is unknown or too
// long) by file name from the system's safe folders where it has them (kHasSafeModuleFolders),
// each through loadOwnModule; null when neither gives one.
ModuleHandle loadModuleBesideLibrary(const char* name);

// Records the host's locale, from which the module is chosen, unless one is recorded already;
// nothing while the host has no services object. Runs when the library is loaded: it reads a
// member of the services object and calls neither the host nor the loader.
void recordLocale();

// Loads "Velto" + the recorded locale's language abbreviation + ".dll", or
// kFallbackResourceModule when the locale is not supported, has no abbreviation or its module
// is missing, each through loadModuleBesideLibrary. Records the locale first when none was
// recorded (no services object at load). Does nothing while a module is loaded, and nothing
// while no locale can be recorded; after a failure the next call tries again, from the same
// locale. Runs on a string request, never while the library is being loaded or unloaded.
void ensureResourceModule();

// Frees the loaded module, if any, clears gResourceModule and forgets the recorded locale.
// Runs when the library is unloaded on POSIX systems. Windows does not run it then: freeing
// the module calls the loader, which holds its lock while it unloads the library.
void releaseResourceModule();

}  // namespace velto_detail

#endif  // VELTO_ENVIRONMENT_RESOURCE_MODULE_H
