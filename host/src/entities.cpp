// The stand-in host's concrete entities.
#include <kyhost/entities.h>

#include "object_protocol.h"
#include "rx_registry.h"

#include <cmath>
#include <utility>
#include <vector>

// KyDbLine

KyDbLine::KyDbLine(const KyGePoint3d& start, const KyGePoint3d& end) : start_(start), end_(end) {}

// Goes through the class's own desc(), so code holding a plain KyDbEntity pointer still learns the
// concrete class.
KyRxClass* KyDbLine::isA() const {
    return desc();
}

// Returns the one class object that the registry keeps for this type, so callers can compare the
// pointers. The first request for any host class builds the registry.
KyRxClass* KyDbLine::desc() {
    return kyhost::hostClass(kyhost::HostClass::kDbLine);
}

// The points are copied, but KyDbObject's copy constructor carries over no identifier, owner or
// open state, so the copy does not inherit a place in the database.
KyDbEntity* KyDbLine::copyEntity() const {
    return new KyDbLine(*this);
}

// KyDbCircle

KyDbCircle::KyDbCircle(const KyGePoint3d& center, double radius, const KyGeVector3d& normal)
    : center_(center), radius_(radius), normal_(normal) {}

KyRxClass* KyDbCircle::isA() const {
    return desc();
}

KyRxClass* KyDbCircle::desc() {
    return kyhost::hostClass(kyhost::HostClass::kDbCircle);
}

KyDbEntity* KyDbCircle::copyEntity() const {
    return new KyDbCircle(*this);
}

// KyDbBlockReference

struct KyDbBlockReference::Pieces {
    // The destructor deletes these, so an entity listed here must not also belong to a database,
    // which deletes its own members.
    std::vector<KyDbEntity*> entities;  // owned
    KyGePoint3d position;
    // Signed, but setScaleFactor refuses zero.
    double scale = 1.0;
    double rotation = 0.0;
    // Of unit length: setNormal divides by the length before it stores a value.
    KyGeVector3d normal{0.0, 0.0, 1.0};
};

namespace {

bool isFinite(const KyGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Compares exactly, without a tolerance. A rotation of a full turn in radians therefore counts as
// a placement, although it hardly moves anything.
bool isIdentityPlacement(const KyGePoint3d& position, double scale, double rotation,
                         const KyGeVector3d& normal) {
    return position.x == 0.0 && position.y == 0.0 && position.z == 0.0 && scale == 1.0 &&
           rotation == 0.0 && normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0;
}

// Takes the point by value because transformBy changes it in place.
KyGePoint3d carried(KyGePoint3d p, const KyGeMatrix3d& xform) {
    return p.transformBy(xform);
}

// Transforming a vector leaves out the translation, and normalizing takes out the scale: under a
// scale of 3, (0, 0, 1) becomes (0, 0, 3) and then (0, 0, 1) again.
KyGeVector3d carriedUnit(KyGeVector3d v, const KyGeMatrix3d& xform) {
    return v.transformBy(xform).normalize();
}

}  // namespace

KyDbBlockReference::KyDbBlockReference() : pieces_(new Pieces) {}

// Makes a deep copy. Sharing the piece pointers would make both destructors delete the same
// entities.
KyDbBlockReference::KyDbBlockReference(const KyDbBlockReference& other)
    : KyDbEntity(other), pieces_(new Pieces) {
    pieces_->position = other.pieces_->position;
    pieces_->scale = other.pieces_->scale;
    pieces_->rotation = other.pieces_->rotation;
    pieces_->normal = other.pieces_->normal;
    for (const KyDbEntity* piece : other.pieces_->entities) {
        pieces_->entities.push_back(copyOf(*piece));
    }
}

KyDbBlockReference::~KyDbBlockReference() {
    for (KyDbEntity* piece : pieces_->entities) {
        delete piece;
    }
    delete pieces_;
}

KyRxClass* KyDbBlockReference::isA() const {
    return desc();
}

KyRxClass* KyDbBlockReference::desc() {
    return kyhost::hostClass(kyhost::HostClass::kDbBlockReference);
}

// On success the block reference owns piece and deletes it later; after an error the caller still
// owns it. The same pointer must not be appended twice, since every entry is deleted.
Torv::ErrorStatus KyDbBlockReference::appendPiece(KyDbEntity* piece) {
    if (!checkWritable()) {
        return Torv::eNotOpenForWrite;
    }
    if (piece == nullptr) {
        return Torv::eNullPointer;
    }
    if (piece->database() != nullptr) {
        return kyhost::breach(kysim::Violation::kAppendDatabaseEntity, Torv::eAlreadyInDb);
    }
    pieces_->entities.push_back(piece);
    return Torv::eSuccess;
}

int KyDbBlockReference::pieceCount() const {
    return static_cast<int>(pieces_->entities.size());
}

// The piece stays owned by the block reference, so the caller must not delete it. An index outside
// 0 to pieceCount() - 1 gives null.
const KyDbEntity* KyDbBlockReference::pieceAt(int index) const {
    return index >= 0 && index < pieceCount() ? pieces_->entities[index] : nullptr;
}

KyGePoint3d KyDbBlockReference::position() const {
    return pieces_->position;
}

double KyDbBlockReference::scaleFactor() const {
    return pieces_->scale;
}

double KyDbBlockReference::rotation() const {
    return pieces_->rotation;
}

KyGeVector3d KyDbBlockReference::normal() const {
    return pieces_->normal;
}

// Like the other setters, checks the value before the access, so a bad value returns eInvalidInput
// without counting a breach.
Torv::ErrorStatus KyDbBlockReference::setPosition(const KyGePoint3d& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        return Torv::eInvalidInput;
    }
    if (!checkWritable()) {
        return Torv::eNotOpenForWrite;
    }
    pieces_->position = position;
    return Torv::eSuccess;
}

// Zero is refused because it would flatten the block to a point and leave blockTransform without
// an inverse. Negative factors are accepted.
Torv::ErrorStatus KyDbBlockReference::setScaleFactor(double scale) {
    if (!std::isfinite(scale) || scale == 0.0) {
        return Torv::eInvalidInput;
    }
    if (!checkWritable()) {
        return Torv::eNotOpenForWrite;
    }
    pieces_->scale = scale;
    return Torv::eSuccess;
}

Torv::ErrorStatus KyDbBlockReference::setRotation(double radians) {
    if (!std::isfinite(radians)) {
        return Torv::eInvalidInput;
    }
    if (!checkWritable()) {
        return Torv::eNotOpenForWrite;
    }
    pieces_->rotation = radians;
    return Torv::eSuccess;
}

// Accepts a normal of any non-zero length and stores its direction: (0, 0, 5) is kept as (0, 0,
// 1).
Torv::ErrorStatus KyDbBlockReference::setNormal(const KyGeVector3d& normal) {
    if (!isFinite(normal) || normal.length() == 0.0) {
        return Torv::eInvalidInput;
    }
    if (!checkWritable()) {
        return Torv::eNotOpenForWrite;
    }
    const double length = normal.length();
    pieces_->normal = KyGeVector3d(normal.x / length, normal.y / length, normal.z / length);
    return Torv::eSuccess;
}

// Maps block coordinates to world coordinates. The rightmost factor applies first: scale and turn
// about the block's Z axis, then tilt into the plane of the normal, then move. With scale 2, a
// quarter turn, normal Z and position (10, 0, 0), the point (1, 0, 0) goes to (0, 2, 0) and ends
// at (10, 2, 0).
KyGeMatrix3d KyDbBlockReference::blockTransform() const {
    const double s = pieces_->scale;
    const double c = std::cos(pieces_->rotation);
    const double n = std::sin(pieces_->rotation);
    KyGeMatrix3d turnAndScale;
    turnAndScale(0, 0) = s * c;
    turnAndScale(0, 1) = -s * n;
    turnAndScale(1, 0) = s * n;
    turnAndScale(1, 1) = s * c;
    turnAndScale(2, 2) = s;
    KyGeMatrix3d move;
    move(0, 3) = pieces_->position.x;
    move(1, 3) = pieces_->position.y;
    move(2, 3) = pieces_->position.z;
    // The move stands leftmost, so the position is a world point and is neither turned nor scaled.
    return move * KyGeMatrix3d::planeToWorld(pieces_->normal) * turnAndScale;
}

// Builds a new entity from the piece's geometry carried through xform. The factor scale is passed
// separately because a radius or an inner scale cannot be transformed as a point. The caller owns
// the result.
KyDbEntity* KyDbBlockReference::placedCopy(const KyDbEntity& piece, const KyGeMatrix3d& xform,
                                           double scale) {
    KyDbEntity* copy = nullptr;
    if (const auto* line = dynamic_cast<const KyDbLine*>(&piece)) {
        copy = new KyDbLine(carried(line->startPoint(), xform), carried(line->endPoint(), xform));
    } else if (const auto* circle = dynamic_cast<const KyDbCircle*>(&piece)) {
        // A radius stays positive under a negative factor: scale -2 turns radius 3 into 6.
        copy = new KyDbCircle(carried(circle->center(), xform), std::fabs(scale) * circle->radius(),
                              carriedUnit(circle->normal(), xform));
    } else if (const auto* dimension = dynamic_cast<const KyDbDimension*>(&piece)) {
        copy = new KyDbDimension(carried(dimension->xLine1Point(), xform),
                                 carried(dimension->xLine2Point(), xform),
                                 carried(dimension->dimLinePoint(), xform));
    } else if (const auto* inner = dynamic_cast<const KyDbBlockReference*>(&piece)) {
        // The nested reference is copied with its own pieces, which stay in block coordinates;
        // only its placement changes below.
        auto* placed = new KyDbBlockReference(*inner);
        Pieces& to = *placed->pieces_;
        // Inner placement first, then the outer one, so this takes the inner block's coordinates
        // straight to the world.
        const KyGeMatrix3d toWorld = xform * inner->blockTransform();
        to.position = carried(inner->position(), xform);
        to.normal = carriedUnit(inner->normal(), xform);
        // Nested scales multiply: an outer 2 and an inner 3 give 6.
        to.scale = scale * inner->scaleFactor();
        // The rotation is the angle of the inner block's X axis in the plane of its new normal.
        const KyGeMatrix3d plane = KyGeMatrix3d::planeToWorld(to.normal);
        // This must use toWorld rather than xform, so that the inner block's own rotation is
        // included.
        const KyGeVector3d xAxis = carriedUnit(KyGeVector3d(1.0, 0.0, 0.0), toWorld);
        const KyGeVector3d planeX(plane(0, 0), plane(1, 0), plane(2, 0));
        const KyGeVector3d planeY(plane(0, 1), plane(1, 1), plane(2, 1));
        // The two dot products are the axis's coordinates in the plane, and atan2 keeps the right
        // quadrant. With both normals along Z and positive scales, an outer turn of 30 degrees and
        // an inner one of 60 give a quarter turn.
        to.rotation = std::atan2(xAxis.dotProduct(planeY), xAxis.dotProduct(planeX));
        copy = placed;
    } else {
        // A type without a branch above is copied where it stands, without xform, so a new entity
        // type needs its own branch to be placed.
        return copyOf(piece);
    }
    // The copies above were built from geometry, which does not include the property index.
    copy->setPropertyIndex(piece.propertyIndex());
    return copy;
}

KyDbEntity* KyDbBlockReference::copyEntity() const {
    return new KyDbBlockReference(*this);
}

// Appends copies of the pieces, one level deep: a nested block reference comes out as a block
// reference. On success the copies pass to the caller; this object keeps its own pieces.
Torv::ErrorStatus KyDbBlockReference::explodePieces(KyArray<void*>& pieces) const {
    // Fill a copy, so that the caller's array changes only when every piece fits.
    KyArray<void*> grown(pieces);
    // KyArray reports a failed allocation by its length, so a copy of the wrong length means that
    // memory ran out.
    bool complete = grown.length() == pieces.length();
    // Without a placement the pieces are copied as they are, which avoids rebuilding them and
    // rounding their coordinates.
    const bool placed =
        !isIdentityPlacement(pieces_->position, pieces_->scale, pieces_->rotation, pieces_->normal);
    const KyGeMatrix3d xform = blockTransform();
    std::vector<KyDbEntity*> copies;
    for (const KyDbEntity* piece : pieces_->entities) {
        if (!complete) {
            break;
        }
        KyDbEntity* copy = placed ? placedCopy(*piece, xform, pieces_->scale) : copyOf(*piece);
        // Recorded before the append, so that a copy that did not fit in the array is deleted too.
        copies.push_back(copy);
        const int before = grown.length();
        complete = grown.append(copy).length() == before + 1;
    }
    if (!complete) {
        for (KyDbEntity* copy : copies) {
            delete copy;
        }
        return Torv::eOutOfMemory;
    }
    // The array holds void pointers made from KyDbEntity pointers, so a reader must cast back to
    // KyDbEntity first.
    pieces = std::move(grown);
    return Torv::eSuccess;
}

// KyDbDimension

KyDbDimension::KyDbDimension(const KyGePoint3d& xLine1Point, const KyGePoint3d& xLine2Point,
                             const KyGePoint3d& dimLinePoint)
    : xLine1_(xLine1Point), xLine2_(xLine2Point), dimLine_(dimLinePoint) {}

KyRxClass* KyDbDimension::isA() const {
    return desc();
}

KyRxClass* KyDbDimension::desc() {
    return kyhost::hostClass(kyhost::HostClass::kDbDimension);
}

// Computed on each call from the two extension line points; the dimension line point has no
// influence. Points (0, 0, 0) and (3, 4, 0) measure 5.
double KyDbDimension::measurement() const {
    return xLine1_.distanceTo(xLine2_);
}

KyDbEntity* KyDbDimension::copyEntity() const {
    return new KyDbDimension(*this);
}
