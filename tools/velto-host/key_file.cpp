// Reading key tables from files.
#include "key_file.h"

#include "arguments.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>

namespace velto_host {

namespace {

// The words of line up to its comment, split at blanks and tabs.
std::vector<std::string_view> wordsOf(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    const std::string_view blanks = " \t";
    std::size_t start = line.find_first_not_of(blanks);
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(blanks, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(blanks, end);
    }
    return words;
}

}  // namespace

KeyTable defaultKeyTable(int methodCount) {
    KeyTable table;
    for (int index = 0; index < methodCount; ++index) {
        table.entries.push_back({kDefaultKeyBase + index, index});
        table.lines.push_back(0);
    }
    table.entries.push_back({0, 0});
    return table;
}

KeyTable parseKeyTable(std::istream& in, const std::string& source) {
    KeyTable table;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();  // a file with CR LF line ends
        }
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty()) {
            continue;
        }
        const std::string where = source + ":" + std::to_string(number) + ": ";
        if (words.size() != 2) {
            throw UsageError(where + "expected 'KEY METHOD-INDEX', got '" + line + "'");
        }
        const ParsedNumber<int> key = parseInt(words[0]);
        const ParsedNumber<int> index = parseInt(words[1]);
        if (!key.value || !index.value) {
            const ParsedNumber<int>& bad = key.value ? index : key;
            throw wholeNumberError(where + (key.value ? "METHOD-INDEX" : "KEY"),
                                   key.value ? words[1] : words[0], bad.outOfRange);
        }
        if (*key.value == 0) {
            throw UsageError(where + "key 0 cannot be bound: it ends a key table");
        }
        table.entries.push_back({*key.value, *index.value});
        table.lines.push_back(number);
    }
    if (in.bad()) {
        throw UsageError(source + ": read error");
    }
    table.entries.push_back({0, 0});
    return table;
}

KeyTable readKeyFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw UsageError("cannot open key file '" + path + "'");
    }
    return parseKeyTable(in, path);
}

}  // namespace velto_host
