// velto-host's system services on Windows, through the system's UTF-16 calls.
#include "system.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <utility>

#include "pipe_command.h"

namespace velto_host {

namespace {

// The longest path the system's UTF-16 calls take, in characters.
constexpr DWORD kLongestPath = 32768;

std::wstring utf16(const std::string& text) {
    if (text.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, &wide[0], length);
    return wide;
}

std::string utf8(const std::wstring& wide) {
    if (wide.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, &text[0], length, nullptr, nullptr);
    return text;
}

// The system's text for error, without its line end, and its number.
std::string reason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text != nullptr ? text : L"", length);
    LocalFree(text);
    message.erase(message.find_last_not_of(L" \r\n.") + 1);
    return (message.empty() ? std::string("error") : utf8(message)) + " (error " +
           std::to_string(error) + ")";
}

// A drive path (C:\...) or a UNC path (\\server\...).
bool isAbsolute(const std::wstring& path) {
    const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    return (path.size() >= 3 && path[1] == L':' && separator(path[2])) ||
           (path.size() >= 2 && separator(path[0]) && separator(path[1]));
}

// A handle, closed on every path unless released.
class Handle {
  public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    HANDLE* out() { return &handle_; }
    HANDLE release() { return std::exchange(handle_, nullptr); }
    void close() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
        handle_ = nullptr;
    }

  private:
    HANDLE handle_;
};

// A copy of one of this process's standard handles that a child inherits; null when the
// process has none.
HANDLE inheritableStandardHandle(DWORD which) {
    HANDLE copy = nullptr;
    const HANDLE handle = GetStdHandle(which);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
        const HANDLE self = GetCurrentProcess();
        DuplicateHandle(self, handle, self, &copy, 0, TRUE, DUPLICATE_SAME_ACCESS);
    }
    return copy;
}

// The system starts no program from a path of MAX_PATH characters or more: path in the short
// names of its folders, when they are short enough.
std::wstring shortPath(const std::wstring& path, const std::string& program) {
    std::wstring shorter(MAX_PATH, L'\0');
    const DWORD length =
        GetShortPathNameW(path.c_str(), &shorter[0], static_cast<DWORD>(shorter.size()));
    if (length == 0) {
        throw SystemError(cannotStart(program, reason(GetLastError())));
    }
    if (length >= shorter.size()) {
        throw SystemError(cannotStart(program,
                                      "its path, even in short names, is longer than "
                                      "the system starts programs from"));
    }
    shorter.resize(length);
    return shorter;
}

}  // namespace

std::string programDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) {
            throw SystemError("cannot tell where the running program lies: " +
                              reason(GetLastError()));
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= kLongestPath) {
            throw SystemError(
                "cannot tell where the running program lies: its path is longer "
                "than the system allows");
        }
        path.resize(2 * path.size());  // cut at the buffer: read again into a larger one
    }
    if (!isAbsolute(path)) {
        throw SystemError("the running program's path is not absolute: '" + utf8(path) + "'");
    }
    return utf8(path.substr(0, path.find_last_of(L"\\/") + 1));
}

ProgramOutput runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::wstring application = utf16(program);
    if (!isAbsolute(application) || program.find('"') != std::string::npos) {
        throw SystemError(cannotStart(program, "not an absolute Windows path"));
    }
    if (application.size() >= MAX_PATH) {
        application = shortPath(application, program);
    }
    std::wstring commandLine = utf16(windowsCommandLine(program, arguments));

    SECURITY_ATTRIBUTES inherited = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle readEnd, writeEnd;
    if (!CreatePipe(readEnd.out(), writeEnd.out(), &inherited, 0) ||
        !SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0)) {
        throw SystemError(cannotStart(program, "pipe: " + reason(GetLastError())));
    }
    Handle input(inheritableStandardHandle(STD_INPUT_HANDLE));
    Handle errors(inheritableStandardHandle(STD_ERROR_HANDLE));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = writeEnd.get();
    startup.hStdError = errors.get();
    PROCESS_INFORMATION started = {};
    // The application is named, so the system neither searches for it nor reads it from the
    // command line.
    if (!CreateProcessW(application.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &started)) {
        throw SystemError(cannotStart(program, reason(GetLastError())));
    }
    const Handle process(started.hProcess);
    CloseHandle(started.hThread);
    writeEnd.close();  // the output ends when the child closes its copy
    input.close();
    errors.close();

    // Text mode: the session's line ends arrive as '\n', as they would on POSIX.
    const int fd =
        _open_osfhandle(reinterpret_cast<std::intptr_t>(readEnd.get()), _O_RDONLY | _O_TEXT);
    if (fd >= 0) {
        readEnd.release();  // the descriptor owns it now
    }
    std::FILE* stream = fd >= 0 ? _fdopen(fd, "r") : nullptr;
    if (stream == nullptr) {
        // Closed first, so that a child that writes ends instead of waiting on a full pipe.
        if (fd >= 0) {
            _close(fd);
        } else {
            readEnd.close();
        }
        WaitForSingleObject(process.get(), INFINITE);
        throw SystemError(program + ": cannot read its output");
    }
    std::string output = readToEnd(stream);
    std::fclose(stream);

    DWORD status = 0;
    if (WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.get(), &status)) {
        throw SystemError(program + ": waiting for it failed: " + reason(GetLastError()));
    }
    return {static_cast<int>(status), std::move(output)};
}

PluginHandle loadPlugin(const std::string& path) {
    return LoadLibraryW(utf16(path).c_str());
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
