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

// Loads "Velto" + the locale's language abbreviation + ".dll" for the host's locale, or
// kFallbackResourceModule when the locale is not supported, has no abbreviation or its
// module is missing, each through loadModuleBesideLibrary. Does nothing while a module is loaded,
// and nothing while the host has no services object; after a failure the next call tries again.
void ensureResourceModule();

// Frees the loaded module, if any, and clears gResourceModule. Runs when the library is
// unloaded.
void releaseResourceModule();

}  // namespace velto_detail

#endif  // VELTO_ENVIRONMENT_RESOURCE_MODULE_H
