// The user and computer names, read from the system once and kept.
#include "environment/cached_names.h"

#include <velto15/environment.h>

#include "platform/platform.h"

#include <cstddef>

namespace velto_detail {

char gCachedUserName[257];
char gCachedComputerName[16];

}  // namespace velto_detail

namespace {

using NameCall = bool (*)(char* buffer, unsigned long capacity);

// Fills the cache on the first successful call; a failed one leaves it empty, so the next
// call asks again.
template <std::size_t kCapacity>
const char* cachedName(char (&cache)[kCapacity], NameCall read) {
    if (cache[0] == '\0' && !read(cache, static_cast<unsigned long>(kCapacity))) {
        cache[0] = '\0';
    }
    return cache;
}

}  // namespace

namespace Velto {

const char* getCachedUserName() {
    return cachedName(velto_detail::gCachedUserName, velto_detail::userName);
}

const char* getCachedComputerName() {
    return cachedName(velto_detail::gCachedComputerName, velto_detail::computerName);
}

}  // namespace Velto
