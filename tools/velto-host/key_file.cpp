// Reading key tables from files.
#include "key_file.h"

#include "arguments.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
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

// The largest key file read: larger ones (or endless ones, such as /dev/zero) are refused.
constexpr std::size_t kMaxKeyFileBytes = 1 << 20;
// How much of a line an error message shows.
constexpr std::size_t kShownBytes = 80;

// text as a message shows it: the first kShownBytes bytes, each control byte, DEL, byte
// beyond ASCII and backslash as \xNN, so that no byte of the file reaches the terminal as
// a control sequence; "..." when text is longer.
std::string printable(std::string_view text) {
    std::string shown;
    for (const char c : text.substr(0, kShownBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return text.size() > kShownBytes ? shown + "..." : shown;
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
            throw UsageError(where + "expected 'KEY METHOD-INDEX', got '" + printable(line) + "'");
        }
        const ParsedNumber<int> key = parseInt(words[0]);
        const ParsedNumber<int> index = parseInt(words[1]);
        if (!key.value || !index.value) {
            const ParsedNumber<int>& bad = key.value ? index : key;
            throw wholeNumberError(where + (key.value ? "METHOD-INDEX" : "KEY"),
                                   printable(key.value ? words[1] : words[0]), bad.outOfRange);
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
    std::string contents(kMaxKeyFileBytes + 1, '\0');
    in.read(&contents[0], static_cast<std::streamsize>(contents.size()));
    if (in.bad()) {
        throw UsageError(path + ": read error");
    }
    if (static_cast<std::size_t>(in.gcount()) > kMaxKeyFileBytes) {
        throw UsageError("key file '" + path + "' is larger than 1 MiB");
    }
    contents.resize(static_cast<std::size_t>(in.gcount()));
    std::istringstream text(contents);
    return parseKeyTable(text, path);
}

}  // namespace velto_host
