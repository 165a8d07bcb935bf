// The stand-in host's controls for tests: allocator and object counters, injected failures,
// protocol breaches, the abort handler and the class registry.
#ifndef KYHOST_SIM_H
#define KYHOST_SIM_H

#include <kyhost/export.h>
#include <kyhost/object_id.h>
#include <kyhost/status.h>

#include <vector>

namespace kysim {

// Blocks of __kyMalloc that are not given back yet.
KYHOST_API int liveBlocks();
// Calls of __kyFree that the allocator refused since the start or the last reset.
KYHOST_API int refusedFrees();
KYHOST_API void resetRefusedFrees();
// Makes the n-th next call of __kyMalloc (1 = the next) return null, once.
KYHOST_API void failMallocAfter(int n);

// Host operations whose calls a test can make fail. kClose counts only closes of objects of
// a database (closing an object of no database does nothing and cannot fail). kClone makes
// clone() of an entity return null; the status is not used.
enum class Call {
    kGetSymbolTable,
    kGetAt,
    kAppendEntity,
    kClose,
    kExplode,
    kOpenObject,
    kClone,
};

// Makes the n-th next call of op (1: the next one; n < 1 counts as 1) fail with status,
// once. A failing call changes nothing: no object is opened, closed, appended or made, and
// an output pointer is set to null. Failures waiting for the same call of one operation take
// effect on consecutive calls, in the order they were asked for.
KYHOST_API void failCall(Call op, Torv::ErrorStatus status, int n = 1);
// Makes the n-th next appendKyDbEntity append the entity and report eSuccess, but leave the
// identifier argument unwritten.
KYHOST_API void appendWithoutId(int n = 1);
// Makes the n-th next getAt report eSuccess and deliver a null record, opening nothing.
KYHOST_API void getAtNullRecord(int n = 1);
// Failures asked for and not yet taken effect.
KYHOST_API int pendingFaults();
KYHOST_API void clearFaults();

// Breaches of the open and close protocol, each refused with a status (or, for a delete,
// undone by the database letting go of the object) and counted.
enum class Violation {
    kOpenWhileOpen,         // a writer with anyone, or a reader with a writer
    kCloseNotOpen,          // close() of an object of a database that is not open
    kDeleteDatabaseObject,  // delete of an object that belongs to a database
    kAppendDatabaseEntity,  // appendKyDbEntity of an entity that belongs to a database
    kNotOpenForWrite,       // a change to an object of a database not open for write
    kNotOpenForRead,        // a read of an object of a database that is not open
};

// Breaches since the start or the last reset: all of them, or those of one kind.
KYHOST_API int violations();
KYHOST_API int violations(Violation kind);
KYHOST_API void resetViolations();

// Objects of any database that are open now.
KYHOST_API int openObjects();
// KyDbObject instances alive, of a database or of none.
KYHOST_API int liveObjects();
// KyRxObject instances alive (components included); the registry's classes and
// dictionaries are not counted.
KYHOST_API int liveRxObjects();
// How often the object of id was opened (an append counts as opening for write) and closed;
// 0 for an identifier of no living object.
KYHOST_API int timesOpened(KyDbObjectId id);
KYHOST_API int timesClosed(KyDbObjectId id);
// The entities a block record holds, in the order they were appended (erased ones too);
// empty when blockId names no block record.
KYHOST_API std::vector<KyDbObjectId> entitiesOf(KyDbObjectId blockId);

// false: getDefaultGlobals() returns null from now on; true: the host's own object again.
KYHOST_API void setDefaultGlobalsAvailable(bool available);

// The handler of kyrx_abort; null restores the default, which ends the process. Returns the
// previous handler.
typedef void (*AbortHandler)(const char* message);
KYHOST_API AbortHandler setAbortHandler(AbortHandler handler);

// false takes the entry "ClassDictionary" out of the system registry; true puts it back.
// The host's own classes keep working either way.
KYHOST_API void setClassDictionaryPresent(bool present);
// Takes a class's name out of the class dictionary; the class stays alive for whoever still
// holds it, and a later newKyRxClass of the name makes a new class.
KYHOST_API void removeClass(const char* name);

}  // namespace kysim

#endif  // KYHOST_SIM_H
