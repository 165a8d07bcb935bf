// The tables that velto-host prints, and their four output formats.
#ifndef VELTO_TOOLS_VELTO_HOST_OUTPUT_TABLE_H
#define VELTO_TOOLS_VELTO_HOST_OUTPUT_TABLE_H

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velto_host {

enum class Format { kText, kCsv, kJson, kMarkdown };

// The format named text, csv, json or markdown; throws UsageError for any other name.
Format parseFormat(std::string_view name);

// One value of a table. A missing value (an answer that was not given) prints as "-" in
// text and markdown, as an empty field in CSV and as null in JSON.
class Cell {
  public:
    static Cell text(std::string value);
    static Cell number(long long value);
    static Cell boolean(bool value);
    static Cell missing();

    enum class Kind { kText, kNumber, kBoolean, kMissing };
    Kind kind() const { return kind_; }
    // The value as printed in text and markdown.
    const std::string& shown() const { return shown_; }

  private:
    Cell(Kind kind, std::string shown);

    Kind kind_;
    std::string shown_;
};

struct Column {
    std::string id;     // CSV header and JSON member name
    std::string title;  // text and markdown header
};

struct Table {
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;  // each row has one cell per column
};

// Text: aligned columns under their titles. CSV: a header of ids, then one line per row.
// JSON: an array with one object per row. Markdown: a table with a header row.
void writeTable(std::ostream& out, const Table& table, Format format);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_OUTPUT_TABLE_H
