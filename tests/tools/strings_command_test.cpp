// velto-host strings: the module search of host sessions in several locales, in the library's
// order, and bad input.
#include "host_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using velto_test::HostRun;
using velto_test::linesOf;
using velto_test::runHost;

namespace {

// The text after "library folder: " in the output.
std::string libraryFolderOf(const HostRun& run) {
    const std::string prefix = "library folder: ";
    for (const std::string& line : linesOf(run.out)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            return line.substr(prefix.size());
        }
    }
    return "";
}

TEST(VeltoHostStrings, ShowsEachModuleTriedInOrderAndTheOneLoaded) {
    const struct {
        const char* locale;
        const char* first;  // the locale line
        // Lines that follow in this order (others may lie between them, such as the
        // system folders a Windows search goes through), each with the library's folder
        // in front of a module name where it starts with '/'.
        std::vector<std::string> inOrder;
    } rows[] = {
        {"0x0409",
         "locale: 0x0409, language ENU",
         {"tried, in order:", "/VeltoENU.dll: loaded", "loaded: /VeltoENU.dll",
          "string 1: velto15 dimensioning and plotting helpers"}},
        {"0x0407",
         "locale: 0x0407, language DEU",
         {"/VeltoDEU.dll: loaded", "loaded: /VeltoDEU.dll"}},
        {"0x040c",
         "locale: 0x040c, language FRA",
         {"/VeltoFRA.dll: missing", "/VELTOENU.DLL: loaded", "loaded: /VELTOENU.DLL",
          "string 1: velto15 dimensioning and plotting helpers"}},
        {"0x0999",
         "locale: 0x0999, language none known",
         {"tried, in order:", "/VELTOENU.DLL: loaded"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.locale);
        const HostRun run = runHost({"strings", "--locale", row.locale});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = linesOf(run.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], row.first);
        const std::string folder = libraryFolderOf(run);
        ASSERT_FALSE(folder.empty()) << run.out;
        std::size_t at = 0;
        for (std::string expected : row.inOrder) {
            const std::size_t slash = expected.find('/');
            if (slash != std::string::npos) {
                expected.replace(slash, 1, (slash == 0 ? "  " : "") + folder);
            }
            while (at < lines.size() && lines[at] != expected) {
                ++at;
            }
            EXPECT_LT(at, lines.size()) << "no line '" << expected << "' in order in\n" << run.out;
        }
    }
}

TEST(VeltoHostStrings, BadLocaleIsAUsageError) {
    for (const char* locale : {"0x1x", "", "-1", "0x100000000"}) {
        SCOPED_TRACE(locale);
        const HostRun run = runHost({"strings", "--locale", locale});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--locale needs a locale identifier"), std::string::npos) << run.err;
    }
}

}  // namespace
