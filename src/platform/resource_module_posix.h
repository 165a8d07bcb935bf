// How a resource module hands out its strings on systems without Windows resources: it
// exports one C function that finds a string by identifier.
#ifndef VELTO_PLATFORM_RESOURCE_MODULE_POSIX_H
#define VELTO_PLATFORM_RESOURCE_MODULE_POSIX_H

#include <cstdint>

// The name under which every resource module exports its ResourceStringFunction.
#define VELTO_RESOURCE_STRING_FUNCTION velto_resource_string
#define VELTO_STRINGIZE_NAME(name) #name
#define VELTO_STRINGIZE(name) VELTO_STRINGIZE_NAME(name)

namespace velto_detail {

// Returns the NUL-terminated string with identifier id, or null when the module has none.
// The text stays valid while the module is loaded.
using ResourceStringFunction = const char* (*)(std::uint16_t id);

constexpr const char kResourceStringSymbol[] = VELTO_STRINGIZE(VELTO_RESOURCE_STRING_FUNCTION);

}  // namespace velto_detail

#endif  // VELTO_PLATFORM_RESOURCE_MODULE_POSIX_H
