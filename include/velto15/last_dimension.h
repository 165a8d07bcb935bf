// The last dimension that a command made, kept in the host's globals object.
#ifndef VELTO15_LAST_DIMENSION_H
#define VELTO15_LAST_DIMENSION_H

#include <kyhost/object_id.h>
#include <kyhost/status.h>
#include <velto15/export.h>

class KyDbDimension;
class KyDmComponent;

// The record is one KyDmComponent in lastDimComponent of the globals object
// (s_pServices->globals, or getDefaultGlobals() when that or s_pServices itself is null). The
// library owns it and deletes it when a new record replaces it (setLastDim(nullptr) deletes it
// and records nothing), and at no other time: not at process exit, when the host's globals
// may be gone already, and not when the library is unloaded while the process goes on. A null
// s_pServices means no current database: a record of a database dimension then opens nothing.
//
// When: the first record keeps the library loaded until the process ends, since the record's
// code must outlast it. A later dlclose or FreeLibrary leaves the library in place, with its
// records; loading it again gives the same copy, which goes on using and replacing them. So
// an unload calls nothing of the host (on Windows, where the loader would hold its lock
// meanwhile, that is what its rules ask), and the host never holds a record whose code is
// gone.
namespace Velto {

// Records dimension: by identifier when it belongs to a database, by pointer (the record
// owns it from then on) when it does not; null clears the record. Handing in the dimension
// of no database that is recorded already keeps the record. eNullPointer, changing nothing,
// without a globals object; eOutOfMemory when no record can be made (the previous record is
// gone then, and the dimension stays the caller's).
VELTO_API Torv::ErrorStatus setLastDim(KyDbDimension* dimension);
// Records the identifier, the null one too. eNullPointer, changing nothing, without a
// globals object; eOutOfMemory, changing nothing, when no record can be made.
VELTO_API Torv::ErrorStatus setLastDim(KyDbObjectId id);

// The record, still the library's; null when there is none or no globals object.
VELTO_API KyDmComponent* getLastDim();
// The recorded dimension, opened for read; end its use with closeLastDim. A recorded
// dimension of no database is returned without opening anything. Null when there is no
// record, the object cannot be opened, is not a dimension, or lies in another database
// than the current one or in another block than its current space. The record stays in
// every case: once the condition has passed (its drawing current again, a writer closed)
// the dimension opens again.
VELTO_API KyDbDimension* openLastDim();
// Closes what openLastDim opened.
VELTO_API void closeLastDim();
// A copy of the recorded dimension, of no database and the caller's, or null; the recorded
// dimension is closed again. A clone that is not a dimension is deleted, and null returned.
VELTO_API KyDbDimension* cloneLastDim();

}  // namespace Velto

#endif  // VELTO15_LAST_DIMENSION_H
