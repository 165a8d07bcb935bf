// KyDmComponent at the edges of its shapes: copies of nothing, set(nullptr), an owned object
// copied by assignment, and an opening handed back while the identifier is held.
#include "database_fixture.h"

#include <kyhost.h>
#include <velto15.h>

#include <gtest/gtest.h>

using velto_test::DatabaseTest;
using velto_test::idOf;
using velto_test::kUnchanged;
using velto_test::pointerOf;

namespace {

using ComponentShapesTest = DatabaseTest;

void expectEmpty(KyDmComponent& component) {
    EXPECT_EQ(pointerOf(component), nullptr);
    EXPECT_EQ(idOf(component), kUnchanged);
    EXPECT_EQ(component.open(KyDb::kOpenForRead), nullptr);
}

TEST_F(ComponentShapesTest, CopiesOfAnEmptyComponentAreEmpty) {
    const KyDmComponent empty;
    KyDmComponent copy(empty);
    expectEmpty(copy);
    KyDmComponent assigned(new KyDbLine);
    assigned = empty;
    expectEmpty(assigned);
}

TEST_F(ComponentShapesTest, SetNullLetsGoOfEveryShape) {
    const int objectsBefore = kysim::liveObjects();
    KyDmComponent empty;
    empty.set(static_cast<KyDbObject*>(nullptr));
    expectEmpty(empty);

    auto* line = new KyDbLine;
    const KyDbObjectId id = appendClosed(line);
    KyDmComponent byId(id);
    byId.set(static_cast<KyDbObject*>(nullptr));
    expectEmpty(byId);

    KyDmComponent opened(id);
    ASSERT_EQ(opened.open(KyDb::kOpenForWrite), line);
    opened.set(static_cast<KyDbObject*>(nullptr));
    EXPECT_FALSE(line->isReadEnabled()) << "the opening was not closed";
    expectEmpty(opened);

    KyDmComponent owning(new KyDbLine);
    EXPECT_EQ(kysim::liveObjects(), objectsBefore + 2);
    owning.set(static_cast<KyDbObject*>(nullptr));
    EXPECT_EQ(kysim::liveObjects(), objectsBefore + 1) << "the owned object was not deleted";
    expectEmpty(owning);
}

TEST_F(ComponentShapesTest, AssignmentFromAnOwnerGivesTheTargetAnObjectOfItsOwn) {
    const int objectsBefore = kysim::liveObjects();
    {
        auto* line = new KyDbLine(KyGePoint3d(1, 2, 0), KyGePoint3d(3, 4, 0));
        KyDmComponent source(line);
        KyDmComponent target(new KyDbCircle);
        target = source;
        EXPECT_EQ(kysim::liveObjects(), objectsBefore + 2);  // the circle gone, a clone made
        ASSERT_NE(pointerOf(target), nullptr);
        EXPECT_NE(pointerOf(target), line);
        EXPECT_EQ(pointerOf(source), line);
        const auto* copied = dynamic_cast<const KyDbLine*>(pointerOf(target));
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->endPoint().x, 3.0);
        EXPECT_EQ(line->endPoint().y, 4.0);  // the source's object is still whole

        target.set(static_cast<KyDbObject*>(nullptr));
        EXPECT_EQ(kysim::liveObjects(), objectsBefore + 1);
        EXPECT_EQ(source.open(KyDb::kOpenForRead), line);
    }
    EXPECT_EQ(kysim::liveObjects(), objectsBefore);
}

// The caller opens the object a second time and hands that opening to the component, which
// holds it by identifier: the component's own opening is closed, the new one taken over.
TEST_F(ComponentShapesTest, OpeningHandedBackWhileTheIdentifierIsHeld) {
    auto* line = new KyDbLine;
    const KyDbObjectId id = appendClosed(line);
    KyDmComponent component(id);
    ASSERT_EQ(component.open(KyDb::kOpenForRead), line);
    KyDbObject* again = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(again, id, KyDb::kOpenForRead), Torv::eSuccess);
    ASSERT_EQ(again, line);
    const int closedBefore = kysim::timesClosed(id);

    component.set(again);
    EXPECT_EQ(kysim::timesClosed(id), closedBefore + 1);
    EXPECT_EQ(pointerOf(component), line);
    EXPECT_TRUE(line->isReadEnabled());  // the handed opening is still open
    component.close();
    EXPECT_EQ(kysim::timesClosed(id), closedBefore + 2);
    EXPECT_EQ(idOf(component), id);
}

}  // namespace
