// Strict parsing of velto-host's arguments.
#include "arguments.h"

#include <charconv>
#include <system_error>
#include <utility>

namespace veltohost {

namespace {

// True when from_chars consumed all of text without error.
template <typename T>
bool parsesWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    if (text.empty() || !parsesWhole(text, value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseDouble(std::string_view text) {
    double value = 0.0;
    if (text.empty() || !parsesWhole(text, value)) {
        return std::nullopt;
    }
    return value;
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
    const std::optional<int> value = parseInt(text);
    if (!value) {
        throw UsageError(std::string(option) + " needs a whole number, not '" + text + "'");
    }
    return *value;
}

}  // namespace veltohost
