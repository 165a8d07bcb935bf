// The operating-system services that velto-host's host sessions need: where the running
// program lies, running another program for its output, and loading a plug-in module.
#ifndef VELTO_TOOLS_VELTO_HOST_SYSTEM_H
#define VELTO_TOOLS_VELTO_HOST_SYSTEM_H

#include <optional>
#include <string>
#include <vector>

namespace velto_host {

// The folder of the running program, with a trailing separator; empty when the system
// does not tell.
std::string programDirectory();

struct ProgramOutput {
    int status;          // the program's exit status
    std::string output;  // what it printed on standard output
};

// Runs program with arguments (neither may hold a double quote) and waits for it; nullopt
// when it could not be started.
std::optional<ProgramOutput> runProgram(const std::string& program,
                                        const std::vector<std::string>& arguments);

// A loaded plug-in module; null for none.
using PluginHandle = void*;
PluginHandle loadPlugin(const std::string& path);
// A plug-in's entry point: takes nothing, returns a status.
using PluginEntry = int (*)();
// The exported function name of plugin; null when the module has none.
PluginEntry pluginEntry(PluginHandle plugin, const char* name);
void unloadPlugin(PluginHandle plugin);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_SYSTEM_H
