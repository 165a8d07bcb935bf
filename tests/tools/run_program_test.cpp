// Starting a program for its output: the arguments arrive exactly as given, with nothing in
// them run or expanded, and a program that cannot start is named with the system's reason.
#include <system.h>

#include <gtest/gtest.h>

#include "emulator.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(RunProgram, PassesEachArgumentAsGivenAndReturnsTheStatusAndOutput) {
    // The list mixes text that a POSIX shell or cmd would act on with an empty argument, a final
    // backslash that could escape a closing quote on a Windows command line, and one two-byte
    // UTF-8 character.
    const std::vector<std::string> arguments = {
        "0x0409", "$(echo run)", "`echo run`", "a \"quoted\" word",  "",        "trailing\\",
        "$HOME",  "& echo run",  "^ %PATH%",   "semi; colon | pipe", "\xC3\xBC"};
    const velto_test::Command echo =
        velto_test::programCommand(velto_host::programDirectory() + VELTO_ARGUMENT_ECHO, arguments);
    const velto_host::ProgramOutput run = velto_host::runProgram(echo.program, echo.arguments);
    std::string expected;
    for (const std::string& argument : arguments) {
        // The brackets make the empty argument show up as "[]" and expose blanks lost or added at
        // either end.
        expected += "[" + argument + "]\n";
    }
    EXPECT_EQ(run.output, expected);
    // The echo's status is its argument count, here 11, so a dropped or split argument changes it.
    EXPECT_EQ(run.status, static_cast<int>(arguments.size()));
}

TEST(RunProgram, AProgramThatCannotStartIsNamedWithTheReason) {
    const std::string missing = velto_host::programDirectory() + "no-such-program";
    try {
        velto_host::runProgram(missing, {"0x0409"});
        // Reached only when nothing was thrown; without it a successful start would pass
        // unnoticed.
        ADD_FAILURE() << "started " << missing;
    } catch (const velto_host::SystemError& error) {
        const std::string message = error.what();
        // With position 0, rfind can match only at the very start, so this is a prefix check.
        EXPECT_EQ(message.rfind("cannot start " + missing + ": ", 0), 0u) << message;
        // The reason's wording depends on the system, so only its presence is checked.
        EXPECT_GT(message.size(), ("cannot start " + missing + ": ").size()) << message;
    }
}

// Not even when the working folder holds a program of that name.
TEST(RunProgram, TakesNoBareProgramName) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The first test starts the echo program from this folder, so a search of the working folder
    // would find it.
    std::filesystem::current_path(velto_host::programDirectory());
    EXPECT_THROW(velto_host::runProgram(VELTO_ARGUMENT_ECHO, {}), velto_host::SystemError);
    EXPECT_THROW(velto_host::runProgram(std::string("./") + VELTO_ARGUMENT_ECHO, {}),
                 velto_host::SystemError);
    // The working folder belongs to the whole process. EXPECT_THROW does not leave the test when
    // it fails, so this restore is still reached.
    std::filesystem::current_path(before);
}

TEST(ProgramDirectory, IsTheAbsoluteFolderOfTheRunningProgram) {
    const std::string folder = velto_host::programDirectory();
    // Stops the test before the character checks below could read past a shorter string.
    ASSERT_GE(folder.size(), 2u);
#if defined(_WIN32)
    EXPECT_TRUE(folder[1] == ':' || folder.rfind("\\\\", 0) == 0) << folder;
    EXPECT_EQ(folder.back(), '\\');
#else
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.back(), '/');
#endif
}

}  // namespace
