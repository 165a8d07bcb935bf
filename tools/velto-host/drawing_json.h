// The stand-in drawing as JSON: every block record with its entities, the user coordinate
// system, and which entities the host appended itself. The schema is in docs/drawing-json.md.
#ifndef VELTO_TOOLS_VELTO_HOST_DRAWING_JSON_H
#define VELTO_TOOLS_VELTO_HOST_DRAWING_JSON_H

#include <kyhost.h>

#include <ostream>
#include <vector>

namespace velto_host {

// Writes drawing to out. The entities whose identifiers are in hostMade are marked as the
// host's, every other one as the library's. Every object must be closed: each is opened for
// read while it is written. Numbers are written with 17 significant digits, so that they read
// back as the same doubles; a number that is not finite is written as null.
void writeDrawingJson(std::ostream& out, KyDbDatabase& drawing,
                      const std::vector<KyDbObjectId>& hostMade);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_DRAWING_JSON_H
