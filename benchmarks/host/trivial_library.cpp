// The reference for the library's load time: a C++ shared library with one exported
// function and nothing to set up.
#include <string>

extern "C" __attribute__((visibility("default"))) std::size_t veltoTrivialLength(const char* text) {
    return std::string(text).size();
}
