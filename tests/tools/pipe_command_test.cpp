// The Windows command line of a started program: each argument comes back exactly as given,
// whatever blanks, quotes, backslashes and interpreter characters it holds.
#include <pipe_command.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

struct QuotingCase {
    const char* argument;
    const char* quoted;
};

const QuotingCase kQuotingCases[] = {
    {"0x0409", "0x0409"},
    {"", "\"\""},
    {"two words", "\"two words\""},
    {"tab\there", "\"tab\there\""},
    {"say \"hi\"", "\"say \\\"hi\\\"\""},
    {"C:\\folder\\file", "C:\\folder\\file"},  // backslashes before no quote stay as they are
    {"C:\\folder with blank\\",
     "\"C:\\folder with blank\\\\\""},         // doubled before the closing quote
    {"a\\\"b", "\"a\\\\\\\"b\""},              // a backslash and a quote: 3 backslashes
    {"& ^ %PATH% |<>", "\"& ^ %PATH% |<>\""},  // nothing that the command interpreter reads
    {"\xC3\xBC", "\xC3\xBC"},
};

TEST(WindowsCommandLine, QuotesTheProgramAndEachArgumentOnlyAsNeeded) {
    const std::string program = "C:\\velto & ^ %PATH% \xC3\xBC\\velto-host-session.exe";
    for (const QuotingCase& c : kQuotingCases) {
        EXPECT_EQ(velto_host::windowsCommandLine(program, {c.argument}),
                  "\"" + program + "\" " + c.quoted)
            << c.argument;
    }
    EXPECT_EQ(velto_host::windowsCommandLine(program, {}), "\"" + program + "\"");
}

#if defined(_WIN32)
std::wstring utf16(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           &wide[0], static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

TEST(WindowsCommandLine, TheSystemSplitsItIntoTheGivenArguments) {
    const std::string program = "C:\\velto & ^ %PATH% \xC3\xBC\\velto-host-session.exe";
    std::vector<std::string> arguments;
    for (const QuotingCase& c : kQuotingCases) {
        arguments.push_back(c.argument);
    }
    const std::wstring line = utf16(velto_host::windowsCommandLine(program, arguments));
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(count, static_cast<int>(arguments.size()) + 1);
    EXPECT_EQ(split[0], utf16(program));
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        EXPECT_EQ(split[i + 1], utf16(arguments[i])) << arguments[i];
    }
    LocalFree(split);
}
#endif

}  // namespace
