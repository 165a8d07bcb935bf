// Inside the stand-in host: membership of objects in a database, the open and close rules,
// injected failures and the count of protocol breaches.
#ifndef KYHOST_SRC_OBJECT_PROTOCOL_H
#define KYHOST_SRC_OBJECT_PROTOCOL_H

#include <kyhost/db_object.h>
#include <kyhost/sim.h>

class KyDbDatabase;

// The rules that every opening, closing, admission and deletion of a database object obeys.
class KyDbObjectProtocol {
  public:
    // Opens object (of a database) in mode. eObjectErased: the object is erased, and it was
    // opened only when openErased is set.
    static Torv::ErrorStatus open(KyDbObject* object, KyDb::OpenMode mode, bool openErased);
    // Makes object, of no database, a member of database held by owner, under a new
    // identifier; open for write when openForWrite.
    static KyDbObjectId admit(KyDbObject* object, KyDbDatabase* database, KyDbObjectId owner,
                              bool openForWrite);
    // Deletes an object as its database ends.
    static void release(KyDbObject* object);
    // The living object of a database under id, or null.
    static KyDbObject* find(KyDbObjectId id);
    // Called by the destructor of every database object.
    static void leave(KyDbObject* object);

    static bool isOpen(const KyDbObject* object) { return object->readers_ > 0 || object->writer_; }
    static int timesOpened(const KyDbObject* object) { return object->timesOpened_; }
    static int timesClosed(const KyDbObject* object) { return object->timesClosed_; }
};

namespace kyhost {

enum class FaultEffect { kNone, kFail, kSucceedWithoutId, kNullRecord };

struct Fault {
    FaultEffect effect;
    Torv::ErrorStatus status;  // for kFail
};

// Counts one call of op and gives the injected failure that this call takes, if any.
Fault takeFault(kysim::Call op);
// Counts a breach of kind and returns status, for the caller to return.
Torv::ErrorStatus breach(kysim::Violation kind, Torv::ErrorStatus status);

}  // namespace kyhost

#endif  // KYHOST_SRC_OBJECT_PROTOCOL_H
