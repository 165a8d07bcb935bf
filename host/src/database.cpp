// The stand-in host's drawing database.
#include <kyhost/database.h>

#include "database_contents.h"
#include "object_protocol.h"

#include <iterator>

namespace {

// Builds a drawing with a block table and a model space block, and finds, adds and lists its
// blocks. The objects list decides what is destroyed with the drawing, while the name map and the
// block table pointer only refer to objects in it. Every new table or block therefore goes through
// KyDbObjectProtocol::admit, which also yields the identifier that callers use.
const char* const kModelSpaceName = "*Model_Space";

}  // namespace

KyDbDatabase::KyDbDatabase() : contents_(new Contents) {
    KyDbBlockTable* table = new KyDbBlockTable;
    contents_->blockTable = table;
    // The table is admitted before the first block is added, because addBlock passes the table's
    // identifier as the owner of the new record.
    KyDbObjectProtocol::admit(table, this, KyDbObjectId(), false);
    contents_->modelSpace = addBlock(kModelSpaceName);
    contents_->currentSpace = contents_->modelSpace;
}

KyDbDatabase::~KyDbDatabase() {
    // Latest first, so that entities go before the records that hold them.
    std::vector<KyDbObject*> objects;
    // The list is moved out first, so the loop walks a vector that nothing reached through
    // contents_ can change during a release.
    objects.swap(contents_->objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        KyDbObjectProtocol::release(*it);
    }
    // The contents go last, after every object that may still refer to them has been released.
    delete contents_;
}

Torv::ErrorStatus KyDbDatabase::getSymbolTable(KyDbBlockTable*& table, KyDb::OpenMode mode) {
    table = nullptr;
    const kyhost::Fault fault = kyhost::takeFault(kysim::Call::kGetSymbolTable);
    if (fault.effect == kyhost::FaultEffect::kFail) {
        return fault.status;
    }
    if (contents_->blockTable == nullptr) {
        return Torv::eNotApplicable;
    }
    const Torv::ErrorStatus status = KyDbObjectProtocol::open(contents_->blockTable, mode, false);
    if (status == Torv::eSuccess) {
        table = contents_->blockTable;
    }
    return status;
}

KyDbObjectId KyDbDatabase::currentSpaceId() const {
    return contents_->currentSpace;
}

KyDbObjectId KyDbDatabase::blockTableId() const {
    return contents_->blockTable != nullptr ? contents_->blockTable->objectId() : KyDbObjectId();
}

KyDbObjectId KyDbDatabase::modelSpaceId() const {
    return contents_->modelSpace;
}

KyDbObjectId KyDbDatabase::addBlock(const char* name) {
    if (name == nullptr || *name == '\0') {
        return KyDbObjectId();
    }
    auto found = contents_->blocks.find(name);
    if (found != contents_->blocks.end()) {
        // A name already in use gives the existing block's identifier, so adding the same name
        // twice makes one record.
        return found->second->objectId();
    }
    KyDbBlockTableRecord* record = new KyDbBlockTableRecord(name);
    contents_->blocks.emplace(name, record);
    return KyDbObjectProtocol::admit(record, this, blockTableId(), false);
}

int KyDbDatabase::blockCount() const {
    return static_cast<int>(contents_->blocks.size());
}

// Indexes follow the map's name order, not the order of creation. With blocks "B" and "A" added in
// turn, "*Model_Space" is 0, "A" is 1 and "B" is 2, so adding a block can shift the index of
// others.
KyDbObjectId KyDbDatabase::blockAt(int index) const {
    if (index < 0 || index >= blockCount()) {
        return KyDbObjectId();
    }
    auto entry = contents_->blocks.begin();
    std::advance(entry, index);
    return entry->second->objectId();
}

Torv::ErrorStatus KyDbDatabase::setCurrentSpace(KyDbObjectId blockId) {
    // Only blocks of this drawing are searched. An identifier from another drawing matches none,
    // as handles are unique within the process, and the current space then stays as it was.
    for (const auto& entry : contents_->blocks) {
        if (entry.second->objectId() == blockId) {
            contents_->currentSpace = blockId;
            return Torv::eSuccess;
        }
    }
    return Torv::eInvalidInput;
}
