// The strings that the library's resource modules hold, written out here rather than taken
// from the list that builds the modules, so that a changed text fails; and the form in which
// the system's string loading hands them out.
#ifndef VELTO_TESTS_ENVIRONMENT_PINNED_STRINGS_H
#define VELTO_TESTS_ENVIRONMENT_PINNED_STRINGS_H

#include <string>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace velto_test {

struct PinnedString {
    int id;
    const char* english;
    const char* german;
};
inline constexpr PinnedString kPinnedStrings[] = {
    {1, "velto15 dimensioning and plotting helpers", "velto15 Bemaßungs- und Plothilfen"},
    {101, "Linear", "Linear"},
    {102, "Aligned", "Ausgerichtet"},
    {103, "Angular", "Winkel"},
    {104, "Radius", "Radius"},
    {105, "Diameter", "Durchmesser"},
    {106, "Ordinate", "Koordinate"},
    {1000, "Done.", "Erledigt."},
    {1001, "The setting is not available.", "Die Einstellung ist nicht verfügbar."},
    {1015, "An object that the operation needs is missing.",
     "Ein Objekt, das der Vorgang braucht, fehlt."},
    {1016, "The object identifier is empty.", "Die Objektkennung ist leer."},
    {1080, "The object has been erased.", "Das Objekt wurde gelöscht."},
    {1124, "No drawing is open.", "Es ist keine Zeichnung geöffnet."},
    {2001, "Dimension style rules loaded.", "Bemaßungsstilregeln geladen."},
    {2002, "Plot rules loaded.", "Plotregeln geladen."},
    {2003, "The setting can be edited.", "Die Einstellung kann bearbeitet werden."},
    {2004, "The setting is locked.", "Die Einstellung ist gesperrt."},
    {2005, "The entity was added to the drawing.", "Das Objekt wurde der Zeichnung hinzugefügt."},
    {2006, "User", "Benutzer"},
    {2007, "Computer", "Computer"},
};

// The entry of string id; null when there is none.
constexpr const PinnedString* pinnedString(int id) {
    for (const PinnedString& entry : kPinnedStrings) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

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

}  // namespace velto_test

#endif  // VELTO_TESTS_ENVIRONMENT_PINNED_STRINGS_H
