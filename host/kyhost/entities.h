// The stand-in host's concrete entities: line, circle, block reference and dimension.
#ifndef KYHOST_ENTITIES_H
#define KYHOST_ENTITIES_H

#include <kyhost/db_object.h>
#include <kyhost/export.h>
#include <kyhost/geometry.h>
#include <kyhost/status.h>

// A straight segment between two points, in world coordinates.
class KYHOST_API KyDbLine : public KyDbEntity {
  public:
    KyDbLine() = default;
    KyDbLine(const KyGePoint3d& start, const KyGePoint3d& end);
    KyRxClass* isA() const override;
    static KyRxClass* desc();

    KyGePoint3d startPoint() const { return start_; }
    KyGePoint3d endPoint() const { return end_; }

  protected:
    KyDbEntity* copyEntity() const override;

  private:
    KyGePoint3d start_;
    KyGePoint3d end_;
};

// A full circle: a centre, a radius and the normal of its plane.
class KYHOST_API KyDbCircle : public KyDbEntity {
  public:
    KyDbCircle() = default;
    KyDbCircle(const KyGePoint3d& center, double radius,
               const KyGeVector3d& normal = KyGeVector3d(0.0, 0.0, 1.0));
    KyRxClass* isA() const override;
    static KyRxClass* desc();

    KyGePoint3d center() const { return center_; }
    double radius() const { return radius_; }
    KyGeVector3d normal() const { return normal_; }

  protected:
    KyDbEntity* copyEntity() const override;

  private:
    KyGePoint3d center_;
    double radius_ = 0.0;
    KyGeVector3d normal_{0.0, 0.0, 1.0};
};

// A reference that carries its own pieces, in the coordinates of its block, and explodes into
// copies of them, in order, placed in the drawing. The block is scaled by scaleFactor, turned
// by rotation radians about its Z axis, set into the plane of normal (whose axes follow the
// arbitrary-axis rule of KyGeMatrix3d::planeToWorld) and moved to position, a world point. A
// new reference is placed by the identity: its pieces explode as they are.
class KYHOST_API KyDbBlockReference : public KyDbEntity {
  public:
    KyDbBlockReference();
    // Deletes the pieces.
    ~KyDbBlockReference() override;
    KyRxClass* isA() const override;
    static KyRxClass* desc();

    // Takes piece, an entity of no database, into the reference, which owns it from now on.
    // eNullPointer for null, eAlreadyInDb (counted) for an entity of a database,
    // eNotOpenForWrite (counted) when the reference is of a database and not open for write.
    Torv::ErrorStatus appendPiece(KyDbEntity* piece);
    int pieceCount() const;
    // The piece at index in 0 .. pieceCount() - 1, still the reference's; null outside.
    const KyDbEntity* pieceAt(int index) const;

    KyGePoint3d position() const;
    double scaleFactor() const;
    double rotation() const;
    KyGeVector3d normal() const;
    // The setters change nothing and answer eInvalidInput for a value that is not finite, a
    // scale factor of 0 or a normal of zero length, and eNotOpenForWrite (counted) when the
    // reference is of a database and not open for write. The normal is stored as unit vector.
    Torv::ErrorStatus setPosition(const KyGePoint3d& position);
    Torv::ErrorStatus setScaleFactor(double scale);
    Torv::ErrorStatus setRotation(double radians);
    Torv::ErrorStatus setNormal(const KyGeVector3d& normal);
    // From the block's coordinates to the world's: translation · planeToWorld(normal) ·
    // rotation · scale.
    KyGeMatrix3d blockTransform() const;

  protected:
    // Copies of the reference copy its pieces and placement too.
    KyDbBlockReference(const KyDbBlockReference& other);
    KyDbEntity* copyEntity() const override;
    // Appends a copy of each piece carried by blockTransform(), or nothing and eOutOfMemory
    // when the array cannot grow.
    Torv::ErrorStatus explodePieces(KyArray<void*>& pieces) const override;

  private:
    struct Pieces;
    // A copy of piece carried by xform, which scales lengths by scale.
    static KyDbEntity* placedCopy(const KyDbEntity& piece, const KyGeMatrix3d& xform, double scale);
    Pieces* pieces_;
};

// A linear dimension: the two points measured and a point on the dimension line.
class KYHOST_API KyDbDimension : public KyDbEntity {
  public:
    KyDbDimension() = default;
    KyDbDimension(const KyGePoint3d& xLine1Point, const KyGePoint3d& xLine2Point,
                  const KyGePoint3d& dimLinePoint);
    KyRxClass* isA() const override;
    // The class "KyDbDimension".
    static KyRxClass* desc();

    KyGePoint3d xLine1Point() const { return xLine1_; }
    KyGePoint3d xLine2Point() const { return xLine2_; }
    KyGePoint3d dimLinePoint() const { return dimLine_; }
    // The distance between the two measured points.
    double measurement() const;

  protected:
    KyDbEntity* copyEntity() const override;

  private:
    KyGePoint3d xLine1_;
    KyGePoint3d xLine2_;
    KyGePoint3d dimLine_;
};

#endif  // KYHOST_ENTITIES_H
