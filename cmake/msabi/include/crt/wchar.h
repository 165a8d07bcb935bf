// Wine's wchar.h, with what libc++ uses of ucrtbase.dll that Wine does not declare; wcstold is
// wcstod, as long double is double in this ABI.
#pragma once

#include_next <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif
__declspec(dllimport) errno_t
    __cdecl wcrtomb_s(size_t* _Written, char* _Buffer, size_t _Size, wchar_t _C, mbstate_t* _State);
#ifdef __cplusplus
}
inline long double __cdecl wcstold(const wchar_t* _String, wchar_t** _End) {
    return wcstod(_String, _End);
}
#endif
