// Wine's winnt.h, without its inline InterlockedCompareExchange128, which clang already
// provides as the builtin of the same name; the macro then names the builtin.
#pragma once

#define _InterlockedCompareExchange128 __velto_msabi_wine_InterlockedCompareExchange128
#include_next <winnt.h>
#undef _InterlockedCompareExchange128
