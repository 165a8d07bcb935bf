// The path of a module beside the library: built in a buffer of kMaxModulePath characters,
// tried only when it fits whole, and replaced by the bare name only where the system looks
// for bare names in safe folders alone.
#include "environment_fixture.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using velto_test::EnvironmentTest;

namespace {

// A module that is no file: the fake calls below stand for the system.
char gFakeModule;
std::string gFolder;              // what libraryFolder gives
std::vector<std::string> gTried;  // names handed to loadModule, in order

bool fakeLibraryFolder(char* buffer, int capacity) {
    if (gFolder.size() + 1 > static_cast<std::size_t>(capacity)) {
        return false;
    }
    std::memcpy(buffer, gFolder.c_str(), gFolder.size() + 1);
    return true;
}

velto_detail::ModuleHandle recordingLoadModule(const char* name) {
    gTried.push_back(name);
    return &gFakeModule;
}

void fakeFreeModule(velto_detail::ModuleHandle) {}

// String 1 names the library, as in each of its modules.
int namingLoadString(velto_detail::ModuleHandle, std::uint16_t, char* buffer, int capacity) {
    return velto_test::writeTextCut(buffer, capacity, "velto15 fake module");
}

class ModulePathTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        gTried.clear();
        velto_detail::gSystemCalls.libraryFolder = fakeLibraryFolder;
        velto_detail::gSystemCalls.loadModule = recordingLoadModule;
        velto_detail::gSystemCalls.freeModule = fakeFreeModule;
        velto_detail::gSystemCalls.loadString = namingLoadString;
    }
};

// An absolute folder of the given length, ending in a separator.
std::string folderOfLength(std::size_t length) {
    return "/" + std::string(length - 2, 'd') + "/";
}

TEST_F(ModulePathTest, LongestPathThatFitsIsTriedAndALongerOneIsNot) {
    const std::string name = "VeltoENU.dll";
    constexpr std::size_t kBuffer = velto_detail::kMaxModulePath;
    const struct {
        const char* name;
        std::size_t pathWithNul;  // folder, name and NUL
        bool tried;
    } rows[] = {
        {"one byte short of the buffer", kBuffer - 1, true},
        {"exactly the buffer", kBuffer, true},
        {"one byte more", kBuffer + 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gTried.clear();
        gFolder = folderOfLength(row.pathWithNul - 1 - name.size());
        const velto_detail::ModuleHandle module =
            velto_detail::loadModuleBesideLibrary(name.c_str());
        if (row.tried) {
            ASSERT_EQ(gTried.size(), 1u);
            EXPECT_EQ(gTried[0], gFolder + name);
            EXPECT_EQ(gTried[0].size() + 1, row.pathWithNul);
            EXPECT_EQ(module, &gFakeModule);
        } else if (velto_detail::kHasSafeModuleFolders) {
            // Windows looks for a bare name in the program's folder and System32 only.
            ASSERT_EQ(gTried.size(), 1u);
            EXPECT_EQ(gTried[0], name);
            EXPECT_EQ(module, &gFakeModule);
        } else {
            EXPECT_TRUE(gTried.empty()) << "tried " << gTried[0].size() << " characters";
            EXPECT_EQ(module, nullptr);
        }
    }
}

TEST_F(ModulePathTest, UnknownFolderLoadsNothingByBareNameOnPosix) {
    gFolder.clear();
    velto_detail::gSystemCalls.libraryFolder = [](char*, int) { return false; };
    const velto_detail::ModuleHandle module = velto_detail::loadModuleBesideLibrary("VeltoENU.dll");
    if (velto_detail::kHasSafeModuleFolders) {
        EXPECT_EQ(gTried, std::vector<std::string>{"VeltoENU.dll"});
        EXPECT_EQ(module, &gFakeModule);
    } else {
        EXPECT_TRUE(gTried.empty());
        EXPECT_EQ(module, nullptr);
    }
}

}  // namespace
