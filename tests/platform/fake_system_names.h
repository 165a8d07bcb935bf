// The names that the fake system of platform_names_tests gives: the program replaces the
// system's own name calls, so the tests never see this machine's names.
#ifndef VELTO_TESTS_PLATFORM_FAKE_SYSTEM_NAMES_H
#define VELTO_TESTS_PLATFORM_FAKE_SYSTEM_NAMES_H

namespace velto_test {

// The user the process runs as (on POSIX systems its effective user).
constexpr const char kFakeUserName[] = "velto-effective";
// On POSIX systems, the real user, which differs from the effective one here; on Windows no
// call gives it.
constexpr const char kFakeRealUserName[] = "velto-real";
constexpr const char kFakeComputerName[] = "VELTO-NODE";

}  // namespace velto_test

#endif  // VELTO_TESTS_PLATFORM_FAKE_SYSTEM_NAMES_H
