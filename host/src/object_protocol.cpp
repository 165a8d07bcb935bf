// The stand-in host's objects of a database: identifiers, opening and closing, membership.
#include "object_protocol.h"

#include "database_contents.h"
#include "rx_registry.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Maps handles to the living members of all databases. The table is never deleted, so objects
// destroyed late in the process can still leave it.
std::unordered_map<std::uint32_t, KyDbObject*>& objectTable() {
    static auto* table = new std::unordered_map<std::uint32_t, KyDbObject*>;
    return *table;
}

std::uint32_t gLastHandle = 0;  // handles are never given out twice
// Counts objects, not openings: one object open for three readers counts once.
int gOpenObjects = 0;
// Includes objects that belong to no database.
int gLiveObjects = 0;

}  // namespace

// KyDbObjectProtocol

Torv::ErrorStatus KyDbObjectProtocol::open(KyDbObject* object, KyDb::OpenMode mode,
                                           bool openErased) {
    // An erased object is refused before the conflict checks, so this case counts no breach.
    if (object->erased_ && !openErased) {
        return Torv::eObjectErased;
    }
    // The rule is many readers or one writer. A writer shuts out every further opening, and a
    // reader shuts out a writer.
    if (object->writer_) {
        return kyhost::breach(kysim::Violation::kOpenWhileOpen, Torv::eWasOpenForWrite);
    }
    if (mode == KyDb::kOpenForWrite && object->readers_ > 0) {
        return kyhost::breach(kysim::Violation::kOpenWhileOpen, Torv::eWasOpenForRead);
    }
    // Must be tested before the state changes below, because it asks whether this is the first
    // opening.
    if (!isOpen(object)) {
        ++gOpenObjects;
    }
    if (mode == KyDb::kOpenForWrite) {
        object->writer_ = true;
    } else {
        ++object->readers_;
    }
    ++object->timesOpened_;
    // An erased object that was opened on request still reports eObjectErased, yet it is open and
    // has to be closed.
    return object->erased_ ? Torv::eObjectErased : Torv::eSuccess;
}

KyDbObjectId KyDbObjectProtocol::admit(KyDbObject* object, KyDbDatabase* database,
                                       KyDbObjectId owner, bool openForWrite) {
    // Incremented before use, so the first handle is 1.
    const KyDbObjectId id(++gLastHandle);
    objectTable()[id.handle()] = object;
    database->contents_->objects.push_back(object);
    object->database_ = database;
    object->id_ = id;
    object->ownerId_ = owner;
    // The object is new to the database, so it cannot be open yet and needs none of the checks in
    // open. The caller must close it.
    if (openForWrite) {
        object->writer_ = true;
        ++object->timesOpened_;
        ++gOpenObjects;
    }
    return id;
}

void KyDbObjectProtocol::release(KyDbObject* object) {
    // Set before the delete, because the destructor calls leave, which reads it.
    object->releasing_ = true;
    delete object;
}

// Erased objects are found too, since erasing sets a flag and leaves the table alone.
KyDbObject* KyDbObjectProtocol::find(KyDbObjectId id) {
    if (id.isNull()) {
        return nullptr;
    }
    const auto& table = objectTable();
    auto found = table.find(id.handle());
    return found != table.end() ? found->second : nullptr;
}

// Undoes admit. An object that was never admitted has nothing to undo.
void KyDbObjectProtocol::leave(KyDbObject* object) {
    KyDbDatabase* database = object->database_;
    if (database == nullptr) {
        return;
    }
    // Deleting an object that is still open would otherwise leave the count too high for good.
    if (isOpen(object)) {
        --gOpenObjects;
    }
    objectTable().erase(object->id_.handle());
    // The database is ending and its contents go with it, so the lists below need no repair.
    if (object->releasing_) {
        return;
    }
    // Deleted by a holder: the database lets go of it so that it is not deleted again.
    kyhost::breach(kysim::Violation::kDeleteDatabaseObject, Torv::eSuccess);
    KyDbDatabase::Contents& contents = *database->contents_;
    auto& objects = contents.objects;
    objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
    if (object == contents.blockTable) {
        contents.blockTable = nullptr;
    }
    // Stops after the first match, because the erase invalidates the iterator.
    for (auto it = contents.blocks.begin(); it != contents.blocks.end(); ++it) {
        if (it->second == object) {
            contents.blocks.erase(it);
            break;
        }
    }
    // The owner may be gone already or be of another class; both give null here, and there is no
    // entity list to repair.
    auto* owner = dynamic_cast<KyDbBlockTableRecord*>(find(object->ownerId_));
    if (owner != nullptr) {
        auto& entities = owner->contents_->entities;
        entities.erase(std::remove(entities.begin(), entities.end(), object->id_), entities.end());
    }
}

// KyDbObjectId

KyDbDatabase* KyDbObjectId::database() const {
    const KyDbObject* object = KyDbObjectProtocol::find(*this);
    return object != nullptr ? object->database() : nullptr;
}

// KyDbObject

KyDbObject::KyDbObject() {
    ++gLiveObjects;
}

// The copy is counted as a new object and takes no database, identifier, owner or open state from
// other.
KyDbObject::KyDbObject(const KyDbObject& other) : KyRxObject(other) {
    ++gLiveObjects;
}

KyDbObject::~KyDbObject() {
    KyDbObjectProtocol::leave(this);
    --gLiveObjects;
}

KyRxClass* KyDbObject::isA() const {
    return desc();
}

KyRxClass* KyDbObject::desc() {
    return kyhost::hostClass(kyhost::HostClass::kDbObject);
}

// Ends one opening, so an object opened by two readers needs two calls. An object of no database
// has nothing to close: it succeeds without using up an injected fault.
Torv::ErrorStatus KyDbObject::close() {
    if (database_ == nullptr) {
        return Torv::eSuccess;
    }
    const kyhost::Fault fault = kyhost::takeFault(kysim::Call::kClose);
    // Returns before any state changes, so the object remains open after an injected failure.
    if (fault.effect == kyhost::FaultEffect::kFail) {
        return fault.status;
    }
    // A writer and readers cannot coexist, so at most one of these branches has something to
    // release.
    if (writer_) {
        writer_ = false;
    } else if (readers_ > 0) {
        --readers_;
    } else {
        return kyhost::breach(kysim::Violation::kCloseNotOpen, Torv::eWasNotOpen);
    }
    ++timesClosed_;
    if (!KyDbObjectProtocol::isOpen(this)) {
        --gOpenObjects;
    }
    return Torv::eSuccess;
}

// Sets or clears a flag; the object stays in memory and keeps its identifier. Passing false
// restores an erased object, which first has to be opened for write with openErased.
Torv::ErrorStatus KyDbObject::erase(bool erasing) {
    if (database_ == nullptr) {
        return Torv::eNoDatabase;
    }
    if (!checkWritable()) {
        return Torv::eNotOpenForWrite;
    }
    erased_ = erasing;
    return Torv::eSuccess;
}

// Counts a breach when access is missing, so it is meant for real accesses rather than for asking
// about the state.
bool KyDbObject::checkReadable() const {
    if (isReadEnabled()) {
        return true;
    }
    kyhost::breach(kysim::Violation::kNotOpenForRead, Torv::eNotOpenForRead);
    return false;
}

bool KyDbObject::checkWritable() const {
    if (isWriteEnabled()) {
        return true;
    }
    kyhost::breach(kysim::Violation::kNotOpenForWrite, Torv::eNotOpenForWrite);
    return false;
}

// Opening by identifier

Torv::ErrorStatus kydbOpenKyDbObject(KyDbObject*& object, KyDbObjectId id, KyDb::OpenMode mode,
                                     bool openErased) {
    // Cleared first, so every failure leaves the caller with null.
    object = nullptr;
    // Taken before the identifier is examined, so a call with a null identifier also counts
    // towards an injected fault.
    const kyhost::Fault fault = kyhost::takeFault(kysim::Call::kOpenObject);
    if (fault.effect == kyhost::FaultEffect::kFail) {
        return fault.status;
    }
    if (id.isNull()) {
        return Torv::eNullId;
    }
    KyDbObject* found = KyDbObjectProtocol::find(id);
    if (found == nullptr) {
        return Torv::eKeyNotFound;
    }
    const Torv::ErrorStatus status = KyDbObjectProtocol::open(found, mode, openErased);
    // Here a status other than eSuccess comes with a valid pointer. Callers that pass openErased
    // must look at the pointer as well and close the object.
    if (status == Torv::eSuccess || (status == Torv::eObjectErased && openErased)) {
        object = found;
    }
    return status;
}

// Counters

namespace kysim {

int openObjects() {
    return gOpenObjects;
}

int liveObjects() {
    return gLiveObjects;
}

// Once the object is deleted its counts are gone, and the answer is 0.
int timesOpened(KyDbObjectId id) {
    const KyDbObject* object = KyDbObjectProtocol::find(id);
    return object != nullptr ? KyDbObjectProtocol::timesOpened(object) : 0;
}

int timesClosed(KyDbObjectId id) {
    const KyDbObject* object = KyDbObjectProtocol::find(id);
    return object != nullptr ? KyDbObjectProtocol::timesClosed(object) : 0;
}

}  // namespace kysim
