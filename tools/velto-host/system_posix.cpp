// velto-host's system services on POSIX systems.
#include "system.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "pipe_command.h"

extern char** environ;

namespace velto_host {

namespace {

// A file descriptor, closed on every path unless released.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

  private:
    int fd_;
};

// The file actions of a spawn: the child's standard output goes into output.
class OutputTo {
  public:
    explicit OutputTo(int output) {
        posix_spawn_file_actions_init(&actions_);
        error_ = posix_spawn_file_actions_adddup2(&actions_, output, STDOUT_FILENO);
    }
    ~OutputTo() { posix_spawn_file_actions_destroy(&actions_); }
    OutputTo(const OutputTo&) = delete;
    OutputTo& operator=(const OutputTo&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    int error() const { return error_; }

  private:
    posix_spawn_file_actions_t actions_;
    int error_;
};

// Waits for child, started from program, and gives its exit status.
int exitStatusOf(pid_t child, const std::string& program) {
    int status = 0;
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR) {
            throw SystemError(program + ": waiting for it failed: " + std::strerror(errno));
        }
    }
    if (!WIFEXITED(status)) {
        throw SystemError(program + " ended without an exit status" +
                          (WIFSIGNALED(status) ? ", by signal " + std::to_string(WTERMSIG(status))
                                               : std::string()));
    }
    return WEXITSTATUS(status);
}

}  // namespace

std::string programDirectory() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", &path[0], path.size());
        if (length < 0) {
            throw SystemError(std::string("cannot tell where the running program lies: "
                                          "/proc/self/exe: ") +
                              std::strerror(errno));
        }
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(2 * path.size());  // perhaps cut: read again into a larger buffer
    }
    if (path.empty() || path.front() != '/') {
        throw SystemError("the running program's path is not absolute: '" + path + "'");
    }
    return path.substr(0, path.rfind('/') + 1);
}

ProgramOutput runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty() || program.front() != '/') {
        throw SystemError(cannotStart(program, "not an absolute path"));
    }
    // Asked first for the reason: not every posix_spawn tells why the program did not start
    // (one that forks reports only the child's exit status 127).
    if (access(program.c_str(), X_OK) != 0) {
        throw SystemError(cannotStart(program, std::strerror(errno)));
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    int ends[2];
    if (pipe(ends) != 0) {
        throw SystemError(cannotStart(program, std::string("pipe: ") + std::strerror(errno)));
    }
    Descriptor readEnd(ends[0]), writeEnd(ends[1]);
    // Neither end leaks into the child but as its standard output.
    fcntl(readEnd.get(), F_SETFD, FD_CLOEXEC);
    fcntl(writeEnd.get(), F_SETFD, FD_CLOEXEC);
    const OutputTo toPipe(writeEnd.get());
    if (toPipe.error() != 0) {
        throw SystemError(cannotStart(program, std::strerror(toPipe.error())));
    }
    pid_t child = 0;
    const int error =
        posix_spawn(&child, program.c_str(), toPipe.actions(), nullptr, argv.data(), environ);
    if (error != 0) {
        throw SystemError(cannotStart(program, std::strerror(error)));
    }
    writeEnd.close();  // the output ends when the child closes its copy

    std::FILE* stream = fdopen(readEnd.get(), "r");
    if (stream == nullptr) {
        const int reason = errno;
        readEnd.close();  // a child that writes then ends instead of waiting on a full pipe
        exitStatusOf(child, program);
        throw SystemError(program + ": cannot read its output: " + std::strerror(reason));
    }
    readEnd.release();
    std::string output = readToEnd(stream);
    std::fclose(stream);
    return {exitStatusOf(child, program), std::move(output)};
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
