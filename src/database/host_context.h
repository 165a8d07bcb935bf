// The host state that the database helpers read at each call.
#ifndef VELTO_SRC_DATABASE_HOST_CONTEXT_H
#define VELTO_SRC_DATABASE_HOST_CONTEXT_H

#include <kyhost/object_id.h>
#include <kyhost/services.h>

namespace dbcontext {

// The identifier that "no identifier" is compared against; constant-initialized, so it is
// valid before any static constructor runs.
inline constexpr KyDbObjectId kNullObjectId{};

// The services object's current database; null without one (or without services object).
inline KyDbDatabase* currentDatabase() {
    return s_pServices != nullptr ? s_pServices->currentDatabase : nullptr;
}

// The globals object: the services object's, else the host's default one; may be null.
inline KyDbGlobals* hostGlobals() {
    if (s_pServices != nullptr && s_pServices->globals != nullptr) {
        return s_pServices->globals;
    }
    return getDefaultGlobals();
}

}  // namespace dbcontext

#endif  // VELTO_SRC_DATABASE_HOST_CONTEXT_H
