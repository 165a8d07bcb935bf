// KyDmComponent: its three shapes, opening and closing across them, ownership and copies.
#include "database_fixture.h"

#include <kyhost.h>
#include <velto15.h>

#include <gtest/gtest.h>

#include <memory>

using velto_test::DatabaseTest;
using velto_test::idOf;
using velto_test::kUnchanged;
using velto_test::pointerOf;

namespace {

using ComponentTest = DatabaseTest;

// Takes KyDmComponent through its shapes (empty, holding an identifier, holding a pointer) and
// checks what it opens, closes, deletes and copies. pointerOf and idOf show what the component
// holds, with kUnchanged standing for an identifier that was not written. The host's counters show
// the rest: timesOpened against timesClosed for openings, liveObjects for deletions. An object
// added by appendClosed already has one opening and one closing on its count.
TEST_F(ComponentTest, EmptyComponentOpensNothingAndLeavesGetsArgument) {
    KyDmComponent component;
    EXPECT_EQ(component.open(KyDb::kOpenForRead), nullptr);
    EXPECT_EQ(idOf(component), kUnchanged);
    EXPECT_EQ(pointerOf(component), nullptr);
    component.close();
    EXPECT_EQ(pointerOf(component), nullptr);
}

// The identifier outlives each opening, so a closed component gives no pointer but can be opened
// again. The raw line pointer stays good for comparison because the database keeps the object.
TEST_F(ComponentTest, ByIdentifierOpensThroughTheIdentifierAndCloseDropsThePointer) {
    auto* line = new KyDbLine;
    const KyDbObjectId id = appendClosed(line);
    KyDmComponent component(id);
    EXPECT_EQ(pointerOf(component), nullptr);
    EXPECT_EQ(idOf(component), id);

    EXPECT_EQ(component.open(KyDb::kOpenForWrite), line);
    EXPECT_TRUE(line->isWriteEnabled());
    EXPECT_EQ(pointerOf(component), line);
    component.close();
    EXPECT_FALSE(line->isReadEnabled());
    EXPECT_EQ(pointerOf(component), nullptr);
    EXPECT_EQ(idOf(component), id);

    EXPECT_EQ(component.open(KyDb::kOpenForRead), line);
    component.close();
    EXPECT_EQ(kysim::timesOpened(id), 3);  // the append and two openings
    EXPECT_EQ(kysim::timesClosed(id), 3);
}

// The component must close its own reading before it asks for writing. Both counts end at 3: the
// append, the reading and the writing.
TEST_F(ComponentTest, OpeningAgainEndsTheComponentsOwnOpeningFirst) {
    auto* line = new KyDbLine;
    const KyDbObjectId id = appendClosed(line);
    KyDmComponent component(id);
    ASSERT_EQ(component.open(KyDb::kOpenForRead), line);
    ASSERT_EQ(component.open(KyDb::kOpenForWrite), line);
    EXPECT_TRUE(line->isWriteEnabled());
    component.close();
    EXPECT_EQ(kysim::timesClosed(id), kysim::timesOpened(id));
}

TEST_F(ComponentTest, ErasedObjectOpensOnlyWhenErasedObjectsAreAskedFor) {
    auto* line = new KyDbLine;
    const KyDbObjectId id = appendClosed(line);
    // The object is erased through the host and closed again before the component sees it, so that
    // no other opening can affect the results below.
    KyDbObject* object = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(object, id, KyDb::kOpenForWrite), Torv::eSuccess);
    ASSERT_EQ(object->erase(), Torv::eSuccess);
    ASSERT_EQ(object->close(), Torv::eSuccess);

    KyDmComponent component(id);
    EXPECT_EQ(component.open(KyDb::kOpenForRead, true), line);
    component.close();
    EXPECT_EQ(idOf(component), id);
    EXPECT_EQ(component.open(KyDb::kOpenForRead, false), nullptr);
    EXPECT_EQ(idOf(component), kUnchanged);  // emptied
    // Asking for erased objects worked above, but the failed open has emptied the component, so
    // there is no identifier left to open.
    EXPECT_EQ(component.open(KyDb::kOpenForRead, true), nullptr);
}

// Whatever the reason for the failure, open must return null, drop the identifier and leave
// nothing open.
TEST_F(ComponentTest, FailedOpenEmptiesTheComponent) {
    KyDbDatabase other;
    const KyDbObjectId foreign = appendClosed(other, new KyDbLine);
    const KyDbObjectId here = appendClosed(new KyDbLine);
    struct Row {
        const char* name;
        KyDbObjectId id;
        bool injectFailure;
        bool withoutServices;
    };
    const Row rows[] = {
        {"identifier of another database", foreign, false, false},
        {"identifier of no object", KyDbObjectId(0xfffffff0u), false, false},
        {"host refuses to open", here, true, false},
        {"no services object, so no current database", here, false, true},
    };
    // Kept because one row sets the global pointer to null.
    KyHostServices* const services = s_pServices;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The failure is armed just before the open it is meant for.
        if (row.injectFailure) {
            kysim::failCall(kysim::Call::kOpenObject, Torv::eNotAvailable);
        }
        if (row.withoutServices) {
            s_pServices = nullptr;
        }
        KyDmComponent component(row.id);
        EXPECT_EQ(component.open(KyDb::kOpenForRead), nullptr);
        EXPECT_EQ(idOf(component), kUnchanged);
        EXPECT_EQ(pointerOf(component), nullptr);
        EXPECT_EQ(kysim::openObjects(), 0);
        // Put back before the component goes out of scope at the end of the body, so its
        // destructor runs with the services present. The checks above are EXPECTs, which do not
        // leave the loop, so this line is reached even when one fails.
        s_pServices = services;
    }
    EXPECT_EQ(kysim::timesOpened(here), 1);     // only its append
    EXPECT_EQ(kysim::timesOpened(foreign), 1);  // only its append
}

// An object of no database is not opened through the host: open returns the held pointer and the
// count of open objects stays 0. close must keep the pointer, since there is no identifier to find
// the object by again.
TEST_F(ComponentTest, ByPointerToAnObjectOfNoDatabaseOpensNothing) {
    auto* line = new KyDbLine;
    KyDmComponent component(line);
    EXPECT_EQ(component.open(KyDb::kOpenForWrite), line);
    EXPECT_EQ(kysim::openObjects(), 0);
    EXPECT_EQ(idOf(component), KyDbObjectId());  // the object's own, null identifier
    component.close();
    EXPECT_EQ(pointerOf(component), line);
}

// Opens the object of id for read through the host alone, as a holder that hands it on.
KyDbObject* openForRead(KyDbObjectId id) {
    KyDbObject* object = nullptr;
    // An EXPECT and not an ASSERT, because a fatal assertion can stand only in a function that
    // returns void.
    EXPECT_EQ(kydbOpenKyDbObject(object, id, KyDb::kOpenForRead), Torv::eSuccess);
    return object;
}

TEST_F(ComponentTest, ByPointerToADatabaseObjectClosesItAndOpensThroughItsIdentifier) {
    auto* line = new KyDbLine;
    const KyDbObjectId id = appendClosed(line);
    KyDmComponent component(openForRead(id));
    EXPECT_EQ(idOf(component), id);
    // Opening for write succeeds only once the reading handed in is closed.
    EXPECT_EQ(component.open(KyDb::kOpenForWrite), line);
    EXPECT_TRUE(line->isWriteEnabled());
    // One opening, not two: the reading handed in has been replaced by the component's writing.
    // With the append, the object is opened and closed three times by the end.
    EXPECT_EQ(kysim::openObjects(), 1);
    component.close();
    EXPECT_EQ(pointerOf(component), nullptr);
    EXPECT_EQ(idOf(component), id);
    EXPECT_EQ(kysim::timesClosed(id), kysim::timesOpened(id));
}

// The object lives in a database other than the current one, so opening by its identifier fails.
// The reading handed in must be closed all the same, or it would stay open with nobody holding it.
TEST_F(ComponentTest, FailedOpenClosesTheObjectHandedIn) {
    KyDbDatabase other;
    const KyDbObjectId id = appendClosed(other, new KyDbLine);
    KyDmComponent component(openForRead(id));
    EXPECT_EQ(component.open(KyDb::kOpenForRead), nullptr);
    EXPECT_EQ(idOf(component), kUnchanged);
    EXPECT_EQ(pointerOf(component), nullptr);
    EXPECT_EQ(kysim::openObjects(), 0);
}

// A handed-in opening is the component's to close, either in its destructor (first block) or in
// close (second block).
TEST_F(ComponentTest, DatabaseObjectHandedInByPointerIsClosedExactlyOnce) {
    auto* line = new KyDbLine;
    const KyDbObjectId id = appendClosed(line);
    { KyDmComponent component(openForRead(id)); }
    EXPECT_FALSE(line->isReadEnabled());
    EXPECT_EQ(kysim::timesClosed(id), 2);  // the append's and the component's

    {
        KyDmComponent component(openForRead(id));
        component.close();
        EXPECT_FALSE(line->isReadEnabled());
        EXPECT_EQ(pointerOf(component), nullptr) << "a closed object is not handed out";
        EXPECT_EQ(idOf(component), id);
        // Neither this second close nor the destructor after it may close the object again: the
        // count ends at 3, for the append and one closing in each block.
        component.close();
    }
    EXPECT_EQ(kysim::timesClosed(id), 3);
    EXPECT_EQ(line->database(), db_.get());
}

// The database decides ownership: an object outside any database is deleted with its component,
// while one inside a database is merely closed.
TEST_F(ComponentTest, DestructionDeletesOnlyAnObjectOfNoDatabase) {
    const int live = kysim::liveObjects();
    { KyDmComponent owner(new KyDbLine); }
    EXPECT_EQ(kysim::liveObjects(), live);

    auto* line = new KyDbLine;
    const KyDbObjectId id = appendClosed(line);
    {
        KyDmComponent component(id);
        ASSERT_EQ(component.open(KyDb::kOpenForWrite), line);
    }
    EXPECT_FALSE(line->isReadEnabled());  // closed, still the drawing's
    EXPECT_EQ(line->database(), db_.get());
}

TEST_F(ComponentTest, SetReleasesThePreviousObjectButKeepsTheOneItOwns) {
    const int live = kysim::liveObjects();
    auto* first = new KyDbLine;
    KyDmComponent component(first);
    // Setting the pointer already held must not release it first, since that would delete the
    // object and leave the component pointing at freed memory.
    component.set(first);
    EXPECT_EQ(pointerOf(component), first);
    EXPECT_EQ(kysim::liveObjects(), live + 1);
    component = static_cast<KyDbObject*>(first);
    EXPECT_EQ(pointerOf(component), first);

    component = static_cast<KyDbObject*>(new KyDbCircle);
    EXPECT_EQ(kysim::liveObjects(), live + 1);  // first was deleted

    const KyDbObjectId id = appendClosed(new KyDbLine);
    component = id;
    EXPECT_EQ(kysim::liveObjects(), live + 1);  // the circle went, the drawing's line came
    EXPECT_EQ(idOf(component), id);
    // A null identifier empties the component, so nothing is written for it, unlike a held object
    // of no database, whose own null identifier is reported.
    component.set(KyDbObjectId());
    EXPECT_EQ(idOf(component), kUnchanged);
}

// The pointer is the same both times, but each openForRead is an opening of its own. The component
// must close the earlier one: three openings (the append and two readings) less two closings leave
// 1.
TEST_F(ComponentTest, HandingInTheHeldDatabaseObjectAgainClosesThePreviousOpening) {
    auto* line = new KyDbLine;
    const KyDbObjectId id = appendClosed(line);
    KyDmComponent component(openForRead(id));
    component.set(openForRead(id));
    EXPECT_EQ(pointerOf(component), line);
    EXPECT_EQ(kysim::timesOpened(id) - kysim::timesClosed(id), 1);
    component.close();
    EXPECT_FALSE(line->isReadEnabled());
}

TEST_F(ComponentTest, CopiesNeverShareAnOwnedObjectOrAnOpening) {
    auto* circle = new KyDbCircle(KyGePoint3d(1, 2, 3), 4.0);
    KyDmComponent owner(circle);
    // The object has no database and belongs to owner, so the copy needs a clone; with a shared
    // pointer both destructors would delete the same circle.
    KyDmComponent copy(owner);
    const KyDbObject* copied = pointerOf(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, circle);
    EXPECT_EQ(static_cast<const KyDbCircle*>(copied)->radius(), 4.0);

    auto* line = new KyDbLine;
    const KyDbObjectId id = appendClosed(line);
    KyDmComponent opened(id);
    ASSERT_EQ(opened.open(KyDb::kOpenForRead), line);
    // From a component that holds an identifier the copy takes the identifier alone. The opening
    // stays with the source, which remains the one to close it.
    KyDmComponent byId(opened);
    EXPECT_EQ(idOf(byId), id);
    EXPECT_EQ(pointerOf(byId), nullptr);

    KyDmComponent handedIn(openForRead(id));
    KyDmComponent handedInCopy(handedIn);
    EXPECT_EQ(idOf(handedInCopy), id);
    EXPECT_EQ(pointerOf(handedInCopy), nullptr) << "only the original closes the object";
    EXPECT_EQ(pointerOf(handedIn), line);

    copy = opened;  // the copy's own circle is released
    EXPECT_EQ(idOf(copy), id);
    EXPECT_EQ(pointerOf(copy), nullptr);
    // Assigning a component to itself must not lose the identifier by releasing the target before
    // the source is read.
    const KyDmComponent& self = copy;
    copy = self;
    EXPECT_EQ(idOf(copy), id);
    opened = handedIn;  // the reading opened lets go; the one handed in stays with handedIn
    EXPECT_EQ(pointerOf(opened), nullptr);
    EXPECT_EQ(idOf(opened), id);
    // Opened three times (the append, opened's reading, the one handed in) and closed twice (the
    // append, opened's reading on assignment), which leaves 1.
    EXPECT_EQ(kysim::timesOpened(id) - kysim::timesClosed(id), 1);
    // handedIn closes the last reading when it goes; the fixture checks nothing stays open.
}

// A runtime object of no database class, as a stray clone() may give.
class PlainRxObject : public KyRxObject {};

// An object of no database whose clone() is not a database object.
class ClonesIntoAPlainObject : public KyDbObject {
  public:
    // The caller owns the new object, so whoever finds that it is no database object still has to
    // delete it.
    KyRxObject* clone() const override { return new PlainRxObject; }
};

TEST_F(ComponentTest, CopyOfAnObjectWhoseCloneIsNoDatabaseObjectIsEmpty) {
    KyDmComponent owner(new ClonesIntoAPlainObject);
    // Counted after owner and its object exist, so an equal count after the block means that the
    // stray clone was deleted. The count is of all runtime objects, because the clone is not a
    // database object.
    const int live = kysim::liveRxObjects();
    {
        KyDmComponent copy(owner);
        EXPECT_EQ(pointerOf(copy), nullptr);
        EXPECT_EQ(idOf(copy), kUnchanged);
    }
    EXPECT_EQ(kysim::liveRxObjects(), live) << "the stray clone was leaked";
    EXPECT_NE(pointerOf(owner), nullptr);
}

// When the clone fails the copy must come out empty, not fall back on sharing the original's
// pointer, and the original keeps its object.
TEST_F(ComponentTest, CopyOfAnObjectThatCannotBeClonedIsEmpty) {
    KyDmComponent owner(new KyDbLine);
    kysim::failCall(kysim::Call::kClone, Torv::eOutOfMemory);
    KyDmComponent copy(owner);
    EXPECT_EQ(pointerOf(copy), nullptr);
    EXPECT_EQ(idOf(copy), kUnchanged);
    EXPECT_NE(pointerOf(owner), nullptr);
}

}  // namespace
