// The host state that every subsystem reads at each call: the current database, the
// globals object and the locale, all through the services object s_pServices.
#ifndef VELTO_SUPPORT_HOST_CONTEXT_H
#define VELTO_SUPPORT_HOST_CONTEXT_H

#include <kyhost/object_id.h>
#include <kyhost/services.h>
#include <kyhost/types.h>

namespace velto_detail {

// The identifier that "no identifier" is compared against; constant-initialized, so it is
// valid before any static constructor runs.
inline constexpr KyDbObjectId kNullObjectId{};

// The services object's current database; null without one (or without services object).
inline KyDbDatabase* currentDatabase() {
    return s_pServices != nullptr ? s_pServices->currentDatabase : nullptr;
}

// The services object's globals object; null without one (or without services object).
inline KyDbGlobals* servicesGlobals() {
    return s_pServices != nullptr ? s_pServices->globals : nullptr;
}

// The globals object: the services object's, else the host's default one; may be null.
inline KyDbGlobals* hostGlobals() {
    KyDbGlobals* const globals = servicesGlobals();
    return globals != nullptr ? globals : getDefaultGlobals();
}

// Writes the host's user interface locale into locale; false, with locale unchanged, when
// there is no services object.
inline bool hostLocale(LCID& locale) {
    if (s_pServices == nullptr) {
        return false;
    }
    locale = s_pServices->localeId();
    return true;
}

}  // namespace velto_detail

#endif  // VELTO_SUPPORT_HOST_CONTEXT_H
