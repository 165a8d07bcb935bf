// The last dimension: one component in the host's globals object.
#include <velto15/last_dimension.h>

#include "platform/platform.h"
#include "support/host_context.h"

#include <kyhost/database.h>
#include <kyhost/entities.h>
#include <velto15/component.h>

#include <new>

namespace {

// object as a dimension, by its runtime class; an object without a class passes only when
// it is a dimension. Null otherwise.
KyDbDimension* asDimension(KyDbObject* object) {
    const KyRxClass* cls = object->isA();
    if (cls == nullptr) {
        return dynamic_cast<KyDbDimension*>(object);
    }
    return cls->derivesFrom(KyDbDimension::desc()) ? static_cast<KyDbDimension*>(object) : nullptr;
}

}  // namespace

namespace Velto {

Torv::ErrorStatus setLastDim(KyDbDimension* dimension) {
    KyDbGlobals* globals = velto_detail::hostGlobals();
    if (globals == nullptr) {
        return Torv::eNullPointer;
    }
    KyDmComponent* record = globals->lastDimComponent;
    const bool noDatabase =
        dimension != nullptr && dimension->objectId() == velto_detail::kNullObjectId;
    if (noDatabase && record != nullptr && static_cast<KyDbObject*>(*record) == dimension) {
        return Torv::eSuccess;  // recorded by pointer already; replacing would delete it
    }
    delete record;
    globals->lastDimComponent = nullptr;
    if (dimension == nullptr) {
        return Torv::eSuccess;
    }
    record = new (std::nothrow) KyDmComponent;
    if (record == nullptr) {
        return Torv::eOutOfMemory;
    }
    if (noDatabase) {
        record->set(dimension);
    } else {
        record->set(dimension->objectId());
    }
    // The host keeps the record, whose code must outlast an unload.
    velto_detail::pinLibrary();
    globals->lastDimComponent = record;
    return Torv::eSuccess;
}

Torv::ErrorStatus setLastDim(KyDbObjectId id) {
    KyDbGlobals* globals = velto_detail::hostGlobals();
    if (globals == nullptr) {
        return Torv::eNullPointer;
    }
    KyDmComponent* record = new (std::nothrow) KyDmComponent;
    if (record == nullptr) {
        return Torv::eOutOfMemory;
    }
    record->set(id);
    delete globals->lastDimComponent;
    velto_detail::pinLibrary();
    globals->lastDimComponent = record;
    return Torv::eSuccess;
}

KyDmComponent* getLastDim() {
    KyDbGlobals* globals = velto_detail::hostGlobals();
    return globals != nullptr ? globals->lastDimComponent : nullptr;
}

KyDbDimension* openLastDim() {
    KyDmComponent* record = getLastDim();
    if (record == nullptr) {
        return nullptr;
    }
    // A failed open empties a component; the record must outlast a passing condition
    // (another drawing current, the dimension open for write elsewhere), so its identifier
    // is put back.
    KyDbObjectId id = velto_detail::kNullObjectId;
    record->get(id);
    KyDbObject* object = record->open(KyDb::kOpenForRead, false);
    if (object == nullptr) {
        record->set(id);
        return nullptr;
    }
    KyDbDimension* dimension = asDimension(object);
    const KyDbDatabase* database = object->database();
    if (dimension != nullptr && database != nullptr &&
        (database != velto_detail::currentDatabase() ||
         object->ownerBlockId() != database->currentSpaceId())) {
        dimension = nullptr;
    }
    if (dimension == nullptr) {
        // Through the record, so that it lets go of its opening too.
        record->close();
    }
    return dimension;
}

void closeLastDim() {
    KyDmComponent* record = getLastDim();
    if (record != nullptr) {
        record->close();
    }
}

KyDbDimension* cloneLastDim() {
    KyDbDimension* dimension = openLastDim();
    if (dimension == nullptr) {
        return nullptr;
    }
    KyRxObject* copy = dimension->clone();
    closeLastDim();
    auto* copied = dynamic_cast<KyDbDimension*>(copy);
    if (copied == nullptr) {
        delete copy;
    }
    return copied;
}

}  // namespace Velto
