// The operating-system services that velto-host's host sessions need: where the running
// program lies, running another program for its output, and loading a plug-in module.
// Paths are UTF-8.
#ifndef VELTO_TOOLS_VELTO_HOST_SYSTEM_H
#define VELTO_TOOLS_VELTO_HOST_SYSTEM_H

#include <stdexcept>
#include <string>
#include <vector>

namespace velto_host {

// A system service that failed; the message names what was asked and the system's reason.
class SystemError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The folder of the running program as an absolute path with a trailing separator, whatever
// its length. Throws SystemError when the system does not tell, rather than give a bare or
// shortened name, which would find programs in the working folder or the search path.
std::string programDirectory();

struct ProgramOutput {
    int status;          // the program's exit status
    std::string output;  // what it printed on standard output
};

// Starts the program at the absolute path program with arguments, without a shell or
// command interpreter, so that nothing in them is run or expanded, and waits for it.
// Throws SystemError naming program and the system's reason when it cannot be started or
// does not end with an exit status.
ProgramOutput runProgram(const std::string& program, const std::vector<std::string>& arguments);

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
