// Names of the host's status codes, as velto-host prints them.
#ifndef VELTO_TOOLS_VELTO_HOST_STATUS_NAMES_H
#define VELTO_TOOLS_VELTO_HOST_STATUS_NAMES_H

#include <kyhost/status.h>

#include <string>

namespace velto_host {

// "eSuccess", "eNotAvailable", ...; "status N" for a value the host does not name.
std::string statusName(Torv::ErrorStatus status);

}  // namespace velto_host

#endif  // VELTO_TOOLS_VELTO_HOST_STATUS_NAMES_H
