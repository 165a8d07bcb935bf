// Posting entities into a block of a drawing database.
#include <velto15/posting.h>

#include <kyhost/block_table.h>
#include <kyhost/database.h>
#include <kyhost/db_object.h>

#include "support/host_context.h"

namespace {

const char* const kModelSpace = "*Model_Space";

const char* blockOrModelSpace(const char* blockName) {
    return blockName == nullptr || *blockName == '\0' ? kModelSpace : blockName;
}

// Posts every element in order, each after setting its property index to 256. Returns the
// status of the first post that failed, eSuccess when none did. With ownElements (nobody
// else holds them), an element that failed and belongs to no database is deleted, and one
// that was appended but left open (its identifier came back null, or its close failed) is
// closed.
Torv::ErrorStatus postEach(const KyArray<void*>& entities, KyDbDatabase* database,
                           const char* blockName, bool ownElements) {
    Torv::ErrorStatus first = Torv::eSuccess;
    for (int i = 0; i < entities.length(); ++i) {
        auto* entity = static_cast<KyDbEntity*>(entities[i]);
        if (entity != nullptr) {
            entity->setPropertyIndex(256, true);
        }
        const Torv::ErrorStatus status = Velto::postToDatabase(entity, database, blockName);
        if (status == Torv::eSuccess) {
            continue;
        }
        if (first == Torv::eSuccess) {
            first = status;
        }
        if (!ownElements || entity == nullptr) {
            continue;
        }
        if (entity->database() == nullptr) {
            delete entity;
        } else {
            entity->close();  // a post fails after the append only with the entity open
        }
    }
    return first;
}

}  // namespace

namespace Velto {

Torv::ErrorStatus getCurrentDatabase(KyDbDatabase*& database) {
    database = velto_detail::currentDatabase();
    return database != nullptr ? Torv::eSuccess : Torv::eMissingDatabase;
}

Torv::ErrorStatus postToDatabase(KyDbEntity* entity, KyDbDatabase* database, const char* blockName,
                                 KyDbObjectId& id, int closeEntity) {
    if (database == nullptr && getCurrentDatabase(database) != Torv::eSuccess) {
        return Torv::eMissingDatabase;
    }
    blockName = blockOrModelSpace(blockName);

    KyDbBlockTable* table = nullptr;
    Torv::ErrorStatus status = database->getSymbolTable(table, KyDb::kOpenForRead);
    if (status != Torv::eSuccess) {
        return status;
    }
    KyDbBlockTableRecord* record = nullptr;
    status = table->getAt(blockName, record, KyDb::kOpenForWrite, false);
    if (status != Torv::eSuccess) {
        table->close();
        return status;
    }
    status = table->close();
    if (status != Torv::eSuccess) {
        if (record != nullptr) {
            record->close();
        }
        return status;
    }
    if (record == nullptr) {
        return Torv::eNullPointer;
    }

    // A null entity is refused here rather than handed to the host.
    const Torv::ErrorStatus appended =
        entity != nullptr ? record->appendKyDbEntity(id, entity) : Torv::eNullPointer;
    record->close();
    if (appended != Torv::eSuccess) {
        return appended;  // not in the database: the entity stays the caller's
    }
    if (id == velto_detail::kNullObjectId) {
        return Torv::eNullId;
    }
    return closeEntity != 0 ? entity->close() : appended;
}

Torv::ErrorStatus postToDatabase(KyDbEntity* entity, KyDbDatabase* database, const char* blockName,
                                 KyDbObjectId& id) {
    return postToDatabase(entity, database, blockName, id, 1);
}

Torv::ErrorStatus postToDatabase(KyDbEntity* entity, KyDbDatabase* database,
                                 const char* blockName) {
    if (database == nullptr && getCurrentDatabase(database) != Torv::eSuccess) {
        return Torv::eMissingDatabase;
    }
    KyDbObjectId id = velto_detail::kNullObjectId;
    return postToDatabase(entity, database, blockOrModelSpace(blockName), id);
}

Torv::ErrorStatus addToBlockTable(const char* blockName, KyDbObjectId& id, KyDbEntity* entity) {
    KyDbDatabase* database = nullptr;
    if (getCurrentDatabase(database) != Torv::eSuccess) {
        return Torv::eMissingDatabase;
    }
    return postToDatabase(entity, database, blockOrModelSpace(blockName), id);
}

Torv::ErrorStatus getBlockTableFromCurrentDatabase(KyDbBlockTable*& table, KyDb::OpenMode mode) {
    KyDbDatabase* database = nullptr;
    if (getCurrentDatabase(database) != Torv::eSuccess) {
        return Torv::eMissingDatabase;
    }
    return database->getSymbolTable(table, mode);
}

Torv::ErrorStatus appendEntities(const KyArray<void*>& entities, KyDbDatabase* database,
                                 const char* blockName) {
    return postEach(entities, database, blockName, false);
}

Torv::ErrorStatus appendExplodedEntity(KyDbEntity* entity) {
    if (entity == nullptr) {
        return Torv::eNullPointer;
    }
    KyArray<void*> pieces;
    const Torv::ErrorStatus exploded = entity->explodeToArray(pieces);
    if (exploded != Torv::eSuccess || pieces.length() == 0) {
        return exploded;
    }
    return postEach(pieces, nullptr, kModelSpace, true);
}

}  // namespace Velto
