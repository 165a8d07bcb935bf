// Strict parsing of velto-host's arguments.
#include "arguments.h"

#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

namespace velto_host {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool equalIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) {
            return false;
        }
    }
    return true;
}

// "inf", "infinity", "nan" or "nan(" letters, digits and '_' ")", in any letter case.
std::optional<double> specialValue(std::string_view text) {
    if (equalIgnoringCase(text, "inf") || equalIgnoringCase(text, "infinity")) {
        return std::numeric_limits<double>::infinity();
    }
    if (text.size() >= 3 && equalIgnoringCase(text.substr(0, 3), "nan")) {
        std::string_view rest = text.substr(3);
        if (rest.empty()) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (rest.size() < 2 || rest.front() != '(' || rest.back() != ')') {
            return std::nullopt;
        }
        for (char c : rest.substr(1, rest.size() - 2)) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
                return std::nullopt;
            }
        }
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::nullopt;
}

// The end of the digits that start at text[i].
std::size_t skipDigits(std::string_view text, std::size_t i, bool& nonZero) {
    for (; i < text.size() && isDigit(text[i]); ++i) {
        nonZero = nonZero || text[i] != '0';
    }
    return i;
}

// Whether text is digits with an optional point, at least one digit, and an optional exponent
// (e or E, an optional sign, digits); nonZero tells whether a digit before the exponent is not
// 0.
bool isDecimal(std::string_view text, bool& nonZero) {
    nonZero = false;
    std::size_t i = skipDigits(text, 0, nonZero);
    std::size_t digits = i;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = i + 1;
        i = skipDigits(text, fraction, nonZero);
        digits += i - fraction;
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        bool ignored = false;
        const std::size_t exponent = i;
        i = skipDigits(text, exponent, ignored);
        if (i == exponent) {
            return false;
        }
    }
    return i == text.size();
}

}  // namespace

ParsedNumber<int> parseInt(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (result.ptr != end) {
        return {};
    }
    if (result.ec == std::errc::result_out_of_range) {
        return {std::nullopt, true};
    }
    return {result.ec == std::errc() ? std::optional<int>(value) : std::nullopt, false};
}

// What std::from_chars reads as a double in its general format, read without it: not every
// standard library has it for floating point (libc++ before 20 does not). The text is checked
// here; strtod, which rounds correctly, converts it with its point swapped for the point of
// the C library's locale.
ParsedNumber<double> parseDouble(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view magnitude = negative ? text.substr(1) : text;
    if (const std::optional<double> special = specialValue(magnitude)) {
        return {negative ? -*special : *special, false};
    }
    bool nonZero = false;
    if (!isDecimal(magnitude, nonZero)) {
        return {};
    }
    std::string local(text);
    const char point = *std::localeconv()->decimal_point;
    for (char& c : local) {
        if (c == '.') {
            c = point;
        }
    }
    const double value = std::strtod(local.c_str(), nullptr);
    if (std::isinf(value) || (value == 0.0 && nonZero)) {
        return {std::nullopt, true};
    }
    return {value, false};
}

UsageError wholeNumberError(const std::string& subject, std::string_view text, bool outOfRange) {
    const std::string quoted = "'" + std::string(text) + "'";
    if (outOfRange) {
        return UsageError(subject + " " + quoted + " is out of range: a whole number from " +
                          std::to_string(std::numeric_limits<int>::min()) + " to " +
                          std::to_string(std::numeric_limits<int>::max()));
    }
    return UsageError(subject + " needs a whole number, not " + quoted);
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

ArgumentCursor::ArgumentCursor(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)) {}

bool ArgumentCursor::wantsHelp() const {
    for (const std::string& argument : arguments_) {
        if (argument == "--help" || argument == "-h") {
            return true;
        }
    }
    return false;
}

const std::string& ArgumentCursor::next() {
    if (done()) {
        throw UsageError("an argument is missing");
    }
    return arguments_[next_++];
}

const std::string& ArgumentCursor::valueOf(std::string_view option) {
    if (done()) {
        throw UsageError(std::string(option) + " needs a value");
    }
    return arguments_[next_++];
}

int ArgumentCursor::intValueOf(std::string_view option) {
    const std::string& text = valueOf(option);
    const ParsedNumber<int> parsed = parseInt(text);
    if (!parsed.value) {
        throw wholeNumberError(std::string(option), text, parsed.outOfRange);
    }
    return *parsed.value;
}

}  // namespace velto_host
