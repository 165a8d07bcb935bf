// Replaces the C library's user database, user identifiers and uname in this program: the
// program's own definitions come before the library's in the link.
#include "fake_system_names.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The two identifiers differ and lead to different names, so code that asks for the real user
// instead of the effective one gets a visibly wrong name.
constexpr uid_t kEffectiveUser = 4321;
constexpr uid_t kRealUser = 1234;

void copyField(char* field, std::size_t size, const char* text) {
    std::strncpy(field, text, size - 1);
    // strncpy writes no NUL when the text fills the field, so the last byte is set here. Longer
    // text is cut to size - 1 characters.
    field[size - 1] = '\0';
}

}  // namespace

extern "C" {

uid_t geteuid() __THROW {
    return kEffectiveUser;
}

uid_t getuid() __THROW {
    return kRealUser;
}

int getpwuid_r(uid_t uid, passwd* entry, char* buffer, size_t size, passwd** found) {
    *found = nullptr;
    const char* name = uid == kEffectiveUser ? velto_test::kFakeUserName
                       : uid == kRealUser    ? velto_test::kFakeRealUserName
                                             : nullptr;
    if (name == nullptr) {
        // As in POSIX, an unknown user is no error: the result is 0 and *found stays null.
        return 0;  // no such user
    }
    const std::size_t length = std::strlen(name) + 1;
    if (length > size) {
        // The error number is the return value; errno is not set. The length includes the NUL, so
        // a buffer of exactly the name's length is too small.
        return ERANGE;
    }
    std::memcpy(buffer, name, length);
    std::memset(entry, 0, sizeof *entry);
    // The name lives in the caller's buffer, so the entry is valid only as long as that buffer.
    entry->pw_name = buffer;
    entry->pw_uid = uid;
    *found = entry;
    return 0;
}

int uname(utsname* system) __THROW {
    std::memset(system, 0, sizeof *system);
    copyField(system->sysname, sizeof system->sysname, "Linux");
    copyField(system->nodename, sizeof system->nodename, velto_test::kFakeComputerName);
    copyField(system->release, sizeof system->release, "0.0");
    copyField(system->version, sizeof system->version, "fake");
    copyField(system->machine, sizeof system->machine, "fake");
    return 0;
}

}  // extern "C"
