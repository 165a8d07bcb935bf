// A fixture with one drawing that checks, after each test, that nothing was left open, no
// fault is still waiting and no object outlived the drawing.
#ifndef VELTO_TESTS_HOST_DRAWING_FIXTURE_H
#define VELTO_TESTS_HOST_DRAWING_FIXTURE_H

#include <kyhost.h>

#include <gtest/gtest.h>

#include <memory>

namespace velto_test {

class DrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kysim::resetViolations();
        kysim::clearFaults();
        liveObjectsBefore_ = kysim::liveObjects();
        db_ = std::make_unique<KyDbDatabase>();
    }

    void TearDown() override {
        EXPECT_EQ(kysim::openObjects(), 0) << "an object was left open";
        EXPECT_EQ(kysim::pendingFaults(), 0) << "an injected failure never took effect";
        kysim::clearFaults();
        db_.reset();
        EXPECT_EQ(kysim::liveObjects(), liveObjectsBefore_) << "an object was leaked";
    }

    // Appends entity to the block named block, leaving it open for write; the identifier, or
    // null when any step failed (the test fails too).
    KyDbObjectId appendOpen(KyDbEntity* entity, const char* block = "*Model_Space") {
        KyDbBlockTable* table = nullptr;
        KyDbBlockTableRecord* record = nullptr;
        KyDbObjectId id;
        EXPECT_EQ(db_->getSymbolTable(table, KyDb::kOpenForRead), Torv::eSuccess);
        if (table == nullptr) {
            return id;
        }
        EXPECT_EQ(table->getAt(block, record, KyDb::kOpenForWrite), Torv::eSuccess);
        EXPECT_EQ(table->close(), Torv::eSuccess);
        if (record != nullptr) {
            EXPECT_EQ(record->appendKyDbEntity(id, entity), Torv::eSuccess);
            EXPECT_EQ(record->close(), Torv::eSuccess);
        }
        return id;
    }

    // appendOpen, then closes the entity.
    KyDbObjectId append(KyDbEntity* entity, const char* block = "*Model_Space") {
        const KyDbObjectId id = appendOpen(entity, block);
        if (!id.isNull()) {
            EXPECT_EQ(entity->close(), Torv::eSuccess);
        }
        return id;
    }

    std::unique_ptr<KyDbDatabase> db_;

  private:
    int liveObjectsBefore_ = 0;
};

}  // namespace velto_test

#endif  // VELTO_TESTS_HOST_DRAWING_FIXTURE_H
