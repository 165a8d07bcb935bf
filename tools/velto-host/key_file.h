// Reading a dialog's key table from a file: one "KEY METHOD-INDEX" pair a line.
#ifndef VELTO_TOOLS_VELTO_HOST_KEY_FILE_H
#define VELTO_TOOLS_VELTO_HOST_KEY_FILE_H

#include <velto15/rules.h>

#include <istream>
#include <string>
#include <vector>

namespace velto_host {

// A key table as the library takes it: the pairs in file order, then the ending {0, 0}.
struct KeyTable {
    std::vector<RuleKeyMappingStruct> entries;
    std::vector<int> lines;  // the file line of each pair, 0 when not from a file
};

// The key of method index i in the default key tables: kDefaultKeyBase + i.
constexpr int kDefaultKeyBase = 1000;

// Every method index 0 to methodCount - 1 bound to its own key, kDefaultKeyBase + index.
KeyTable defaultKeyTable(int methodCount);

// Reads pairs of whole numbers, KEY and METHOD-INDEX, one pair a line, separated by blanks
// or tabs. A '#' starts a comment that runs to the end of its line; blank lines are
// skipped. A method index is taken as written: the rule set decides whether it exists.
// Throws UsageError naming source and the line number for a line that is not two whole
// numbers in the range of int, or that binds key 0 (which ends a key table); the message
// shows the line's unprintable bytes escaped as \xNN.
KeyTable parseKeyTable(std::istream& in, const std::string& source);
// parseKeyTable of the file at path; throws UsageError when it cannot be opened or read, or
// is larger than 1 MiB.
KeyTable readKeyFile(const std::string& path);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_KEY_FILE_H
