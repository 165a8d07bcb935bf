// The stand-in's entities: copies of no database, explosion into pieces.
#include "drawing_fixture.h"

#include <kyhost.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using velto_test::DrawingTest;

namespace {

using EntityTest = DrawingTest;

// The array holds plain void pointers and does not own what they point to, so the caller of an
// explosion must delete the pieces or the fixture reports a leak. The cast is needed for the
// destructor to run. Null entries are harmless to delete. The pointers stay in the array and
// dangle afterwards, so call this last and once.
void deletePieces(KyArray<void*>& pieces) {
    for (int i = 0; i < pieces.length(); ++i) {
        delete static_cast<KyDbEntity*>(pieces[i]);
    }
}

TEST_F(EntityTest, CloneOfADatabaseEntityBelongsToNoDatabase) {
    // A 3-4-5 triangle, so the measurement checked below is exactly 5. Once appended, the
    // dimension belongs to the drawing and is closed, not deleted.
    auto* dimension =
        new KyDbDimension(KyGePoint3d(0, 0, 0), KyGePoint3d(3, 4, 0), KyGePoint3d(0, 1, 0));
    const KyDbObjectId id = appendOpen(dimension);
    // The copy is in no database, so the test owns it and has to free it. It is taken while the
    // original is still open.
    std::unique_ptr<KyRxObject> copy(dimension->clone());
    EXPECT_EQ(dimension->close(), Torv::eSuccess);
    ASSERT_NE(copy, nullptr);
    auto* cloned = static_cast<KyDbDimension*>(copy.get());
    EXPECT_EQ(cloned->isA(), KyDbDimension::desc());
    EXPECT_TRUE(cloned->objectId().isNull());
    EXPECT_EQ(cloned->database(), nullptr);
    EXPECT_FALSE(cloned->isErased());
    EXPECT_EQ(cloned->measurement(), 5.0);
    EXPECT_EQ(cloned->xLine2Point().y, 4.0);
    // The one opening is the one appendOpen left behind; cloning must not open the original again.
    EXPECT_EQ(kysim::timesOpened(id), 1);
}

TEST_F(EntityTest, BlockReferenceExplodesIntoCopiesOfItsPiecesInOrder) {
    KyDbBlockReference reference;
    // Kept only to show below that explosion returns a different object. The reference takes over
    // the pieces it accepts, so the test never deletes line.
    auto* line = new KyDbLine(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
    ASSERT_EQ(reference.appendPiece(line), Torv::eSuccess);
    ASSERT_EQ(reference.appendPiece(new KyDbCircle(KyGePoint3d(2, 0, 0), 0.5)), Torv::eSuccess);
    EXPECT_EQ(reference.appendPiece(nullptr), Torv::eNullPointer);

    KyArray<void*> pieces;
    pieces.append(nullptr);  // explosion appends after what is there
    ASSERT_EQ(reference.explodeToArray(pieces), Torv::eSuccess);
    ASSERT_EQ(pieces.length(), 3);
    auto* first = static_cast<KyDbEntity*>(pieces[1]);
    auto* second = static_cast<KyDbEntity*>(pieces[2]);
    EXPECT_NE(first, line);
    EXPECT_EQ(first->isA(), KyDbLine::desc());
    EXPECT_EQ(static_cast<KyDbLine*>(first)->endPoint().x, 1.0);
    EXPECT_EQ(second->isA(), KyDbCircle::desc());
    EXPECT_EQ(first->database(), nullptr);
    // Explosion leaves the reference with its own two pieces, and the refused null was not
    // counted.
    EXPECT_EQ(reference.pieceCount(), 2);
    deletePieces(pieces);
}

// Leaves room for the rounding of a quarter turn, whose cosine is not exactly zero in floating
// point.
constexpr double kPlaceTol = 1e-12;

void expectNear(const KyGePoint3d& actual, const KyGePoint3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, kPlaceTol);
    EXPECT_NEAR(actual.y, expected.y, kPlaceTol);
    EXPECT_NEAR(actual.z, expected.z, kPlaceTol);
}

// A reference holding the line (0, 0, 0)-(1, 0, 0) and a circle of radius 0.5 at (2, 0, 0).
void fillPieces(KyDbBlockReference& reference) {
    // A failed ASSERT in a helper only leaves the helper; the calling test goes on with fewer
    // pieces.
    ASSERT_EQ(reference.appendPiece(new KyDbLine(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))),
              Torv::eSuccess);
    ASSERT_EQ(reference.appendPiece(new KyDbCircle(KyGePoint3d(2, 0, 0), 0.5)), Torv::eSuccess);
}

TEST_F(EntityTest, PlacedReferenceExplodesIntoPlacedPieces) {
    const double quarter = std::acos(0.0);
    // The expected values are world coordinates after scaling, turning, tilting to the normal and
    // moving, in that order. In the first row the line's end (1, 0, 0) becomes (2, 0, 0), then (0,
    // 2, 0), then (10, 2, 0), and the radius 0.5 becomes 1. In the last row the scale of -1 flips
    // the circle's normal while its radius stays positive.
    const struct {
        const char* name;
        KyGePoint3d position;
        double scale;
        double rotation;
        KyGeVector3d normal;
        KyGePoint3d lineEnd;
        KyGePoint3d circleCenter;
        double radius;
        KyGeVector3d circleNormal;
    } rows[] = {
        {"moved, scaled and turned a quarter",
         {10, 0, 0},
         2,
         quarter,
         {0, 0, 1},
         {10, 2, 0},
         {10, 4, 0},
         1.0,
         {0, 0, 1}},
        {"turned over: the plane's X axis is the world's -X",
         {0, 0, 0},
         1,
         0,
         {0, 0, -1},
         {-1, 0, 0},
         {-2, 0, 0},
         0.5,
         {0, 0, -1}},
        {"set upright: the plane of normal (1, 0, 0) has the axes Y and Z",
         {0, 0, 5},
         1,
         0,
         {3, 0, 0},
         {0, 1, 5},
         {0, 2, 5},
         0.5,
         {1, 0, 0}},
        {"a negative scale mirrors through the position",
         {1, 1, 0},
         -1,
         0,
         {0, 0, 1},
         {0, 1, 0},
         {-1, 1, 0},
         0.5,
         {0, 0, -1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        KyDbBlockReference reference;
        fillPieces(reference);
        ASSERT_EQ(reference.setPosition(row.position), Torv::eSuccess);
        ASSERT_EQ(reference.setScaleFactor(row.scale), Torv::eSuccess);
        ASSERT_EQ(reference.setRotation(row.rotation), Torv::eSuccess);
        ASSERT_EQ(reference.setNormal(row.normal), Torv::eSuccess);
        KyArray<void*> pieces;
        ASSERT_EQ(reference.explodeToArray(pieces), Torv::eSuccess);
        ASSERT_EQ(pieces.length(), 2);
        const auto* line = static_cast<const KyDbLine*>(pieces[0]);
        const auto* circle = static_cast<const KyDbCircle*>(pieces[1]);
        // The line starts at the block's origin, which neither scale nor rotation moves, so it
        // must land on the position in every row.
        expectNear(line->startPoint(), row.position);
        expectNear(line->endPoint(), row.lineEnd);
        expectNear(circle->center(), row.circleCenter);
        EXPECT_NEAR(circle->radius(), row.radius, kPlaceTol);
        // Adding both normals to the origin lets the point comparison serve for vectors. The
        // expected normal has unit length even where the row's own normal is (3, 0, 0).
        expectNear(KyGePoint3d(0, 0, 0) + circle->normal(),
                   KyGePoint3d(0, 0, 0) + row.circleNormal);
        deletePieces(pieces);
    }
}

TEST_F(EntityTest, NestedReferenceExplodedTwiceLandsWhereTheWholeTransformPutsIt) {
    const double quarter = std::acos(0.0);
    // Handed to outer below, which then owns it. It is still read at the end of the test, which
    // works because explosion returns copies and leaves the piece in place.
    auto* inner = new KyDbBlockReference;
    ASSERT_EQ(inner->appendPiece(new KyDbLine(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))),
              Torv::eSuccess);
    ASSERT_EQ(inner->setPosition(KyGePoint3d(1, 0, 0)), Torv::eSuccess);
    ASSERT_EQ(inner->setRotation(quarter), Torv::eSuccess);
    ASSERT_EQ(inner->setScaleFactor(3), Torv::eSuccess);
    // An arbitrary value other than the placement, to show that the copy keeps its properties too.
    ASSERT_EQ(inner->setPropertyIndex(7), Torv::eSuccess);
    KyDbBlockReference outer;
    ASSERT_EQ(outer.appendPiece(inner), Torv::eSuccess);
    ASSERT_EQ(outer.setPosition(KyGePoint3d(0, 0, 2)), Torv::eSuccess);
    ASSERT_EQ(outer.setRotation(quarter), Torv::eSuccess);
    ASSERT_EQ(outer.setNormal(KyGeVector3d(0, 1, 0)), Torv::eSuccess);

    KyArray<void*> first;
    ASSERT_EQ(outer.explodeToArray(first), Torv::eSuccess);
    ASSERT_EQ(first.length(), 1);
    const auto* placedInner = static_cast<const KyDbBlockReference*>(first[0]);
    EXPECT_EQ(placedInner->propertyIndex(), 7);
    // The outer scale is 1, so the combined scale stays 3.
    EXPECT_EQ(placedInner->scaleFactor(), 3.0);
    KyArray<void*> second;
    ASSERT_EQ(placedInner->explodeToArray(second), Torv::eSuccess);
    ASSERT_EQ(second.length(), 1);
    const auto* line = static_cast<const KyDbLine*>(second[0]);

    // The inner transform applies first, so it stands on the right. It takes the line's end (1, 0,
    // 0) to (3, 0, 0), turns it to (0, 3, 0) and moves it to (1, 3, 0); the outer transform then
    // places that point.
    const KyGeMatrix3d whole = outer.blockTransform() * inner->blockTransform();
    expectNear(line->startPoint(), KyGePoint3d(0, 0, 0).transformBy(whole));
    expectNear(line->endPoint(), KyGePoint3d(1, 0, 0).transformBy(whole));
    deletePieces(second);
    // The placed inner reference lives in this array, so it cannot be deleted before the second
    // explosion has run.
    deletePieces(first);
}

TEST_F(EntityTest, PlacementSettersRefuseValuesThatPlaceNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    KyDbBlockReference reference;
    EXPECT_EQ(reference.setPosition(KyGePoint3d(nan, 0, 0)), Torv::eInvalidInput);
    EXPECT_EQ(reference.setScaleFactor(0.0), Torv::eInvalidInput);
    EXPECT_EQ(reference.setScaleFactor(inf), Torv::eInvalidInput);
    EXPECT_EQ(reference.setRotation(nan), Torv::eInvalidInput);
    EXPECT_EQ(reference.setNormal(KyGeVector3d(0, 0, 0)), Torv::eInvalidInput);
    EXPECT_EQ(reference.setNormal(KyGeVector3d(0, inf, 1)), Torv::eInvalidInput);
    // Every setter above was refused, so the reference still has its defaults: the origin, scale
    // 1, no rotation and the normal along Z. A refused value must not be stored in part.
    expectNear(reference.position(), KyGePoint3d(0, 0, 0));
    EXPECT_EQ(reference.scaleFactor(), 1.0);
    EXPECT_EQ(reference.rotation(), 0.0);
    EXPECT_EQ(reference.normal().z, 1.0);

    ASSERT_EQ(reference.setNormal(KyGeVector3d(0, 0, -4)), Torv::eSuccess);
    EXPECT_EQ(reference.normal().z, -1.0);  // stored as unit vector
}

TEST_F(EntityTest, PlacementOfAReferenceOfADatabaseNeedsItOpenForWrite) {
    auto* reference = new KyDbBlockReference;
    // Works without opening anything, because the reference is not in a database yet.
    ASSERT_EQ(reference->setScaleFactor(2), Torv::eSuccess);
    appendOpen(reference);
    std::unique_ptr<KyRxObject> copy(reference->clone());
    ASSERT_EQ(reference->close(), Torv::eSuccess);
    // The drawing keeps the closed reference, so the pointer can still be used, but each of the
    // four setters must refuse and record one violation.
    EXPECT_EQ(reference->setPosition(KyGePoint3d(1, 0, 0)), Torv::eNotOpenForWrite);
    EXPECT_EQ(reference->setScaleFactor(3), Torv::eNotOpenForWrite);
    EXPECT_EQ(reference->setRotation(1), Torv::eNotOpenForWrite);
    EXPECT_EQ(reference->setNormal(KyGeVector3d(1, 0, 0)), Torv::eNotOpenForWrite);
    EXPECT_EQ(kysim::violations(kysim::Violation::kNotOpenForWrite), 4);
    ASSERT_NE(copy, nullptr);
    // The copy was made after the scale was set to 2, and the refused change to 3 does not reach
    // it.
    EXPECT_EQ(static_cast<KyDbBlockReference*>(copy.get())->scaleFactor(), 2.0);
}

TEST_F(EntityTest, PiecesAreReadInPlaceAndNullOutsideTheirRange) {
    KyDbBlockReference reference;
    fillPieces(reference);
    ASSERT_NE(reference.pieceAt(0), nullptr);
    EXPECT_EQ(reference.pieceAt(0)->isA(), KyDbLine::desc());
    EXPECT_EQ(reference.pieceAt(1)->isA(), KyDbCircle::desc());
    // Two pieces make 0 and 1 the valid indices; one below and one past the end give null instead
    // of reading outside.
    EXPECT_EQ(reference.pieceAt(-1), nullptr);
    EXPECT_EQ(reference.pieceAt(2), nullptr);
}

TEST_F(EntityTest, ExplosionWithoutPiecesAndOfEntitiesThatHaveNone) {
    KyDbBlockReference empty;
    KyArray<void*> pieces;
    // Nothing to explode is a success for a reference, while a line, which can never have pieces,
    // answers eNotApplicable. Callers can tell the two apart by the status alone.
    EXPECT_EQ(empty.explodeToArray(pieces), Torv::eSuccess);
    EXPECT_EQ(pieces.length(), 0);
    KyDbLine line;
    EXPECT_EQ(line.explodeToArray(pieces), Torv::eNotApplicable);
    EXPECT_EQ(pieces.length(), 0);
}

TEST_F(EntityTest, ExplosionThatCannotGrowTheArrayAppendsNothing) {
    KyDbBlockReference reference;
    ASSERT_EQ(reference.appendPiece(new KyDbLine), Torv::eSuccess);
    // Taken after the piece was added, so any difference at the end is a copy that the failed
    // explosion did not delete.
    const int live = kysim::liveObjects();
    KyArray<void*> pieces;
    // Makes the next host allocation fail. The array is still empty and holds no storage, so its
    // first append needs one. The fixture also checks that the failure was used up.
    kysim::failMallocAfter(1);
    EXPECT_EQ(reference.explodeToArray(pieces), Torv::eOutOfMemory);
    EXPECT_EQ(pieces.length(), 0);
    EXPECT_EQ(kysim::liveObjects(), live);
}

TEST_F(EntityTest, ReferenceOfADatabaseCopiesItsPiecesAndRefusesDatabaseEntities) {
    auto* reference = new KyDbBlockReference;
    ASSERT_EQ(reference->appendPiece(new KyDbLine), Torv::eSuccess);
    auto* inDrawing = new KyDbLine;
    append(inDrawing);
    appendOpen(reference);
    // The reference is open for write here, so the refusal is due to the line, which already
    // belongs to the drawing.
    EXPECT_EQ(reference->appendPiece(inDrawing), Torv::eAlreadyInDb);
    std::unique_ptr<KyRxObject> copy(reference->clone());
    ASSERT_NE(copy, nullptr);
    // Only the first line counts; the refused one left no trace.
    EXPECT_EQ(static_cast<KyDbBlockReference*>(copy.get())->pieceCount(), 1);
    EXPECT_EQ(reference->close(), Torv::eSuccess);
    KyDbLine loose;
    // Now the line is acceptable and the closed reference is the reason. A refused piece stays
    // with its caller, which matters here because loose is a local object. The two refusals are
    // recorded as different violations, one each.
    EXPECT_EQ(reference->appendPiece(&loose), Torv::eNotOpenForWrite);
    EXPECT_EQ(kysim::violations(kysim::Violation::kAppendDatabaseEntity), 1);
    EXPECT_EQ(kysim::violations(kysim::Violation::kNotOpenForWrite), 1);
}

}  // namespace
