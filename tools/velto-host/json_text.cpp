// JSON text of numbers, strings and points.
#include "json_text.h"

#include <cmath>
#include <cstdio>

namespace velto_host {

namespace {

// Turns numbers, strings and points into JSON text, with points and vectors sharing one
// three-element form. A coordinate that is not finite becomes null in its own place, so the array
// keeps its length.
std::string triple(double x, double y, double z) {
    return "[" + jsonNumber(x) + ", " + jsonNumber(y) + ", " + jsonNumber(z) + "]";
}

}  // namespace

std::string jsonNumber(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    // The longest result, such as -2.2250738585072014e-308, takes 24 characters and the
    // terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string jsonString(const char* text) {
    std::string out = "\"";
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += *c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
            out += escaped;
        } else {
            out += *c;
        }
    }
    return out + "\"";
}

std::string jsonPoint(const KyGePoint3d& p) {
    return triple(p.x, p.y, p.z);
}

std::string jsonVector(const KyGeVector3d& v) {
    return triple(v.x, v.y, v.z);
}

}  // namespace velto_host
