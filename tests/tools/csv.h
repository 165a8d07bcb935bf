// Reading velto-host's CSV output: fields that hold a comma or a quote are quoted, and a
// quote inside doubled.
#ifndef VELTO_TESTS_TOOLS_CSV_H
#define VELTO_TESTS_TOOLS_CSV_H

#include "host_run.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace velto_test {

// The fields of one CSV line.
inline std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The CSV rows of a run (the header skipped).
inline std::vector<std::vector<std::string>> csvRows(const HostRun& run) {
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> lines = linesOf(run.out);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        rows.push_back(csvFields(lines[i]));
    }
    return rows;
}

// The position of the CSV column id in the header of a run; the header's size when missing.
inline std::size_t csvColumnOf(const HostRun& run, const std::string& id) {
    const std::vector<std::string> header = csvFields(linesOf(run.out).at(0));
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), id) - header.begin());
}

}  // namespace velto_test

#endif  // VELTO_TESTS_TOOLS_CSV_H
