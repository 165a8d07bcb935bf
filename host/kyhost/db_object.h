// Objects of the drawing database and opening them by identifier.
//
// An object that belongs to no database (new, cloned, or a piece of an explosion) is its
// holder's: it takes no part in opening and closing, and its holder deletes it. An object of
// a database belongs to the database, which deletes it; the holder of a pointer opens and
// closes it. Readers may share an object; a writer holds it alone. Every breach of these
// rules is refused with a status and counted (see kyhost/sim.h).
#ifndef KYHOST_DB_OBJECT_H
#define KYHOST_DB_OBJECT_H

#include <kyhost/array.h>
#include <kyhost/export.h>
#include <kyhost/object_id.h>
#include <kyhost/rx_object.h>
#include <kyhost/status.h>

class KyDbDatabase;

class KYHOST_API KyDbObject : public KyRxObject {
  public:
    // Deleting an object of a database is a breach: it is counted and the database lets go
    // of the object, so nothing is deleted twice.
    ~KyDbObject() override;
    KyRxClass* isA() const override;
    static KyRxClass* desc();

    // Null for an object of no database.
    KyDbObjectId objectId() const { return id_; }
    // Null for an object of no database.
    KyDbDatabase* database() const { return database_; }
    // The block record that holds an entity, the block table for a block record; null for
    // the block table and for an object of no database.
    KyDbObjectId ownerBlockId() const { return ownerId_; }

    // Ends one opening. eSuccess with no effect for an object of no database; eWasNotOpen
    // (counted) for an object of a database that is not open.
    Torv::ErrorStatus close();
    // Marks the object erased (or not); it must be open for write. eNoDatabase for an object
    // of no database, eNotOpenForWrite (counted) when it is not open for write.
    Torv::ErrorStatus erase(bool erasing = true);

    bool isErased() const { return erased_; }
    // An object of no database is always readable and writable.
    bool isReadEnabled() const { return database_ == nullptr || readers_ > 0 || writer_; }
    bool isWriteEnabled() const { return database_ == nullptr || writer_; }

  protected:
    KyDbObject();
    // The copy belongs to no database and is not open.
    KyDbObject(const KyDbObject& other);
    KyDbObject& operator=(const KyDbObject&) = delete;

    // True when the object may be read now; otherwise counts the breach.
    bool checkReadable() const;
    // True when the object may be changed now; otherwise counts the breach.
    bool checkWritable() const;

  private:
    friend class KyDbObjectProtocol;

    KyDbDatabase* database_ = nullptr;
    KyDbObjectId id_;
    KyDbObjectId ownerId_;
    int readers_ = 0;
    bool writer_ = false;
    bool erased_ = false;
    bool releasing_ = false;  // the database is deleting it
    int timesOpened_ = 0;
    int timesClosed_ = 0;
};

// An object that a block record holds.
class KYHOST_API KyDbEntity : public KyDbObject {
  public:
    KyRxClass* isA() const override;
    static KyRxClass* desc();

    // The entity's property index (256 follows its block). doSubentities is accepted for
    // entities with parts and not used by the stand-in's. eNotOpenForWrite (counted) when
    // the entity is of a database and not open for write.
    Torv::ErrorStatus setPropertyIndex(int index, bool doSubentities = true);
    int propertyIndex() const { return propertyIndex_; }

    // Appends the entity's pieces to pieces: new entities of no database, the caller's.
    // The entity must be readable (eNotOpenForRead, counted, otherwise). eNotApplicable for
    // an entity that has no pieces to give; on failure nothing is appended.
    Torv::ErrorStatus explodeToArray(KyArray<void*>& pieces) const;

    // A copy of no database, the caller's. Null when the entity is of a database and not
    // open (counted).
    KyRxObject* clone() const final;

  protected:
    KyDbEntity() = default;
    KyDbEntity(const KyDbEntity& other) = default;

    // A new copy of the entity, of no database; clone calls it once the entity is readable.
    virtual KyDbEntity* copyEntity() const = 0;
    // copyEntity of another entity, for classes that copy entities they hold.
    static KyDbEntity* copyOf(const KyDbEntity& entity) { return entity.copyEntity(); }
    // Appends new pieces; called by explodeToArray once the entity is readable. The stand-in
    // entities have none (eNotApplicable) unless a class says otherwise.
    virtual Torv::ErrorStatus explodePieces(KyArray<void*>& pieces) const;

  private:
    int propertyIndex_ = 256;
};

// Opens the object of id. eSuccess: opened, object set. eObjectErased: the object is erased;
// it is opened and delivered only when openErased is set, otherwise object is null. eNullId
// for the null identifier, eKeyNotFound for an identifier of no living object;
// eWasOpenForWrite / eWasOpenForRead (counted) when the mode conflicts with an opening
// already held. On every failure object is null.
KYHOST_API Torv::ErrorStatus kydbOpenKyDbObject(KyDbObject*& object, KyDbObjectId id,
                                                KyDb::OpenMode mode, bool openErased = false);

#endif  // KYHOST_DB_OBJECT_H
