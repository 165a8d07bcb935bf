// Posting lists and exploded pieces when several posts fail, or fail after the append.
#include "database_fixture.h"

#include <kyhost.h>
#include <velto15.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using velto_test::DatabaseTest;

namespace {

using PostingFailuresTest = DatabaseTest;

std::vector<KyDbObjectId> modelSpace(KyDbDatabase& db) {
    return kysim::entitiesOf(db.modelSpaceId());
}

// Closes of database objects while one entity is posted: block table, block record, entity.
constexpr int kClosesPerPost = 3;

TEST_F(PostingFailuresTest, AppendEntitiesReportsTheFirstOfTwoDifferentFailures) {
    auto first = std::make_unique<KyDbLine>();
    auto refused = std::make_unique<KyDbLine>();
    auto last = std::make_unique<KyDbLine>();
    KyArray<void*> array;
    array.append(first.get());
    array.append(nullptr);
    array.append(refused.get());
    array.append(last.get());
    kysim::failCall(kysim::Call::kAppendEntity, Torv::eOutOfMemory, 2);  // refused's append

    EXPECT_EQ(Velto::appendEntities(array, nullptr, nullptr), Torv::eNullPointer);
    EXPECT_EQ(first->database(), db_.get());
    EXPECT_EQ(refused->database(), nullptr);  // still the caller's
    EXPECT_EQ(last->database(), db_.get());
    EXPECT_EQ(modelSpace(*db_).size(), 2u);
    first.release();  // the drawing's now
    last.release();
}

// An entity that explodes into a line, nothing, and another line.
class ExplodesWithAGap : public KyDbEntity {
  protected:
    KyDbEntity* copyEntity() const override { return new ExplodesWithAGap; }
    Torv::ErrorStatus explodePieces(KyArray<void*>& pieces) const override {
        pieces.append(new KyDbLine(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
        pieces.append(nullptr);
        pieces.append(new KyDbLine(KyGePoint3d(0, 1, 0), KyGePoint3d(1, 1, 0)));
        return Torv::eSuccess;
    }
};

TEST_F(PostingFailuresTest, NullPieceIsReportedAndTheOthersArePosted) {
    ExplodesWithAGap entity;
    EXPECT_EQ(Velto::appendExplodedEntity(&entity), Torv::eNullPointer);
    const std::vector<KyDbObjectId> pieces = modelSpace(*db_);
    ASSERT_EQ(pieces.size(), 2u);
    for (KyDbObjectId piece : pieces) {
        EXPECT_EQ(kysim::timesClosed(piece), 1);
    }
}

// A piece whose close fails is in the drawing and still open; nobody but the library holds
// it, so it must not stay open.
TEST_F(PostingFailuresTest, PieceWhoseCloseFailsIsReportedAndNotLeftOpen) {
    auto reference = std::make_unique<KyDbBlockReference>();
    for (int i = 0; i < 3; ++i) {
        reference->appendPiece(new KyDbLine(KyGePoint3d(i, 0, 0), KyGePoint3d(i, 1, 0)));
    }
    kysim::failCall(kysim::Call::kClose, Torv::eNotAvailable, kClosesPerPost + kClosesPerPost);
    EXPECT_EQ(Velto::appendExplodedEntity(reference.get()), Torv::eNotAvailable);
    const std::vector<KyDbObjectId> pieces = modelSpace(*db_);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(kysim::openObjects(), 0) << "the piece whose close failed was left open";
}

}  // namespace
