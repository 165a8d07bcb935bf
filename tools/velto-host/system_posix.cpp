// velto-host's system services on POSIX systems.
#include "system.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "pipe_command.h"

namespace velto_host {

std::string programDirectory() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return "";
    }
    const std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

std::optional<ProgramOutput> runProgram(const std::string& program,
                                        const std::vector<std::string>& arguments) {
    FILE* pipe = popen(quotedCommandLine(program, arguments).c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    ProgramOutput result{0, readToEnd(pipe)};
    const int status = pclose(pipe);
    if (status == -1 || !WIFEXITED(status)) {
        return std::nullopt;
    }
    result.status = WEXITSTATUS(status);
    return result;
}

PluginHandle loadPlugin(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

PluginEntry pluginEntry(PluginHandle plugin, const char* name) {
    return reinterpret_cast<PluginEntry>(dlsym(plugin, name));
}

void unloadPlugin(PluginHandle plugin) {
    if (plugin != nullptr) {
        dlclose(plugin);
    }
}

}  // namespace velto_host
