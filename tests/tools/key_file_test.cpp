// Reading key tables: comments, blanks, tabs and line ends, and the ending entry.
#include <key_file.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Feeds small key tables to parseKeyTable through string streams and checks their entries and line
// numbers, then checks defaultKeyTable by index. Each table holds one entry more than its pairs,
// so three pairs give four.
TEST(KeyFile, ReadsPairsAroundCommentsAndBlankLines) {
    std::istringstream in("# dialog keys\r\n\n  12\t3\r\n-4 92 # last entry\n\t\n2147483647 -7\n");
    const velto_host::KeyTable table = velto_host::parseKeyTable(in, "keys");
    ASSERT_EQ(table.entries.size(), 4u);
    const int expected[][2] = {{12, 3}, {-4, 92}, {2147483647, -7}, {0, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(table.entries[i].key, expected[i][0]) << i;
        EXPECT_EQ(table.entries[i].methodIndex, expected[i][1]) << i;
    }
    // Lines count from 1 and include comments and blanks; the ending entry adds no line number.
    EXPECT_EQ(table.lines, (std::vector<int>{3, 4, 6}));
}

TEST(KeyFile, LastLineWithoutLineEndCounts) {
    std::istringstream in("1 2\n3 4");
    EXPECT_EQ(velto_host::parseKeyTable(in, "keys").entries.size(), 3u);
}

TEST(KeyFile, DefaultTableBindsEachIndexToItsOwnKey) {
    const velto_host::KeyTable table = velto_host::defaultKeyTable(6);
    ASSERT_EQ(table.entries.size(), 7u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(table.entries[i].key, velto_host::kDefaultKeyBase + i);
        EXPECT_EQ(table.entries[i].methodIndex, i);
    }
    EXPECT_EQ(table.entries[6].key, 0);
}

}  // namespace
