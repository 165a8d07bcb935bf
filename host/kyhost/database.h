// The host's drawing database.
#ifndef KYHOST_DATABASE_H
#define KYHOST_DATABASE_H

#include <kyhost/block_table.h>
#include <kyhost/export.h>
#include <kyhost/geometry.h>
#include <kyhost/object_id.h>
#include <kyhost/status.h>

// One drawing: a block table with its block records and their entities, all of which the
// database owns and deletes with itself.
class KYHOST_API KyDbDatabase {
  public:
    // A new drawing: a block table holding "*Model_Space", which is the current space, and
    // a user coordinate system that is the world system.
    KyDbDatabase();
    // Deletes every object of the drawing, open or not.
    ~KyDbDatabase();
    KyDbDatabase(const KyDbDatabase&) = delete;
    KyDbDatabase& operator=(const KyDbDatabase&) = delete;

    // Opens the block table in mode; the caller closes it. The statuses of
    // kydbOpenKyDbObject; on failure table is null.
    Torv::ErrorStatus getSymbolTable(KyDbBlockTable*& table, KyDb::OpenMode mode);
    // The block record that commands draw into.
    KyDbObjectId currentSpaceId() const;

    // The user coordinate system: its origin and its X and Y directions in world
    // coordinates. The setters store what they are given; nothing is normalized or checked.
    KyGePoint3d ucsorg() const { return ucsOrigin_; }
    KyGeVector3d ucsxdir() const { return ucsXDir_; }
    KyGeVector3d ucsydir() const { return ucsYDir_; }
    void setUcsorg(const KyGePoint3d& origin) { ucsOrigin_ = origin; }
    void setUcsxdir(const KyGeVector3d& xDir) { ucsXDir_ = xDir; }
    void setUcsydir(const KyGeVector3d& yDir) { ucsYDir_ = yDir; }

    // Controls of the stand-in, for tests and example hosts.

    KyDbObjectId blockTableId() const;
    KyDbObjectId modelSpaceId() const;
    // Adds an empty, closed block record named name and returns its identifier; the
    // identifier of the record that has the name already; null for a null or empty name.
    KyDbObjectId addBlock(const char* name);
    // The block records, in the order of their names; blockAt is null outside
    // 0 .. blockCount() - 1.
    int blockCount() const;
    KyDbObjectId blockAt(int index) const;
    // Makes the block record blockId the current space; eInvalidInput, changing nothing,
    // unless blockId names a block record of this drawing.
    Torv::ErrorStatus setCurrentSpace(KyDbObjectId blockId);

  private:
    friend class KyDbBlockTable;
    friend class KyDbObjectProtocol;
    struct Contents;

    Contents* contents_;
    KyGePoint3d ucsOrigin_;
    KyGeVector3d ucsXDir_{1.0, 0.0, 0.0};
    KyGeVector3d ucsYDir_{0.0, 1.0, 0.0};
};

#endif  // KYHOST_DATABASE_H
