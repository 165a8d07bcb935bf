// velto_load_time LIBRARY [--first-string]: the microseconds that loading LIBRARY takes in a
// host process (the stand-in host is loaded already, as a host's own modules are), and with
// --first-string, the microseconds of velto15's first localized string after that, which
// loads its resource module. Prints "load US" and "first_string US". One measurement per
// process: benchmarks/host_costs runs it many times and takes the medians.
#include <kyhost/services.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// KyDmUnits through its exported names (the Itanium C++ ABI, Linux): a program that loads
// the library at run time has no link to its classes. The object is one 32-bit member.
using Construct = void (*)(void* units);
using LoadString = bool (*)(void* units, int id, char** buffer);

// Loads string 1 of the resource module; false when the library lacks the names or the
// string.
bool loadFirstString(void* library) {
    const auto construct = reinterpret_cast<Construct>(dlsym(library, "_ZN9KyDmUnitsC1Ev"));
    const auto load =
        reinterpret_cast<LoadString>(dlsym(library, "_ZN9KyDmUnits11LoadStringAEiRPc"));
    if (construct == nullptr || load == nullptr) {
        return false;
    }
    alignas(8) unsigned char units[8];
    construct(units);
    char text[256];
    char* buffer = text;
    return load(units, 1, &buffer);
}

}  // namespace

int main(int argc, char** argv) {
    const bool firstString = argc == 3 && std::strcmp(argv[2], "--first-string") == 0;
    if (argc != 2 && !firstString) {
        std::fputs("usage: velto_load_time LIBRARY [--first-string]\n", stderr);
        return 2;
    }
    if (s_pServices == nullptr) {
        std::fputs("velto_load_time: the stand-in host has no services object\n", stderr);
        return 1;
    }
    const Clock::time_point start = Clock::now();
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    const double loadTime = microsecondsSince(start);
    if (library == nullptr) {
        std::fprintf(stderr, "velto_load_time: %s\n", dlerror());
        return 1;
    }
    std::printf("load %.1f\n", loadTime);
    if (firstString) {
        const Clock::time_point stringStart = Clock::now();
        const bool loaded = loadFirstString(library);
        const double stringTime = microsecondsSince(stringStart);
        if (!loaded) {
            std::fputs("velto_load_time: the first string did not load\n", stderr);
            return 1;
        }
        std::printf("first_string %.1f\n", stringTime);
    }
    return 0;
}
