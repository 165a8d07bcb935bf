// A fixture for the database helpers: a current drawing and a globals object of its own (the
// services pointer itself is restored too), and after each test the proof that nothing was
// left open, no protocol breach happened, no injected failure was left over and no object or
// host block was leaked; and what a component holds, read without opening it.
#ifndef VELTO_TESTS_DATABASE_DATABASE_FIXTURE_H
#define VELTO_TESTS_DATABASE_DATABASE_FIXTURE_H

#include <kyhost.h>
#include <velto15.h>

#include <gtest/gtest.h>

#include <memory>

namespace velto_test {

class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kysim::resetViolations();
        kysim::clearFaults();
        liveObjects_ = kysim::liveObjects();
        liveRxObjects_ = kysim::liveRxObjects();
        liveBlocks_ = kysim::liveBlocks();
        savedServices_ = s_pServices;
        savedDatabase_ = s_pServices->currentDatabase;
        savedGlobals_ = s_pServices->globals;
        db_ = std::make_unique<KyDbDatabase>();
        s_pServices->currentDatabase = db_.get();
        s_pServices->globals = &globals_;
    }

    void TearDown() override {
        s_pServices = savedServices_;  // a test may take the services object away
        EXPECT_EQ(kysim::openObjects(), 0) << "an object was left open";
        // The library never deletes the last record; the test, as the host, does.
        delete globals_.lastDimComponent;
        globals_.lastDimComponent = nullptr;
        EXPECT_EQ(kysim::violations(), 0) << "the open and close protocol was breached";
        EXPECT_EQ(kysim::pendingFaults(), 0) << "an injected failure never took effect";
        kysim::clearFaults();
        s_pServices->currentDatabase = savedDatabase_;
        s_pServices->globals = savedGlobals_;
        db_.reset();
        EXPECT_EQ(kysim::liveObjects(), liveObjects_) << "a database object was leaked";
        EXPECT_EQ(kysim::liveRxObjects(), liveRxObjects_) << "a runtime object was leaked";
        EXPECT_EQ(kysim::liveBlocks(), liveBlocks_) << "a host block was leaked";
    }

    // Appends entity to the block named block of db and closes it, through the host alone.
    static KyDbObjectId appendClosed(KyDbDatabase& db, KyDbEntity* entity,
                                     const char* block = "*Model_Space") {
        KyDbBlockTable* table = nullptr;
        KyDbBlockTableRecord* record = nullptr;
        KyDbObjectId id;
        EXPECT_EQ(db.getSymbolTable(table, KyDb::kOpenForRead), Torv::eSuccess);
        EXPECT_EQ(table->getAt(block, record, KyDb::kOpenForWrite), Torv::eSuccess);
        EXPECT_EQ(table->close(), Torv::eSuccess);
        EXPECT_EQ(record->appendKyDbEntity(id, entity), Torv::eSuccess);
        EXPECT_EQ(record->close(), Torv::eSuccess);
        EXPECT_EQ(entity->close(), Torv::eSuccess);
        return id;
    }

    KyDbObjectId appendClosed(KyDbEntity* entity, const char* block = "*Model_Space") {
        return appendClosed(*db_, entity, block);
    }

    static KyDbDimension* newDimension(double length = 2.0) {
        return new KyDbDimension(KyGePoint3d(0, 0, 0), KyGePoint3d(length, 0, 0),
                                 KyGePoint3d(0, 1, 0));
    }

    std::unique_ptr<KyDbDatabase> db_;
    KyDbGlobals globals_;

  private:
    int liveObjects_ = 0;
    int liveRxObjects_ = 0;
    int liveBlocks_ = 0;
    KyHostServices* savedServices_ = nullptr;
    KyDbDatabase* savedDatabase_ = nullptr;
    KyDbGlobals* savedGlobals_ = nullptr;
};

// What get writes into an identifier that starts as kUnchanged: kUnchanged itself when the
// component holds no identifier.
inline const KyDbObjectId kUnchanged(0xabcdef);

inline KyDbObjectId idOf(const KyDmComponent& component) {
    KyDbObjectId id = kUnchanged;
    component.get(id);
    return id;
}

// The object the component holds by pointer, or null.
inline const KyDbObject* pointerOf(const KyDmComponent& component) {
    return static_cast<const KyDbObject*>(component);
}

}  // namespace velto_test

#endif  // VELTO_TESTS_DATABASE_DATABASE_FIXTURE_H
