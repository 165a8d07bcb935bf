// The stand-in's entities: copies of no database, explosion into pieces.
#include "drawing_fixture.h"

#include <kyhost.h>

#include <gtest/gtest.h>

#include <memory>

using velto_test::DrawingTest;

namespace {

using EntityTest = DrawingTest;

void deletePieces(KyArray<void*>& pieces) {
    for (int i = 0; i < pieces.length(); ++i) {
        delete static_cast<KyDbEntity*>(pieces[i]);
    }
}

TEST_F(EntityTest, CloneOfADatabaseEntityBelongsToNoDatabase) {
    auto* dimension =
        new KyDbDimension(KyGePoint3d(0, 0, 0), KyGePoint3d(3, 4, 0), KyGePoint3d(0, 1, 0));
    const KyDbObjectId id = appendOpen(dimension);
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
    EXPECT_EQ(kysim::timesOpened(id), 1);
}

TEST_F(EntityTest, BlockReferenceExplodesIntoCopiesOfItsPiecesInOrder) {
    KyDbBlockReference reference;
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
    EXPECT_EQ(reference.pieceCount(), 2);
    deletePieces(pieces);
}

TEST_F(EntityTest, ExplosionWithoutPiecesAndOfEntitiesThatHaveNone) {
    KyDbBlockReference empty;
    KyArray<void*> pieces;
    EXPECT_EQ(empty.explodeToArray(pieces), Torv::eSuccess);
    EXPECT_EQ(pieces.length(), 0);
    KyDbLine line;
    EXPECT_EQ(line.explodeToArray(pieces), Torv::eNotApplicable);
    EXPECT_EQ(pieces.length(), 0);
}

TEST_F(EntityTest, ExplosionThatCannotGrowTheArrayAppendsNothing) {
    KyDbBlockReference reference;
    ASSERT_EQ(reference.appendPiece(new KyDbLine), Torv::eSuccess);
    const int live = kysim::liveObjects();
    KyArray<void*> pieces;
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
    EXPECT_EQ(reference->appendPiece(inDrawing), Torv::eAlreadyInDb);
    std::unique_ptr<KyRxObject> copy(reference->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<KyDbBlockReference*>(copy.get())->pieceCount(), 1);
    EXPECT_EQ(reference->close(), Torv::eSuccess);
    KyDbLine loose;
    EXPECT_EQ(reference->appendPiece(&loose), Torv::eNotOpenForWrite);
    EXPECT_EQ(kysim::violations(kysim::Violation::kAppendDatabaseEntity), 1);
    EXPECT_EQ(kysim::violations(kysim::Violation::kNotOpenForWrite), 1);
}

}  // namespace
