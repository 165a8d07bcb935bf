// The form in which the system's string loading hands out a text of a resource module.
#ifndef VELTO_TESTS_LOADED_FORM_H
#define VELTO_TESTS_LOADED_FORM_H

#include <string>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

// The texts are written in UTF-8. Windows converts string resources into the process's ANSI
// code page.
inline std::string loadedForm(const char* utf8) {
#if defined(_WIN32)
    wchar_t wide[512];
    char narrow[512];
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 512);
    if (wideLength == 0 ||
        WideCharToMultiByte(CP_ACP, 0, wide, wideLength, narrow, 512, nullptr, nullptr) == 0) {
        return "<not convertible>";
    }
    return narrow;
#else
    return utf8;
#endif
}

#endif  // VELTO_TESTS_LOADED_FORM_H
