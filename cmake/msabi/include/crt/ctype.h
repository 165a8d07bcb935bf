// Wine's ctype.h, with the locale forms of ucrtbase.dll that libc++ uses and Wine does not
// declare.
#pragma once

#include_next <ctype.h>

#ifdef __cplusplus
extern "C" {
#endif
__declspec(dllimport) int __cdecl _islower_l(int _C, _locale_t _Locale);
__declspec(dllimport) int __cdecl _isupper_l(int _C, _locale_t _Locale);
__declspec(dllimport) int __cdecl _isdigit_l(int _C, _locale_t _Locale);
__declspec(dllimport) int __cdecl _isxdigit_l(int _C, _locale_t _Locale);
__declspec(dllimport) int __cdecl _iswcntrl_l(wint_t _C, _locale_t _Locale);
__declspec(dllimport) int __cdecl _iswxdigit_l(wint_t _C, _locale_t _Locale);
__declspec(dllimport) const unsigned short* __cdecl __pctype_func(void);
#ifdef __cplusplus
}
#endif
