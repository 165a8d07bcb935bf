// JSON text for what velto-host and the figure data write: numbers that read back as the same
// doubles, strings, and points.
#ifndef VELTO_TOOLS_VELTO_HOST_JSON_TEXT_H
#define VELTO_TOOLS_VELTO_HOST_JSON_TEXT_H

#include <kyhost/geometry.h>

#include <string>

namespace velto_host {

// 17 significant digits, so that the text reads back as the same double; null for a value
// that is not finite, which JSON cannot hold.
std::string jsonNumber(double value);
// A quoted string: quotes, backslashes and control characters escaped, other bytes as they
// are. A null text is the empty string.
std::string jsonString(const char* text);
// [x, y, z].
std::string jsonPoint(const KyGePoint3d& p);
std::string jsonVector(const KyGeVector3d& v);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_JSON_TEXT_H
