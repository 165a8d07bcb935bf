// Plain types that the host's interfaces share.
#ifndef KYHOST_TYPES_H
#define KYHOST_TYPES_H

#include <cstdint>

#if defined(_WIN32)
// The same type as <windows.h> declares, so both declarations may meet in one unit.
typedef unsigned long LCID;
#else
typedef std::uint32_t LCID;
#endif

#endif  // KYHOST_TYPES_H
