// What libc++'s <new> includes in this ABI: vcruntime's operators and the C runtime's new
// handler (_set_new_handler, called by operator new when an allocation fails).
#pragma once

#include <vcruntime_new.h>

extern "C" {
typedef int(__cdecl* _PNH)(size_t);
__declspec(dllimport) _PNH __cdecl _set_new_handler(_PNH _NewHandler);
__declspec(dllimport) _PNH __cdecl _query_new_handler();
}
