// The last dimension: recording by pointer and identifier, opening, closing and cloning.
#include "database_fixture.h"

#include <kyhost.h>
#include <velto15.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using velto_test::DatabaseTest;

namespace {

using LastDimensionTest = DatabaseTest;

// A null pointer removes the component itself, so getLastDim gives null. A null identifier, in the
// next test, leaves a component behind.
TEST_F(LastDimensionTest, NullPointerClearsTheRecord) {
    ASSERT_EQ(Velto::setLastDim(appendClosed(newDimension())), Torv::eSuccess);
    ASSERT_NE(Velto::getLastDim(), nullptr);
    // The cast selects the overload that takes a dimension rather than the one that takes an
    // identifier.
    EXPECT_EQ(Velto::setLastDim(static_cast<KyDbDimension*>(nullptr)), Torv::eSuccess);
    EXPECT_EQ(Velto::getLastDim(), nullptr);
    EXPECT_EQ(Velto::openLastDim(), nullptr);
    EXPECT_EQ(Velto::cloneLastDim(), nullptr);
    // Closing with no record at all has to be harmless; the fixture would count a breach of the
    // protocol at the end.
    Velto::closeLastDim();
}

TEST_F(LastDimensionTest, NullIdentifierLeavesARecordThatOpensNothing) {
    EXPECT_EQ(Velto::setLastDim(KyDbObjectId()), Torv::eSuccess);
    EXPECT_NE(Velto::getLastDim(), nullptr);
    EXPECT_EQ(Velto::openLastDim(), nullptr);
}

// The pointer passed in belongs to a dimension that is already in the drawing, so the record keeps
// its identifier and not the pointer. It then has to be opened to be used and closed afterwards.
TEST_F(LastDimensionTest, DimensionOfTheDatabaseIsRecordedByIdentifierAndOpenedForRead) {
    KyDbDimension* dimension = newDimension();
    const KyDbObjectId id = appendClosed(dimension);
    ASSERT_EQ(Velto::setLastDim(dimension), Torv::eSuccess);
    KyDbObjectId recorded;
    Velto::getLastDim()->get(recorded);
    EXPECT_EQ(recorded, id);

    EXPECT_EQ(Velto::openLastDim(), dimension);
    EXPECT_TRUE(dimension->isReadEnabled());
    EXPECT_FALSE(dimension->isWriteEnabled());
    Velto::closeLastDim();
    EXPECT_FALSE(dimension->isReadEnabled());

    EXPECT_EQ(Velto::openLastDim(), dimension);
    EXPECT_EQ(Velto::openLastDim(), dimension);  // one opening, not two
    Velto::closeLastDim();
    // The append accounts for one opening and one closing, and each round above for one more of
    // both, which makes three and three. Had the repeated openLastDim opened the object again,
    // there would be four openings against three closings.
    EXPECT_EQ(kysim::timesOpened(id), kysim::timesClosed(id));
}

// A dimension without a database has no other owner, so the record owns it. Nothing is opened for
// it, and closeLastDim leaves it usable.
TEST_F(LastDimensionTest, DimensionOfNoDatabaseIsReturnedWithoutOpeningAndDeletedOnReplacement) {
    const int live = kysim::liveObjects();
    KyDbDimension* dimension = newDimension();
    ASSERT_EQ(Velto::setLastDim(dimension), Torv::eSuccess);
    EXPECT_EQ(Velto::openLastDim(), dimension);
    EXPECT_EQ(kysim::openObjects(), 0);
    Velto::closeLastDim();
    EXPECT_EQ(Velto::openLastDim(), dimension);

    EXPECT_EQ(Velto::setLastDim(dimension), Torv::eSuccess);  // the same one: kept
    EXPECT_EQ(Velto::openLastDim(), dimension);
    // One object more than at the start means that recording the same pointer again neither
    // deleted nor copied the dimension. Deleting the old record's dimension before comparing would
    // leave the new record with a dangling pointer.
    EXPECT_EQ(kysim::liveObjects(), live + 1);

    // A record that holds a null identifier replaces the component, and the dimension it owned is
    // deleted with it, which brings the count back to the start.
    ASSERT_EQ(Velto::setLastDim(KyDbObjectId()), Torv::eSuccess);
    EXPECT_EQ(kysim::liveObjects(), live);
}

// Objects whose class the host does not know.
class ClasslessLine : public KyDbLine {
  public:
    KyRxClass* isA() const override { return nullptr; }
};

// It is still a KyDbDimension in C++ although isA gives null, so it must be accepted where
// ClasslessLine is refused. Code that asks the class object for its ancestry has to allow for null
// first.
class ClasslessDimension : public KyDbDimension {
  public:
    KyRxClass* isA() const override { return nullptr; }
};

TEST_F(LastDimensionTest, RecordThatCannotBeShownIsRejectedAndClosed) {
    // The block must exist before the rows are built, because the third row appends its dimension
    // to it by name.
    const KyDbObjectId frame = db_->addBlock("Frame");
    struct Row {
        const char* name;
        KyDbObjectId id;
    };
    const Row rows[] = {
        {"not a dimension", appendClosed(new KyDbLine)},
        {"no class and not a dimension", appendClosed(new ClasslessLine)},
        {"a dimension in another block", appendClosed(newDimension(), "Frame")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(Velto::setLastDim(row.id), Torv::eSuccess);
        EXPECT_EQ(Velto::openLastDim(), nullptr);
        EXPECT_EQ(kysim::openObjects(), 0);
        // The append already counts once on both sides, so the two counts stay equal only if
        // whatever openLastDim opened in order to look at it was closed again before null was
        // returned.
        EXPECT_EQ(kysim::timesOpened(row.id), kysim::timesClosed(row.id));
        KyDbObjectId recorded;
        Velto::getLastDim()->get(recorded);
        EXPECT_EQ(recorded, row.id) << "the record stays";
        // A refused openLastDim leaves nothing to close, so this call must not close the object a
        // second time.
        Velto::closeLastDim();
    }

    auto* classless = new ClasslessDimension;
    ASSERT_EQ(Velto::setLastDim(appendClosed(classless)), Torv::eSuccess);
    EXPECT_EQ(Velto::openLastDim(), classless) << "a dimension without a class is one still";
    Velto::closeLastDim();

    // the dimension in "Frame" shows once Frame is the current space
    ASSERT_EQ(Velto::setLastDim(rows[2].id), Torv::eSuccess);
    // The identifier and its record are unchanged; just the current space differs. The dimension
    // is therefore judged against the space current at the time of opening, not against model
    // space and not when it is recorded.
    ASSERT_EQ(db_->setCurrentSpace(frame), Torv::eSuccess);
    KyDbDimension* shown = Velto::openLastDim();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ownerBlockId(), frame);
    Velto::closeLastDim();
}

TEST_F(LastDimensionTest, RecordOutlastsAConditionThatStopsItFromOpening) {
    KyDbDatabase other;
    // Shared by both lambdas of the last row: begin opens the dimension through it and end closes
    // it.
    KyDbObject* writer = nullptr;
    struct Row {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
    };
    const Row rows[] = {
        {"another drawing current", [&] { s_pServices->currentDatabase = &other; },
         [&] { s_pServices->currentDatabase = db_.get(); }},
        {"no drawing current", [&] { s_pServices->currentDatabase = nullptr; },
         [&] { s_pServices->currentDatabase = db_.get(); }},
        {"open for write elsewhere",
         [&] {
             KyDbObjectId id;
             Velto::getLastDim()->get(id);
             // A failed ASSERT leaves just this lambda, not the test, so the checks after begin
             // would still run.
             ASSERT_EQ(kydbOpenKyDbObject(writer, id, KyDb::kOpenForWrite), Torv::eSuccess);
         },
         [&] {
             // The host counts each refused reading (of openLastDim and cloneLastDim) as a
             // breach; here they are the point.
             EXPECT_EQ(kysim::violations(kysim::Violation::kOpenWhileOpen), 2);
             // The breaches were provoked on purpose and must be wiped here, or the fixture's
             // check for none would fail at the end.
             kysim::resetViolations();
             EXPECT_EQ(writer->close(), Torv::eSuccess);
         }},
    };
    KyDbDimension* dimension = newDimension();
    const KyDbObjectId id = appendClosed(dimension);
    ASSERT_EQ(Velto::setLastDim(id), Torv::eSuccess);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.begin();
        EXPECT_EQ(Velto::openLastDim(), nullptr);
        EXPECT_EQ(Velto::cloneLastDim(), nullptr);
        KyDbObjectId recorded;
        Velto::getLastDim()->get(recorded);
        EXPECT_EQ(recorded, id) << "the record stays";
        row.end();
        // The record was not set again since before the loop, so success here shows that the
        // failed attempts neither dropped nor altered it.
        EXPECT_EQ(Velto::openLastDim(), dimension) << "opens again once the condition passed";
        Velto::closeLastDim();
    }
    EXPECT_EQ(kysim::timesOpened(id), kysim::timesClosed(id));
}

TEST_F(LastDimensionTest, DimensionOfAnotherDatabaseIsNotOpened) {
    KyDbDatabase other;
    const KyDbObjectId id = appendClosed(other, newDimension());
    ASSERT_EQ(Velto::setLastDim(id), Torv::eSuccess);
    EXPECT_EQ(Velto::openLastDim(), nullptr);
    // The count stays at one, so the dimension was refused from its identifier's database alone,
    // without being opened and closed again.
    EXPECT_EQ(kysim::timesOpened(id), 1);  // its append only
}

// The clone belongs to the caller, hence the unique_ptr. Its measurement of 5.0 is the distance
// from (0,0,0) to (5,0,0) given to newDimension, so the copy carries the geometry.
TEST_F(LastDimensionTest, CloneIsACopyOfNoDatabaseAndTheRecordIsClosedAgain) {
    KyDbDimension* dimension = newDimension(5.0);
    const KyDbObjectId id = appendClosed(dimension);
    ASSERT_EQ(Velto::setLastDim(id), Torv::eSuccess);
    std::unique_ptr<KyDbDimension> copy(Velto::cloneLastDim());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), dimension);
    EXPECT_EQ(copy->database(), nullptr);
    EXPECT_EQ(copy->measurement(), 5.0);
    EXPECT_EQ(kysim::openObjects(), 0);

    // The failure comes after the record has been opened for the copy, so this path has to close
    // it too before it returns null.
    kysim::failCall(kysim::Call::kClone, Torv::eOutOfMemory);
    EXPECT_EQ(Velto::cloneLastDim(), nullptr);
    EXPECT_EQ(kysim::openObjects(), 0);
    EXPECT_EQ(kysim::timesOpened(id), kysim::timesClosed(id));
}

// A dimension whose copy is a line.
class DimensionCopiedAsLine : public KyDbDimension {
  protected:
    KyDbEntity* copyEntity() const override { return new KyDbLine; }
};

// The host's clone succeeds here but yields a line. The library has to check the type of the
// result and delete what it cannot return, since nobody else holds it.
TEST_F(LastDimensionTest, CloneThatIsNoDimensionIsDeletedAndNullReturned) {
    auto* dimension = new DimensionCopiedAsLine;
    const KyDbObjectId id = appendClosed(dimension);
    ASSERT_EQ(Velto::setLastDim(id), Torv::eSuccess);
    const int live = kysim::liveObjects();
    EXPECT_EQ(Velto::cloneLastDim(), nullptr);
    EXPECT_EQ(kysim::liveObjects(), live) << "the line was leaked";
    EXPECT_EQ(kysim::timesOpened(id), kysim::timesClosed(id));
}

TEST_F(LastDimensionTest, CloneOfADimensionOfNoDatabase) {
    ASSERT_EQ(Velto::setLastDim(newDimension(3.0)), Torv::eSuccess);
    std::unique_ptr<KyDbDimension> copy(Velto::cloneLastDim());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->measurement(), 3.0);
    // The record must keep its own dimension. If both pointers were the same, the unique_ptr would
    // delete it once and the record's component a second time.
    EXPECT_NE(static_cast<KyDbObject*>(*Velto::getLastDim()), copy.get());
}

TEST_F(LastDimensionTest, EachRecordReplacesThePreviousOne) {
    const KyDbObjectId id = appendClosed(newDimension());
    const int live = kysim::liveRxObjects();
    ASSERT_EQ(Velto::setLastDim(id), Torv::eSuccess);
    ASSERT_EQ(Velto::setLastDim(id), Torv::eSuccess);
    // The dimension of id was counted beforehand, so just the component is new, and recording
    // twice still leaves one. A leaked first component would give live + 2.
    EXPECT_EQ(kysim::liveRxObjects(), live + 1);
    ASSERT_EQ(Velto::setLastDim(newDimension()), Torv::eSuccess);
    ASSERT_EQ(Velto::setLastDim(newDimension()), Torv::eSuccess);
    EXPECT_EQ(kysim::liveRxObjects(), live + 2);  // one component and its dimension
}

TEST_F(LastDimensionTest, RecordOfAnOpenedDimensionIsClosedWhenReplaced) {
    KyDbDimension* dimension = newDimension();
    const KyDbObjectId id = appendClosed(dimension);
    ASSERT_EQ(Velto::setLastDim(id), Torv::eSuccess);
    ASSERT_EQ(Velto::openLastDim(), dimension);
    ASSERT_EQ(Velto::setLastDim(KyDbObjectId()), Torv::eSuccess);
    // The replaced record is the one that had the dimension open, so it has to close it on its way
    // out; a later closeLastDim would act on the new record.
    EXPECT_FALSE(dimension->isReadEnabled());
}

TEST_F(LastDimensionTest, DefaultGlobalsServeWhenTheServicesHaveNone) {
    s_pServices->globals = nullptr;
    ASSERT_EQ(Velto::setLastDim(KyDbObjectId()), Torv::eSuccess);
    KyDbGlobals* defaults = getDefaultGlobals();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(Velto::getLastDim(), defaults->lastDimComponent);
    EXPECT_EQ(globals_.lastDimComponent, nullptr);
    // The fixture deletes the record of globals_ alone, so a record in the defaults has to be
    // deleted here. The pointer is reset because the defaults outlive this test and the next one
    // asserts that they start empty.
    delete defaults->lastDimComponent;
    defaults->lastDimComponent = nullptr;
}

TEST_F(LastDimensionTest, WithoutServicesObjectThereIsNoCurrentDrawing) {
    KyDbDimension* dimension = newDimension();
    const KyDbObjectId id = appendClosed(dimension);
    // Kept because the services object is needed again before the end of the test, earlier than
    // the fixture restores it.
    KyHostServices* const services = s_pServices;
    s_pServices = nullptr;
    KyDbGlobals* defaults = getDefaultGlobals();
    ASSERT_NE(defaults, nullptr);
    ASSERT_EQ(defaults->lastDimComponent, nullptr);
    // Recording needs globals but no current drawing, so it succeeds on the defaults, while
    // opening and cloning below give null.
    ASSERT_EQ(Velto::setLastDim(id), Torv::eSuccess);
    EXPECT_EQ(Velto::getLastDim(), defaults->lastDimComponent);
    EXPECT_EQ(Velto::openLastDim(), nullptr);
    EXPECT_EQ(Velto::cloneLastDim(), nullptr);
    Velto::closeLastDim();

    // Back with services whose globals are the defaults: the same record opens.
    s_pServices = services;
    // Without this, the restored services would lead to globals_, which has no record, and the one
    // made above would not be found.
    s_pServices->globals = nullptr;
    EXPECT_EQ(Velto::openLastDim(), dimension);
    Velto::closeLastDim();
    delete defaults->lastDimComponent;
    defaults->lastDimComponent = nullptr;
}

TEST_F(LastDimensionTest, WithoutGlobalsObjectNothingIsRecorded) {
    s_pServices->globals = nullptr;
    kysim::setDefaultGlobalsAvailable(false);
    auto dimension = std::unique_ptr<KyDbDimension>(newDimension());
    // With nowhere to keep a record the call fails and does not take the dimension, which the
    // unique_ptr then deletes.
    EXPECT_EQ(Velto::setLastDim(dimension.get()), Torv::eNullPointer);
    EXPECT_EQ(Velto::setLastDim(KyDbObjectId()), Torv::eNullPointer);
    EXPECT_EQ(Velto::getLastDim(), nullptr);
    EXPECT_EQ(Velto::openLastDim(), nullptr);
    EXPECT_EQ(Velto::cloneLastDim(), nullptr);
    Velto::closeLastDim();
    // The fixture does not undo this switch, so it has to be turned back here. The next line also
    // needs it, since it reads through the pointer that getDefaultGlobals returns.
    kysim::setDefaultGlobalsAvailable(true);
    EXPECT_EQ(getDefaultGlobals()->lastDimComponent, nullptr);
}

}  // namespace
