// Reading velto-host's command line: the usage error, strict number and flag parsing, and a
// cursor over one subcommand's arguments.
#ifndef VELTO_TOOLS_VELTO_HOST_ARGUMENTS_H
#define VELTO_TOOLS_VELTO_HOST_ARGUMENTS_H

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velto_host {

// Bad input: an unknown option or name, a value that does not parse, an unreadable or
// malformed file. The message is one line without the program's name; the caller adds it
// and exits with status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A number read from text: its value when the whole text is a number that T holds;
// otherwise no value, and outOfRange tells a number beyond T's range from other text.
template <typename T>
struct ParsedNumber {
    std::optional<T> value;
    bool outOfRange = false;
};

// Decimal whole number in the range of int, with an optional leading '-'.
ParsedNumber<int> parseInt(std::string_view text);
// Decimal or scientific notation, "inf" and "nan" included, read the same in every locale.
// Out of range: beyond the largest double, or too small to be told from zero.
ParsedNumber<double> parseDouble(std::string_view text);

// The usage error for text that parseInt gave no value: "SUBJECT needs a whole number, not
// 'TEXT'", or for a number beyond int "SUBJECT 'TEXT' is out of range: a whole number from
// -2147483648 to 2147483647".
UsageError wholeNumberError(const std::string& subject, std::string_view text, bool outOfRange);
// "true" or "1", "false" or "0". nullopt otherwise.
std::optional<bool> parseBool(std::string_view text);

// The arguments of one subcommand, read front to back.
class ArgumentCursor {
  public:
    explicit ArgumentCursor(std::vector<std::string> arguments);

    bool done() const { return next_ == arguments_.size(); }
    // True when --help or -h is among the arguments.
    bool wantsHelp() const;
    // The next argument; throws UsageError when there is none.
    const std::string& next();
    // The argument that follows option; throws UsageError naming option when there is none.
    const std::string& valueOf(std::string_view option);
    // The value of option as a whole number; throws UsageError when missing or malformed.
    int intValueOf(std::string_view option);

  private:
    std::vector<std::string> arguments_;
    std::size_t next_ = 0;
};

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_ARGUMENTS_H
