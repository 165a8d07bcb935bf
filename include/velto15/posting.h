// Posting new entities into a block of a drawing database.
#ifndef VELTO15_POSTING_H
#define VELTO15_POSTING_H

#include <kyhost/array.h>
#include <kyhost/object_id.h>
#include <kyhost/status.h>
#include <velto15/export.h>

class KyDbBlockTable;
class KyDbDatabase;
class KyDbEntity;

// An entity handed to these functions is a new entity of no database. Once appended it
// belongs to the database; when the function closes it, the caller must not use the pointer
// any more. An entity that was not appended is neither closed nor deleted: it stays the
// caller's. A null database means the current one (s_pServices->currentDatabase; none when
// s_pServices itself is null). A block name that is null or empty means "*Model_Space"; any
// other name, blanks included, is looked up as it is. Host statuses are returned unchanged.
// A failed close of the block record is not reported.
namespace Velto {

// Writes the current database (null when there is none); eMissingDatabase when it is null.
VELTO_API Torv::ErrorStatus getCurrentDatabase(KyDbDatabase*& database);

// Appends entity to the block record blockName of database and closes it when closeEntity
// is non-zero; writes its new identifier into id. The block table and record are opened
// and closed again on every path. Results: eMissingDatabase without a database; the status
// of opening the block table, of getAt, or of closing the block table; eNullPointer when
// the host gives a null record; eNullPointer for a null entity, which is not handed to the
// host; the status of a failed append (the entity is then not closed, whatever id held
// before); eNullId when the append leaves id null; otherwise the status of closing the
// entity, or eSuccess when not closing. After eNullId, and after a failed close of the
// entity, the entity belongs to the database and is still open: the caller must close() it.
VELTO_API Torv::ErrorStatus postToDatabase(KyDbEntity* entity, KyDbDatabase* database,
                                           const char* blockName, KyDbObjectId& id,
                                           int closeEntity);
// The same, closing the entity. After eNullId or a failed close of the entity, the caller
// must close() it.
VELTO_API Torv::ErrorStatus postToDatabase(KyDbEntity* entity, KyDbDatabase* database,
                                           const char* blockName, KyDbObjectId& id);
// The same, closing the entity and discarding its identifier. After eNullId or a failed
// close of the entity, the caller must close() it.
VELTO_API Torv::ErrorStatus postToDatabase(KyDbEntity* entity, KyDbDatabase* database,
                                           const char* blockName);
// postToDatabase into the current database, closing the entity (note the argument order).
// After eNullId or a failed close of the entity, the caller must close() it.
VELTO_API Torv::ErrorStatus addToBlockTable(const char* blockName, KyDbObjectId& id,
                                            KyDbEntity* entity);

// Opens the block table of the current database in mode; the caller closes it.
// eMissingDatabase when there is no current database.
VELTO_API Torv::ErrorStatus getBlockTableFromCurrentDatabase(KyDbBlockTable*& table,
                                                             KyDb::OpenMode mode);

// Posts every element (a KyDbEntity*) in order, after setting its property index to 256,
// and closes each one posted. Every element is tried; returns the status of the first post
// that failed, eSuccess when all succeeded (or the array is empty). A null element gives
// eNullPointer and the rest are still posted. An element left open by a failed post
// (eNullId, a failed close) is the caller's to close().
VELTO_API Torv::ErrorStatus appendEntities(const KyArray<void*>& entities, KyDbDatabase* database,
                                           const char* blockName);

// Explodes entity and posts its pieces into model space of the current database, as
// appendEntities does; entity itself is neither closed nor erased. A piece that could not be
// posted and belongs to no database is deleted; one left open after its append (eNullId, a
// failed close) is closed, as nobody else holds it. Returns the status of a failed explosion,
// eSuccess for an explosion into no pieces, otherwise that of posting the pieces;
// eNullPointer for a null entity.
VELTO_API Torv::ErrorStatus appendExplodedEntity(KyDbEntity* entity);

}  // namespace Velto

#endif  // VELTO15_POSTING_H
