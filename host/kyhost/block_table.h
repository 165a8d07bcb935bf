// The block table of a drawing and its block records, which hold the drawing's entities.
#ifndef KYHOST_BLOCK_TABLE_H
#define KYHOST_BLOCK_TABLE_H

#include <kyhost/db_object.h>
#include <kyhost/export.h>
#include <kyhost/object_id.h>
#include <kyhost/status.h>

class KyDbBlockTableRecord;
class KyDbEntity;

// The table of a drawing's block records, found by name. Made by the database only.
class KYHOST_API KyDbBlockTable : public KyDbObject {
  public:
    KyRxClass* isA() const override;
    static KyRxClass* desc();

    // Opens the block record named name (compared exactly, case and blanks included) in
    // mode; the caller closes it. The table must be open (eNotOpenForRead, counted).
    // eInvalidInput for a null name, eKeyNotFound when no record has the name, and the
    // statuses of kydbOpenKyDbObject. On failure record is null.
    Torv::ErrorStatus getAt(const char* name, KyDbBlockTableRecord*& record, KyDb::OpenMode mode,
                            bool openErased = false) const;

  private:
    friend class KyDbDatabase;
    KyDbBlockTable() = default;
};

// A named block: the entities appended to it, in order. Made by the database only.
class KYHOST_API KyDbBlockTableRecord : public KyDbObject {
  public:
    ~KyDbBlockTableRecord() override;
    KyRxClass* isA() const override;
    static KyRxClass* desc();

    const char* name() const;

    // Makes entity an object of this record's database, held by this record, and writes its
    // new identifier into id. The entity is open for write from now until its close().
    // The record must be open for write (eNotOpenForWrite, counted); eNullPointer for a
    // null entity, eAlreadyInDb (counted) for an entity of a database. On failure nothing
    // changes, id included.
    Torv::ErrorStatus appendKyDbEntity(KyDbObjectId& id, KyDbEntity* entity);

    // The entities held, erased ones too; entityAt is null outside 0 .. entityCount() - 1.
    int entityCount() const;
    KyDbObjectId entityAt(int index) const;

  private:
    friend class KyDbDatabase;
    friend class KyDbObjectProtocol;
    struct Contents;
    explicit KyDbBlockTableRecord(const char* name);

    Contents* contents_;
};

#endif  // KYHOST_BLOCK_TABLE_H
