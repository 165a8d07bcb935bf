// A resource module for POSIX systems: one language column of velto_strings.inc, handed out
// through the one function the library looks up.
#include "platform/resource_module_posix.h"

#include <cstdint>
#include <type_traits>

namespace {

struct ResourceString {
    std::uint16_t id;
    const char* text;
};

#if VELTO_RESOURCE_LANGUAGE == 2
#define VELTO_STRING(id, english, german) {id, german},
#else
#define VELTO_STRING(id, english, german) {id, english},
#endif
constexpr ResourceString kStrings[] = {
#include <velto_strings.inc>
};
#undef VELTO_STRING

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* VELTO_RESOURCE_STRING_FUNCTION(
    std::uint16_t id) {
    for (const ResourceString& entry : kStrings) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return nullptr;
}

static_assert(std::is_same<decltype(&VELTO_RESOURCE_STRING_FUNCTION),
                           velto_detail::ResourceStringFunction>::value,
              "the module's function has the type the library calls");
