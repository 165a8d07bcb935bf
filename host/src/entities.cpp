// The stand-in host's concrete entities.
#include <kyhost/entities.h>

#include "object_protocol.h"
#include "rx_registry.h"

#include <utility>
#include <vector>

// KyDbLine

KyDbLine::KyDbLine(const KyGePoint3d& start, const KyGePoint3d& end) : start_(start), end_(end) {}

KyRxClass* KyDbLine::isA() const {
    return desc();
}

KyRxClass* KyDbLine::desc() {
    return kyhost::hostClass(kyhost::HostClass::kDbLine);
}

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
    std::vector<KyDbEntity*> entities;  // owned
};

KyDbBlockReference::KyDbBlockReference() : pieces_(new Pieces) {}

KyDbBlockReference::KyDbBlockReference(const KyDbBlockReference& other)
    : KyDbEntity(other), pieces_(new Pieces) {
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

KyDbEntity* KyDbBlockReference::copyEntity() const {
    return new KyDbBlockReference(*this);
}

Torv::ErrorStatus KyDbBlockReference::explodePieces(KyArray<void*>& pieces) const {
    // Fill a copy, so that the caller's array changes only when every piece fits.
    KyArray<void*> grown(pieces);
    bool complete = grown.length() == pieces.length();
    std::vector<KyDbEntity*> copies;
    for (const KyDbEntity* piece : pieces_->entities) {
        if (!complete) {
            break;
        }
        KyDbEntity* copy = copyOf(*piece);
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

double KyDbDimension::measurement() const {
    return xLine1_.distanceTo(xLine2_);
}

KyDbEntity* KyDbDimension::copyEntity() const {
    return new KyDbDimension(*this);
}
