// Strict parsing of velto-host's arguments.
#include "arguments.h"

#include <charconv>
#include <limits>
#include <system_error>
#include <utility>

namespace velto_host {

namespace {

// The number in text when from_chars reads all of it.
template <typename T>
ParsedNumber<T> parseWhole(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    T value{};
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (result.ptr != end) {
        return {};
    }
    if (result.ec == std::errc::result_out_of_range) {
        return {std::nullopt, true};
    }
    return {result.ec == std::errc() ? std::optional<T>(value) : std::nullopt, false};
}

}  // namespace

ParsedNumber<int> parseInt(std::string_view text) {
    return parseWhole<int>(text);
}

ParsedNumber<double> parseDouble(std::string_view text) {
    return parseWhole<double>(text);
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
