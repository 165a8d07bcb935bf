// The host's services object (current drawing, globals, locale) and its globals object.
#ifndef KYHOST_SERVICES_H
#define KYHOST_SERVICES_H

#include <kyhost/export.h>
#include <kyhost/types.h>

class KyDbDatabase;
class KyDmComponent;  // velto15's component reference

// The host's per-process globals.
struct KyDbGlobals {
    // The component of the last dimension a command made; velto15 owns it. Null when none
    // is recorded.
    KyDmComponent* lastDimComponent = nullptr;
};

// The host's services object. Its members are read at each use; a host (or a test) assigns
// them freely.
class KYHOST_API KyHostServices {
  public:
    constexpr KyHostServices() = default;

    // The drawing that commands work on; null when no drawing is open.
    KyDbDatabase* currentDatabase = nullptr;
    // The globals object; null means the one of getDefaultGlobals().
    KyDbGlobals* globals = nullptr;

    // The host's user interface locale, 0x0409 until setLocaleId changes it.
    LCID localeId() const { return localeId_; }
    void setLocaleId(LCID id) { localeId_ = id; }

  private:
    LCID localeId_ = 0x0409;
};

// Points at the host's services object from the start of the process.
extern KYHOST_API KyHostServices* s_pServices;

// The globals object to use when s_pServices->globals is null; null when the host has none.
KYHOST_API KyDbGlobals* getDefaultGlobals();

#endif  // KYHOST_SERVICES_H
