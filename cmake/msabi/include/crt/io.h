// Wine's io.h without its macros open and sopen for _open and _sopen: they rename every
// member function open (KyDmComponent::open) that follows the header. The POSIX names stay
// functions, as in Microsoft's headers.
#pragma once

#include_next <io.h>
#undef open
#undef sopen
