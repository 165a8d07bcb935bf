// The last dimension when no memory is left for a new record.
#include "database_fixture.h"

#include <kyhost.h>
#include <velto15.h>
#include "allocation_watch.h"

#include <gtest/gtest.h>

#include <memory>

using velto_test::DatabaseTest;

namespace {

using LastDimensionMemoryTest = DatabaseTest;

// Two checks are needed: the component must be the same object as before, and it must still hold
// the first identifier. A record overwritten in place would pass the first check and fail the
// second.
TEST_F(LastDimensionMemoryTest, IdentifierWithoutMemoryKeepsThePreviousRecord) {
    const KyDbObjectId previous = appendClosed(newDimension());
    const KyDbObjectId next = appendClosed(newDimension());
    ASSERT_EQ(Velto::setLastDim(previous), Torv::eSuccess);
    KyDmComponent* record = Velto::getLastDim();
    Torv::ErrorStatus status = Torv::eSuccess;
    {
        velto_test::AllocationWatch noMemory(0);
        status = Velto::setLastDim(next);
    }
    EXPECT_EQ(status, Torv::eOutOfMemory);
    EXPECT_EQ(Velto::getLastDim(), record);
    KyDbObjectId recorded;
    record->get(recorded);
    EXPECT_EQ(recorded, previous);
}

TEST_F(LastDimensionMemoryTest, DimensionWithoutMemoryStaysTheCallers) {
    ASSERT_EQ(Velto::setLastDim(appendClosed(newDimension())), Torv::eSuccess);
    const int live = kysim::liveRxObjects();
    // The test keeps ownership because the failed call does not take the dimension. Had the
    // library kept or deleted it, it would be deleted twice.
    auto dimension = std::unique_ptr<KyDbDimension>(newDimension());
    Torv::ErrorStatus status = Torv::eSuccess;
    {
        velto_test::AllocationWatch noMemory(0);
        status = Velto::setLastDim(dimension.get());
    }
    EXPECT_EQ(status, Torv::eOutOfMemory);
    EXPECT_EQ(Velto::getLastDim(), nullptr) << "the previous record is gone";
    // The count was taken with the old record alive: one component less and one dimension more
    // give the same number.
    EXPECT_EQ(kysim::liveRxObjects(), live) << "the old record went, the dimension stayed";
}

}  // namespace
