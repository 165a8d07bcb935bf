// The strings of the library's resource modules as the list gives them, and the form in
// which the system's string loading hands them out.
#ifndef VELTO_TESTS_LISTED_STRINGS_H
#define VELTO_TESTS_LISTED_STRINGS_H

#include <string>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

struct ListedString {
    int id;
    const char* english;
    const char* german;
};

#define VELTO_STRING(id, english, german) {id, english, german},
inline constexpr ListedString kListedStrings[] = {
#include "environment/resources/velto_strings.inc"
};
#undef VELTO_STRING

// The list is UTF-8. Windows converts string resources into the process's code page.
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

#endif  // VELTO_TESTS_LISTED_STRINGS_H
