// The stand-in host's block table and block records.
#include <kyhost/block_table.h>

#include "database_contents.h"
#include "object_protocol.h"
#include "rx_registry.h"

// KyDbBlockTable

KyRxClass* KyDbBlockTable::isA() const {
    return desc();
}

KyRxClass* KyDbBlockTable::desc() {
    return kyhost::hostClass(kyhost::HostClass::kDbBlockTable);
}

Torv::ErrorStatus KyDbBlockTable::getAt(const char* name, KyDbBlockTableRecord*& record,
                                        KyDb::OpenMode mode, bool openErased) const {
    // Cleared before any check, so every early return leaves the caller with null.
    record = nullptr;
    // The fault is taken before the arguments are looked at, so a call that would fail anyway
    // still uses it up.
    const kyhost::Fault fault = kyhost::takeFault(kysim::Call::kGetAt);
    if (fault.effect == kyhost::FaultEffect::kFail) {
        return fault.status;
    }
    if (fault.effect == kyhost::FaultEffect::kNullRecord) {
        return Torv::eSuccess;
    }
    if (!checkReadable()) {
        return Torv::eNotOpenForRead;
    }
    if (name == nullptr) {
        return Torv::eInvalidInput;
    }
    const auto& blocks = database()->contents_->blocks;
    // The map compares with std::less<>, so the lookup needs no temporary std::string. Names match
    // exactly, case included.
    auto found = blocks.find(name);
    if (found == blocks.end()) {
        return Torv::eKeyNotFound;
    }
    const Torv::ErrorStatus status = KyDbObjectProtocol::open(found->second, mode, openErased);
    // With openErased set, eObjectErased still delivers the record, so a caller that asks for
    // erased records must not take every status other than eSuccess to mean a null record.
    if (status == Torv::eSuccess || (status == Torv::eObjectErased && openErased)) {
        record = found->second;
    }
    return status;
}

// KyDbBlockTableRecord

KyDbBlockTableRecord::KyDbBlockTableRecord(const char* name) : contents_(new Contents) {
    // The name must not be null, because std::string cannot be assigned from a null pointer;
    // KyDbDatabase::addBlock turns null and empty names away first.
    contents_->name = name;
}

KyDbBlockTableRecord::~KyDbBlockTableRecord() {
    delete contents_;
}

KyRxClass* KyDbBlockTableRecord::isA() const {
    return desc();
}

KyRxClass* KyDbBlockTableRecord::desc() {
    return kyhost::hostClass(kyhost::HostClass::kDbBlockTableRecord);
}

const char* KyDbBlockTableRecord::name() const {
    return contents_->name.c_str();
}

// Checks the record, then the entity, and changes nothing until all checks have passed. On any
// failure the entity is not admitted and id keeps its former value.
Torv::ErrorStatus KyDbBlockTableRecord::appendKyDbEntity(KyDbObjectId& id, KyDbEntity* entity) {
    const kyhost::Fault fault = kyhost::takeFault(kysim::Call::kAppendEntity);
    if (fault.effect == kyhost::FaultEffect::kFail) {
        return fault.status;
    }
    if (!checkWritable()) {
        return Torv::eNotOpenForWrite;
    }
    if (entity == nullptr) {
        return Torv::eNullPointer;
    }
    // An entity has one owning database, which releases it in its destructor; admitting it a
    // second time would put it in two lists.
    if (entity->database() != nullptr) {
        return kyhost::breach(kysim::Violation::kAppendDatabaseEntity, Torv::eAlreadyInDb);
    }
    // The last argument is true here and false for tables and block records: the new entity comes
    // back open for write, and the caller has to close it.
    const KyDbObjectId newId = KyDbObjectProtocol::admit(entity, database(), objectId(), true);
    contents_->entities.push_back(newId);
    // Only the output is withheld in this case. The entity is already admitted and listed in the
    // record, so entityCount has grown by one.
    if (fault.effect != kyhost::FaultEffect::kSucceedWithoutId) {
        id = newId;
    }
    return Torv::eSuccess;
}

int KyDbBlockTableRecord::entityCount() const {
    return static_cast<int>(contents_->entities.size());
}

KyDbObjectId KyDbBlockTableRecord::entityAt(int index) const {
    const auto& entities = contents_->entities;
    // With three entities, 0 to 2 give identifiers, while -1 and 3 give the null one. The sign is
    // tested first, before the index is used on the vector.
    return index >= 0 && index < static_cast<int>(entities.size()) ? entities[index]
                                                                   : KyDbObjectId();
}

namespace kysim {

std::vector<KyDbObjectId> entitiesOf(KyDbObjectId blockId) {
    // The cast gives null both when no object is found and when the object is of another class, so
    // one test covers both.
    const auto* record =
        dynamic_cast<const KyDbBlockTableRecord*>(KyDbObjectProtocol::find(blockId));
    if (record == nullptr) {
        return {};
    }
    std::vector<KyDbObjectId> ids;
    for (int i = 0; i < record->entityCount(); ++i) {
        ids.push_back(record->entityAt(i));
    }
    return ids;
}

}  // namespace kysim
