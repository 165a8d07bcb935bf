// The output formats on texts that need quoting or escaping.
#include <output_table.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using velto_host::Cell;
using velto_host::Format;

// Writes one row in each format and compares the whole text. The same cell holds quotes, a comma,
// a bar, a backslash and a control byte, so each format shows what it changes and what it leaves.
TEST(OutputTable, QuotesAndEscapesWhatEachFormatNeeds) {
    velto_host::Table table;
    // CSV and JSON print the first name of a column, Markdown the second.
    table.columns = {{"name", "Name"}, {"n", "N"}};
    table.rows.push_back({Cell::text("a \"b\", c|d\\e\x01"), Cell::number(-3)});
    const struct {
        Format format;
        const char* expected;
    } rows[] = {
        {Format::kCsv, "name,n\n\"a \"\"b\"\", c|d\\e\x01\",-3\n"},
        {Format::kJson, "[\n  {\"name\": \"a \\\"b\\\", c|d\\\\e\\u0001\", \"n\": -3}\n]\n"},
        {Format::kMarkdown, "| Name | N |\n|---|---|\n| a \"b\", c\\|d\\e\x01 | -3 |\n"},
    };
    for (const auto& row : rows) {
        std::ostringstream out;
        velto_host::writeTable(out, table, row.format);
        EXPECT_EQ(out.str(), row.expected) << static_cast<int>(row.format);
    }
}

}  // namespace
