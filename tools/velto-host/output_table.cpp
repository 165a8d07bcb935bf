// Printing velto-host's tables as text, CSV, JSON and markdown.
#include "output_table.h"

#include "arguments.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <utility>

namespace velto_host {

// Prints a Table in one of four text forms. parseFormat turns an exact, case-sensitive name into a
// Format, and writeTable passes the table to the writer for that format. A cell carries its kind
// beside the text made when it was built; the text and markdown writers print that text whatever
// the kind, while the CSV and JSON writers also go by the kind. The text and JSON writers pair
// cells with columns by position, so rows must match the columns in length.
Format parseFormat(std::string_view name) {
    if (name == "text") {
        return Format::kText;
    }
    if (name == "csv") {
        return Format::kCsv;
    }
    if (name == "json") {
        return Format::kJson;
    }
    if (name == "markdown") {
        return Format::kMarkdown;
    }
    throw UsageError("unknown format '" + std::string(name) +
                     "' (use text, csv, json or markdown)");
}

Cell::Cell(Kind kind, std::string shown) : kind_(kind), shown_(std::move(shown)) {}

Cell Cell::text(std::string value) {
    return Cell(Kind::kText, std::move(value));
}

Cell Cell::number(long long value) {
    return Cell(Kind::kNumber, std::to_string(value));
}

Cell Cell::boolean(bool value) {
    return Cell(Kind::kBoolean, value ? "true" : "false");
}

Cell Cell::missing() {
    return Cell(Kind::kMissing, "-");
}

namespace {

// Works in two passes: the first finds the longest text of each column, title included, and the
// second pads to it. Lengths are counted in chars.
void writeText(std::ostream& out, const Table& table) {
    std::vector<std::size_t> widths;
    for (const Column& column : table.columns) {
        widths.push_back(column.title.size());
    }
    for (const auto& row : table.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // widths has one entry per column, so a row must not hold more cells than there are
            // columns.
            widths[i] = std::max(widths[i], row[i].shown().size());
        }
    }
    // Columns two blanks apart; the last one is not padded.
    auto writeLine = [&](auto textOf) {
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const std::string& text = textOf(i);
            out << text;
            if (i + 1 < widths.size()) {
                // The width is at least the text's own size, so the unsigned subtraction cannot
                // wrap. Width 5 and the text "Key" give 5 - 3 + 2 = 4 blanks.
                out << std::string(widths[i] - text.size() + 2, ' ');
            }
        }
        out << '\n';
    };
    // The stated reference return type matters: without it the lambda would return a copy of the
    // title.
    writeLine([&](std::size_t i) -> const std::string& { return table.columns[i].title; });
    for (const auto& row : table.rows) {
        writeLine([&](std::size_t i) -> const std::string& { return row[i].shown(); });
    }
}

// Quotes a field only when it holds a comma, a double quote or a line break character, and doubles
// the quotes inside: a,"b" becomes "a,""b""".
void writeCsvField(std::ostream& out, const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out << field;
        return;
    }
    out << '"';
    for (char c : field) {
        out << c;
        if (c == '"') {
            out << '"';
        }
    }
    out << '"';
}

void writeCsv(std::ostream& out, const Table& table) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        out << (i > 0 ? "," : "");
        writeCsvField(out, table.columns[i].id);
    }
    out << '\n';
    for (const auto& row : table.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            out << (i > 0 ? "," : "");
            // The comma is already out, so skipping the value leaves an empty field and later
            // fields keep their positions. An empty text looks the same here.
            if (row[i].kind() != Cell::Kind::kMissing) {
                writeCsvField(out, row[i].shown());
            }
        }
        out << '\n';
    }
}

void writeJsonString(std::ostream& out, const std::string& text) {
    out << '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out << "\\\"";
                break;
            case '\\':
                out << "\\\\";
                break;
            case '\n':
                out << "\\n";
                break;
            case '\t':
                out << "\\t";
                break;
            default:
                // Where char is signed, the byte 0xC3 would compare as -61 without the cast and be
                // escaped instead of copied.
                if (static_cast<unsigned char>(c) < 0x20) {
                    // Backslash, u, four digits and the terminator take 7 of the 8 bytes.
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out << escaped;
                } else {
                    out << c;
                }
        }
    }
    out << '"';
}

void writeJson(std::ostream& out, const Table& table) {
    out << '[';
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        out << (r > 0 ? ",\n  {" : "\n  {");
        const auto& row = table.rows[r];
        for (std::size_t i = 0; i < row.size(); ++i) {
            out << (i > 0 ? ", " : "");
            writeJsonString(out, table.columns[i].id);
            out << ": ";
            // Numbers and booleans are already valid JSON as shown, so they go out bare; a text
            // cell holding 5 is quoted and stays a string.
            switch (row[i].kind()) {
                case Cell::Kind::kText:
                    writeJsonString(out, row[i].shown());
                    break;
                case Cell::Kind::kNumber:
                case Cell::Kind::kBoolean:
                    out << row[i].shown();
                    break;
                case Cell::Kind::kMissing:
                    out << "null";
                    break;
            }
        }
        out << '}';
    }
    out << (table.rows.empty() ? "]\n" : "\n]\n");
}

// Closes the cell with a bar; the caller writes the bar that opens the line. A bar in the text is
// escaped, or it would end the cell early: a|b becomes a\|b.
void writeMarkdownCell(std::ostream& out, const std::string& text) {
    out << ' ';
    for (char c : text) {
        if (c == '|') {
            out << '\\';
        }
        out << c;
    }
    out << " |";
}

void writeMarkdown(std::ostream& out, const Table& table) {
    out << '|';
    for (const Column& column : table.columns) {
        writeMarkdownCell(out, column.title);
    }
    // Ends the header line and opens the separator row that a markdown table needs below it; two
    // columns give |---|---|.
    out << "\n|";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        out << "---|";
    }
    out << '\n';
    for (const auto& row : table.rows) {
        out << '|';
        for (const Cell& cell : row) {
            writeMarkdownCell(out, cell.shown());
        }
        out << '\n';
    }
}

}  // namespace

// There is no default case, so a Format added without a case here would print nothing.
void writeTable(std::ostream& out, const Table& table, Format format) {
    switch (format) {
        case Format::kText:
            writeText(out, table);
            break;
        case Format::kCsv:
            writeCsv(out, table);
            break;
        case Format::kJson:
            writeJson(out, table);
            break;
        case Format::kMarkdown:
            writeMarkdown(out, table);
            break;
    }
}

}  // namespace velto_host
