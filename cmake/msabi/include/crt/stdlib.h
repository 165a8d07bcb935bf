// Wine's stdlib.h, with atexit and _onexit declared as the start-up library's own: Wine
// declares them as imports of ucrtbase.dll, whose table runs at process exit, after a DLL that
// registered a function may be gone. Each module's start-up code keeps a table of its own.
// Besides, what libc++ uses of ucrtbase.dll that Wine does not declare.
#pragma once

#define atexit __velto_msabi_process_atexit
#define _onexit __velto_msabi_process_onexit
#include_next <stdlib.h>
#undef atexit
#undef _onexit

#ifndef MB_CUR_MAX
#define MB_CUR_MAX ___mb_cur_max_func()
#endif

#ifdef __cplusplus
extern "C" {
#endif
int __cdecl atexit(void(__cdecl* _Function)(void));
_onexit_t __cdecl _onexit(_onexit_t _Function);
__declspec(dllimport) float __cdecl _strtof_l(const char* _String, char** _End, _locale_t _Locale);
__declspec(dllimport) double __cdecl _strtod_l(const char* _String, char** _End, _locale_t _Locale);
__declspec(dllimport) int __cdecl ___mb_cur_max_l_func(_locale_t _Locale);
__declspec(dllimport) int* __cdecl __sys_nerr(void);
#define _sys_nerr (*__sys_nerr())
__declspec(dllimport) unsigned int __cdecl _set_abort_behavior(unsigned int _Flags,
                                                               unsigned int _Mask);
#ifdef __cplusplus
}
#endif
