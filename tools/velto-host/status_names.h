// Names of the host's status codes, as velto-host prints them.
#ifndef VELTO_HOST_STATUS_NAMES_H
#define VELTO_HOST_STATUS_NAMES_H

#include <kyhost/status.h>

#include <string>

namespace veltohost {

// "eSuccess", "eNotAvailable", ...; "status N" for a value the host does not name.
std::string statusName(Torv::ErrorStatus status);

}  // namespace veltohost

#endif  // VELTO_HOST_STATUS_NAMES_H
