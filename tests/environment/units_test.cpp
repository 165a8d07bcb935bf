// KyDmUnits: the identifiers it hands to the system's string call, and its assignment.
#include "environment_fixture.h"

#include <velto15/environment.h>

#include <cstdint>
#include <cstring>
#include <vector>

using velto_test::EnvironmentTest;
using velto_test::writeTextCut;

namespace {

// A module that is no file: the fake calls below stand for the system.
char gFakeModule;
std::vector<int> gAskedIds;  // identifiers that reached loadString, in order

velto_detail::ModuleHandle fakeLoadModule(const char*) {
    return &gFakeModule;
}

void fakeFreeModule(velto_detail::ModuleHandle) {}

int recordingLoadString(velto_detail::ModuleHandle module, std::uint16_t id, char* buffer,
                        int capacity) {
    gAskedIds.push_back(id);
    // String 1 names the library, as in each of its modules.
    const char* text = id == 1 ? "velto15 fake module" : "s";
    if (module != &gFakeModule) {
        return 0;
    }
    return writeTextCut(buffer, capacity, text);
}

class UnitsTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        gAskedIds.clear();
        velto_detail::gSystemCalls.loadModule = fakeLoadModule;
        velto_detail::gSystemCalls.freeModule = fakeFreeModule;
        velto_detail::gSystemCalls.loadString = recordingLoadString;
        velto_detail::ensureResourceModule();  // asks for string 1 to know the module
        ASSERT_EQ(velto_detail::gResourceModule, &gFakeModule);
        gAskedIds.clear();
    }
};

TEST_F(UnitsTest, OnlyIdentifiersOfSixteenBitsReachTheSystem) {
    const struct {
        int id;
        bool asked;
    } rows[] = {{2, true}, {65535, true}, {65536, false}, {65536 + 102, false}, {-1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        gAskedIds.clear();
        char text[255] = "untouched";
        char* buffer = text;
        KyDmUnits units;
        EXPECT_EQ(units.LoadStringA(row.id, buffer), row.asked);
        if (row.asked) {
            ASSERT_EQ(gAskedIds.size(), 1u);
            EXPECT_EQ(gAskedIds[0], row.id);
            EXPECT_STREQ(text, "s");
        } else {
            EXPECT_TRUE(gAskedIds.empty());
            EXPECT_STREQ(text, "untouched");
        }
    }
}

// A host compiled against the layout may hold any value in the member; assignment copies it.
TEST_F(UnitsTest, AssignmentCopiesTheMemberAndGivesTheTarget) {
    static_assert(sizeof(KyDmUnits) == sizeof(std::int32_t), "one 32-bit member");
    KyDmUnits source;
    const std::int32_t value = 0x5a5a1234;
    std::memcpy(static_cast<void*>(&source), &value, sizeof value);
    KyDmUnits target;
    KyDmUnits& result = (target = source);
    EXPECT_EQ(&result, &target);
    std::int32_t copied = 0;
    std::memcpy(&copied, static_cast<const void*>(&target), sizeof copied);
    EXPECT_EQ(copied, value);
    char text[255] = "";
    char* buffer = text;
    EXPECT_TRUE(target.LoadStringA(2, buffer));
}

}  // namespace
