// The buffers of the cached user and computer names. A cache is filled when its first
// character is not NUL.
#ifndef VELTO_ENVIRONMENT_CACHED_NAMES_H
#define VELTO_ENVIRONMENT_CACHED_NAMES_H

namespace velto_detail {

// 256 characters and the NUL; empty at load.
extern char gCachedUserName[257];
// 15 characters and the NUL; empty at load.
extern char gCachedComputerName[16];

}  // namespace velto_detail

#endif  // VELTO_ENVIRONMENT_CACHED_NAMES_H
