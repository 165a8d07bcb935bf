// Wine's time.h, with C11's struct timespec of Microsoft's headers, which libc++'s thread
// support uses, the locale form of strftime, which its time formatting calls, and C11's
// localtime_s in Microsoft's argument order.
#pragma once

#include_next <time.h>

#ifndef _CRT_NO_TIME_T
#ifndef _TIMESPEC_DEFINED
#define _TIMESPEC_DEFINED
struct timespec {
    time_t tv_sec;
    long tv_nsec;
};
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif
__declspec(dllimport) size_t __cdecl _strftime_l(char* _Buffer, size_t _Size, const char* _Format,
                                                 const struct tm* _Time, _locale_t _Locale);
#ifdef __cplusplus
}
#endif
static inline errno_t __cdecl localtime_s(struct tm* _Tm, const time_t* _Time) {
    return _localtime64_s(_Tm, _Time);
}
