// The one switch for the SSE2 steps of the geometry code. VELTO_HAVE_SSE2 is 1 where the
// compiler targets x86-64 (which always has SSE2) and the build did not ask for the portable
// steps (CMake option VELTO_PORTABLE_MATH); <emmintrin.h> then comes from here. Both kinds of
// steps give the same bits.
#ifndef VELTO_SUPPORT_SSE2_H
#define VELTO_SUPPORT_SSE2_H

#if (defined(__x86_64__) || defined(_M_X64)) && !defined(VELTO_PORTABLE_MATH)
#define VELTO_HAVE_SSE2 1
#include <emmintrin.h>
#else
#define VELTO_HAVE_SSE2 0
#endif

#endif  // VELTO_SUPPORT_SSE2_H
