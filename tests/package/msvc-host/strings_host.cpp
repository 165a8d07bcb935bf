// The host's strings in two locales: for each, it sets its locale, loads its plug-in (which
// loads velto15, which then chooses its resource module) and unloads both again. Not linked
// to velto15, so that the library comes and goes with the plug-in. Exit status 1 on a wrong
// string.
#include <kyhost.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

using StringFunction = int (*)(int id, char* text, int size);

// String 2006 as the plug-in loads it under locale; false when the plug-in or the string did
// not load.
bool loadUnder(LCID locale, char (&text)[255]) {
    s_pServices->setLocaleId(locale);
    HMODULE plugin = LoadLibraryA(HOST_STRINGS_PLUGIN);
    if (plugin == nullptr) {
        return false;
    }
    const auto function =
        reinterpret_cast<StringFunction>(GetProcAddress(plugin, "hostPluginString"));
    const bool loaded = function != nullptr && function(2006, text, sizeof text) == 1;
    FreeLibrary(plugin);
    return loaded;
}

}  // namespace

int main() {
    const struct {
        LCID locale;
        const char* expected;
    } rows[] = {{0x0409, "User"}, {0x0407, "Benutzer"}, {0x0409, "User"}};
    int failures = 0;
    for (const auto& row : rows) {
        char text[255] = "";
        const bool passed = loadUnder(row.locale, text) && std::strcmp(text, row.expected) == 0 &&
                            GetModuleHandleA("velto15.dll") == nullptr;
        std::printf("%s strings: locale 0x%04lx gives \"%s\", the library unloaded after\n",
                    passed ? "ok    " : "FAILED", static_cast<unsigned long>(row.locale), text);
        failures += passed ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
