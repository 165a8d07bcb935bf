// velto-host's system services on Windows.
#include "system.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>

#include "pipe_command.h"

namespace velto_host {

std::string programDirectory() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) {
        return "";
    }
    const std::string program(path, length);
    return program.substr(0, program.find_last_of("\\/") + 1);
}

std::optional<ProgramOutput> runProgram(const std::string& program,
                                        const std::vector<std::string>& arguments) {
    // The command interpreter drops the outermost pair of quotes.
    const std::string command = "\"" + quotedCommandLine(program, arguments) + "\"";
    FILE* pipe = _popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    ProgramOutput result{0, readToEnd(pipe)};
    const int status = _pclose(pipe);
    if (status == -1) {
        return std::nullopt;
    }
    result.status = status;
    return result;
}

PluginHandle loadPlugin(const std::string& path) {
    return LoadLibraryA(path.c_str());
}

PluginEntry pluginEntry(PluginHandle plugin, const char* name) {
    // Through void (*)(), the type that converts to any function type without a warning.
    const FARPROC address = GetProcAddress(static_cast<HMODULE>(plugin), name);
    return reinterpret_cast<PluginEntry>(reinterpret_cast<void (*)()>(address));
}

void unloadPlugin(PluginHandle plugin) {
    if (plugin != nullptr) {
        FreeLibrary(static_cast<HMODULE>(plugin));
    }
}

}  // namespace velto_host
