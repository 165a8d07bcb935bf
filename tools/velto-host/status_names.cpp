// Names of the host's status codes.
#include "status_names.h"

namespace velto_host {

// Turns a host status code into the text shown in messages and table cells. Each listed code
// returns its own enumerator name; any other value leaves the switch and is shown by number, so an
// unlisted 999 becomes "status 999" and no value is left without a text.
std::string statusName(Torv::ErrorStatus status) {
    // The names are written out by hand because C++ keeps no enumerator names at run time. A new
    // code needs a case here to print by name.
    switch (status) {
        case Torv::eSuccess:
            return "eSuccess";
        case Torv::eNotAvailable:
            return "eNotAvailable";
        case Torv::eNotApplicable:
            return "eNotApplicable";
        case Torv::eInvalidInput:
            return "eInvalidInput";
        case Torv::eNoDatabase:
            return "eNoDatabase";
        case Torv::eNullPointer:
            return "eNullPointer";
        case Torv::eNullId:
            return "eNullId";
        case Torv::eWasOpenForWrite:
            return "eWasOpenForWrite";
        case Torv::eWasOpenForRead:
            return "eWasOpenForRead";
        case Torv::eNotOpenForWrite:
            return "eNotOpenForWrite";
        case Torv::eNotOpenForRead:
            return "eNotOpenForRead";
        case Torv::eWasErased:
            return "eWasErased";
        case Torv::eObjectErased:
            return "eObjectErased";
        case Torv::eAlreadyInDb:
            return "eAlreadyInDb";
        case Torv::eOutOfMemory:
            return "eOutOfMemory";
        case Torv::eKeyNotFound:
            return "eKeyNotFound";
        case Torv::eMissingDatabase:
            return "eMissingDatabase";
        case Torv::eNotThatKindOfClass:
            return "eNotThatKindOfClass";
        case Torv::eWasNotOpen:
            return "eWasNotOpen";
        default:  // a value added to the host after this list
            break;
    }
    // Reached only through default, since every other case returns.
    return "status " + std::to_string(static_cast<int>(status));
}

}  // namespace velto_host
