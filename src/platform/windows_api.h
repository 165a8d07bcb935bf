// <windows.h> as the platform layer includes it: without the rarely used parts, and without
// the min and max macros that would break std::min and std::max.
#ifndef VELTO_PLATFORM_WINDOWS_API_H
#define VELTO_PLATFORM_WINDOWS_API_H

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#endif  // VELTO_PLATFORM_WINDOWS_API_H
