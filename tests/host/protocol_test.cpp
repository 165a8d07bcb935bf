// The stand-in's drawing database: membership, identifiers, and the strict open and close
// protocol with its counted breaches.
#include "drawing_fixture.h"

#include <kyhost.h>

#include <gtest/gtest.h>

#include <vector>

using velto_test::DrawingTest;

namespace {

// Keeps the test entities at z = 0.
KyGePoint3d point(double x, double y) {
    return KyGePoint3d(x, y, 0.0);
}

using ProtocolTest = DrawingTest;

TEST_F(ProtocolTest, NewDrawingHoldsModelSpaceAsCurrentSpace) {
    EXPECT_FALSE(db_->modelSpaceId().isNull());
    // No call to setCurrentSpace was made, so this is the starting state.
    EXPECT_EQ(db_->currentSpaceId(), db_->modelSpaceId());
    EXPECT_EQ(db_->modelSpaceId().database(), db_.get());

    KyDbBlockTable* table = nullptr;
    ASSERT_EQ(db_->getSymbolTable(table, KyDb::kOpenForRead), Torv::eSuccess);
    KyDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt("*Model_Space", record, KyDb::kOpenForRead), Torv::eSuccess);
    EXPECT_EQ(record->objectId(), db_->modelSpaceId());
    EXPECT_STREQ(record->name(), "*Model_Space");
    // The block table is itself an object with an identifier, and it owns the records.
    EXPECT_EQ(record->ownerBlockId(), db_->blockTableId());
    EXPECT_EQ(record->entityCount(), 0);
    // The table and the record are opened and counted separately, so each needs its own close.
    EXPECT_EQ(kysim::openObjects(), 2);
    EXPECT_EQ(record->close(), Torv::eSuccess);
    EXPECT_EQ(table->close(), Torv::eSuccess);
    EXPECT_EQ(kysim::violations(), 0);
}

TEST_F(ProtocolTest, ObjectOfNoDatabaseTakesNoPartInOpening) {
    KyDbLine line(point(0, 0), point(1, 0));
    EXPECT_TRUE(line.objectId().isNull());
    EXPECT_EQ(line.database(), nullptr);
    EXPECT_TRUE(line.isWriteEnabled());
    EXPECT_EQ(line.close(), Torv::eSuccess);
    // Closing twice is accepted only because the line has no database; for an object in a drawing
    // the second close is a breach.
    EXPECT_EQ(line.close(), Torv::eSuccess);
    EXPECT_EQ(line.setPropertyIndex(7), Torv::eSuccess);
    EXPECT_EQ(line.propertyIndex(), 7);
    EXPECT_EQ(kysim::openObjects(), 0);
    EXPECT_EQ(kysim::violations(), 0);
}

TEST_F(ProtocolTest, AppendedEntityIsOpenForWriteUntilClosed) {
    auto* line = new KyDbLine(point(0, 0), point(1, 0));
    const KyDbObjectId id = appendOpen(line);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(line->objectId(), id);
    EXPECT_EQ(line->database(), db_.get());
    EXPECT_EQ(line->ownerBlockId(), db_->modelSpaceId());
    EXPECT_EQ(id.database(), db_.get());
    EXPECT_TRUE(line->isWriteEnabled());
    EXPECT_EQ(kysim::openObjects(), 1);
    // The append itself counts as an opening, although the line was never opened by identifier.
    // The close below balances it.
    EXPECT_EQ(kysim::timesOpened(id), 1);
    EXPECT_EQ(kysim::entitiesOf(db_->modelSpaceId()), std::vector<KyDbObjectId>{id});

    EXPECT_EQ(line->close(), Torv::eSuccess);
    // Closing ends access, not lifetime: the drawing still owns the line, so the pointer may be
    // asked about its state.
    EXPECT_FALSE(line->isReadEnabled());
    EXPECT_EQ(kysim::timesClosed(id), 1);
    EXPECT_EQ(kysim::violations(), 0);
}

TEST_F(ProtocolTest, ReadersShareAnObjectAndAWriterHoldsItAlone) {
    const KyDbObjectId id = append(new KyDbCircle(point(0, 0), 1.0));
    KyDbObject* first = nullptr;
    KyDbObject* second = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(first, id, KyDb::kOpenForRead), Torv::eSuccess);
    ASSERT_EQ(kydbOpenKyDbObject(second, id, KyDb::kOpenForRead), Torv::eSuccess);
    // Both readers get the same object, not copies. It counts as one open object but holds two
    // openings, and each needs a close.
    EXPECT_EQ(first, second);
    EXPECT_EQ(kysim::openObjects(), 1);

    KyDbObject* writer = nullptr;
    // Refused while any reader remains, even though no writer exists; the pointer must stay null.
    EXPECT_EQ(kydbOpenKyDbObject(writer, id, KyDb::kOpenForWrite), Torv::eWasOpenForRead);
    EXPECT_EQ(writer, nullptr);
    EXPECT_EQ(first->close(), Torv::eSuccess);
    // The writer below can succeed only after this second close; one remaining reader would still
    // refuse it.
    EXPECT_EQ(second->close(), Torv::eSuccess);

    ASSERT_EQ(kydbOpenKyDbObject(writer, id, KyDb::kOpenForWrite), Torv::eSuccess);
    KyDbObject* reader = nullptr;
    EXPECT_EQ(kydbOpenKyDbObject(reader, id, KyDb::kOpenForRead), Torv::eWasOpenForWrite);
    KyDbObject* secondWriter = nullptr;
    EXPECT_EQ(kydbOpenKyDbObject(secondWriter, id, KyDb::kOpenForWrite), Torv::eWasOpenForWrite);
    EXPECT_EQ(writer->close(), Torv::eSuccess);

    // The three refusals: a writer against readers, a reader against the writer, and a second
    // writer against the first.
    EXPECT_EQ(kysim::violations(kysim::Violation::kOpenWhileOpen), 3);
    EXPECT_EQ(kysim::violations(), 3);
    EXPECT_EQ(kysim::timesOpened(id), 4);  // the append and three openings
    // The line above explains the openings; their closes are that of the append, two by readers
    // and one by the writer. Refused openings add to neither count.
    EXPECT_EQ(kysim::timesClosed(id), 4);
}

TEST_F(ProtocolTest, ClosingWhatIsNotOpenIsRefused) {
    auto* line = new KyDbLine(point(0, 0), point(1, 1));
    const KyDbObjectId id = append(line);
    // The append helper has already closed the line, so this close is one too many. It is reported
    // and counted as a breach but does not raise the number of closes, which stays at 1.
    EXPECT_EQ(line->close(), Torv::eWasNotOpen);
    EXPECT_EQ(kysim::violations(kysim::Violation::kCloseNotOpen), 1);
    EXPECT_EQ(kysim::timesClosed(id), 1);
    EXPECT_EQ(kysim::openObjects(), 0);
}

TEST_F(ProtocolTest, DeletingADatabaseObjectIsCountedAndTheDrawingLetsGo) {
    auto* line = new KyDbLine(point(0, 0), point(1, 1));
    // The line is still open when it is deleted, so the drawing must drop both its entry in model
    // space and its open state.
    const KyDbObjectId id = appendOpen(line);
    delete line;  // a breach; the drawing must not delete it again
    EXPECT_EQ(kysim::violations(kysim::Violation::kDeleteDatabaseObject), 1);
    EXPECT_TRUE(kysim::entitiesOf(db_->modelSpaceId()).empty());
    // The identifier outlives the object and then leads to no database. Opening it reports
    // eKeyNotFound, not eObjectErased, since the object is gone and not merely marked.
    EXPECT_EQ(id.database(), nullptr);
    EXPECT_EQ(kysim::openObjects(), 0);
    KyDbObject* object = nullptr;
    EXPECT_EQ(kydbOpenKyDbObject(object, id, KyDb::kOpenForRead), Torv::eKeyNotFound);
}

TEST_F(ProtocolTest, AppendingAnEntityOfADatabaseIsRefused) {
    auto* line = new KyDbLine(point(0, 0), point(1, 1));
    const KyDbObjectId id = append(line);
    // A second drawing with its record properly open for write, so that the line's existing
    // membership is the only ground for refusal.
    KyDbDatabase other;
    KyDbBlockTable* table = nullptr;
    KyDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(other.getSymbolTable(table, KyDb::kOpenForRead), Torv::eSuccess);
    ASSERT_EQ(table->getAt("*Model_Space", record, KyDb::kOpenForWrite), Torv::eSuccess);
    KyDbObjectId written;
    EXPECT_EQ(record->appendKyDbEntity(written, line), Torv::eAlreadyInDb);
    EXPECT_TRUE(written.isNull());
    // The refusal must not move the line: it keeps its drawing and its identifier, and the other
    // drawing gives out none.
    EXPECT_EQ(line->database(), db_.get());
    EXPECT_EQ(line->objectId(), id);
    EXPECT_EQ(kysim::violations(kysim::Violation::kAppendDatabaseEntity), 1);
    EXPECT_EQ(record->close(), Torv::eSuccess);
    EXPECT_EQ(table->close(), Torv::eSuccess);
}

TEST_F(ProtocolTest, ChangesAndReadsNeedTheRightOpening) {
    auto* line = new KyDbLine(point(0, 0), point(1, 1));
    // The helper closes the line again, so the following calls all meet an object that is not
    // open.
    append(line);
    EXPECT_EQ(line->setPropertyIndex(256), Torv::eNotOpenForWrite);
    EXPECT_EQ(line->erase(), Torv::eNotOpenForWrite);
    // With no status to return, clone answers with null; the breach is still counted, as one of
    // reading.
    EXPECT_EQ(line->clone(), nullptr);
    KyArray<void*> pieces;
    EXPECT_EQ(line->explodeToArray(pieces), Torv::eNotOpenForRead);

    KyDbBlockTable* table = nullptr;
    ASSERT_EQ(db_->getSymbolTable(table, KyDb::kOpenForRead), Torv::eSuccess);
    EXPECT_EQ(table->close(), Torv::eSuccess);
    KyDbBlockTableRecord* record = nullptr;
    // The table pointer remains usable after the close because the drawing owns the table, but a
    // lookup through it needs an opening.
    EXPECT_EQ(table->getAt("*Model_Space", record, KyDb::kOpenForRead), Torv::eNotOpenForRead);
    EXPECT_EQ(record, nullptr);
    KyDbObject* opened = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(opened, db_->modelSpaceId(), KyDb::kOpenForRead), Torv::eSuccess);
    record = static_cast<KyDbBlockTableRecord*>(opened);
    KyDbObjectId id;
    KyDbLine another;
    // Open for read is not enough to append. The refused line stays a local object and is
    // destroyed at the end of the test.
    EXPECT_EQ(record->appendKyDbEntity(id, &another), Torv::eNotOpenForWrite);
    EXPECT_EQ(record->close(), Torv::eSuccess);

    // Setting the property index, erasing, and appending to a record opened for read.
    EXPECT_EQ(kysim::violations(kysim::Violation::kNotOpenForWrite), 3);
    // Cloning, exploding, and the lookup in the closed table.
    EXPECT_EQ(kysim::violations(kysim::Violation::kNotOpenForRead), 3);
}

TEST_F(ProtocolTest, ErasedObjectIsDeliveredOnlyWhenAskedFor) {
    const KyDbObjectId id = append(new KyDbLine(point(0, 0), point(2, 0)));
    KyDbObject* object = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(object, id, KyDb::kOpenForWrite), Torv::eSuccess);
    EXPECT_EQ(object->erase(), Torv::eSuccess);
    EXPECT_TRUE(object->isErased());
    EXPECT_EQ(object->close(), Torv::eSuccess);

    // Without a request for erased objects, the status comes with a null pointer and nothing is
    // opened.
    EXPECT_EQ(kydbOpenKyDbObject(object, id, KyDb::kOpenForRead, false), Torv::eObjectErased);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(kysim::openObjects(), 0);
    // The same status, but the object is delivered and open. A caller asking for erased objects
    // has to look at the pointer, not only at the status, or it would leave the object open.
    ASSERT_EQ(kydbOpenKyDbObject(object, id, KyDb::kOpenForWrite, true), Torv::eObjectErased);
    ASSERT_NE(object, nullptr);
    // Passing false takes the erasure back, so the default opening below works again.
    EXPECT_EQ(object->erase(false), Torv::eSuccess);
    EXPECT_EQ(object->close(), Torv::eSuccess);
    ASSERT_EQ(kydbOpenKyDbObject(object, id, KyDb::kOpenForRead), Torv::eSuccess);
    EXPECT_EQ(object->close(), Torv::eSuccess);

    KyDbLine loose;
    // An object of no database can be changed and closed, but not erased.
    EXPECT_EQ(loose.erase(), Torv::eNoDatabase);
}

TEST_F(ProtocolTest, OpeningByIdentifierRejectsBadInput) {
    append(new KyDbLine);
    KyDbLine sentinel;
    // Starts non-null, so the check shows that a refused opening resets the pointer.
    KyDbObject* object = &sentinel;  // must be overwritten
    EXPECT_EQ(kydbOpenKyDbObject(object, KyDbObjectId(), KyDb::kOpenForRead), Torv::eNullId);
    EXPECT_EQ(object, nullptr);
    // An identifier that is not null but belongs to no object gets a different status from the
    // null one.
    EXPECT_EQ(kydbOpenKyDbObject(object, KyDbObjectId(0xfffffff0u), KyDb::kOpenForRead),
              Torv::eKeyNotFound);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(kysim::openObjects(), 0);
}

TEST_F(ProtocolTest, IdentifiersTellTheirDrawingApart) {
    auto other = std::make_unique<KyDbDatabase>();
    const KyDbObjectId here = append(new KyDbLine);
    // The identifiers of two drawings do not overlap, so an identifier alone is enough to find its
    // drawing.
    EXPECT_NE(here, other->modelSpaceId());
    EXPECT_NE(db_->modelSpaceId(), other->modelSpaceId());
    EXPECT_EQ(here.database(), db_.get());
    EXPECT_EQ(other->modelSpaceId().database(), other.get());
    // Copied before the drawing is destroyed, because the accessor cannot be called afterwards.
    const KyDbObjectId gone = other->modelSpaceId();
    other.reset();
    // A vanished drawing is reported as null, not as a pointer to freed memory.
    EXPECT_EQ(gone.database(), nullptr);
    EXPECT_EQ(KyDbObjectId().database(), nullptr);
}

TEST_F(ProtocolTest, NamedBlocksAndTheCurrentSpace) {
    // A name made only of blanks is valid and kept as it is; only an empty or null name is refused
    // below.
    const KyDbObjectId blanks = db_->addBlock("   ");
    const KyDbObjectId named = db_->addBlock("Frame");
    // Adding an existing name returns the block already there, so the count below is 3 and not 4.
    EXPECT_EQ(db_->addBlock("Frame"), named);
    EXPECT_TRUE(db_->addBlock("").isNull());
    EXPECT_TRUE(db_->addBlock(nullptr).isNull());

    // The records in the order of their names: "   " sorts before "*Model_Space".
    ASSERT_EQ(db_->blockCount(), 3);
    EXPECT_EQ(db_->blockAt(0), blanks);
    EXPECT_EQ(db_->blockAt(1), db_->modelSpaceId());
    EXPECT_EQ(db_->blockAt(2), named);
    // Indices run from 0 to 2 here; one past the end and a negative one give a null identifier.
    EXPECT_TRUE(db_->blockAt(3).isNull());
    EXPECT_TRUE(db_->blockAt(-1).isNull());

    const KyDbObjectId id = append(new KyDbCircle(point(1, 1), 2.0), "   ");
    EXPECT_EQ(kysim::entitiesOf(blanks), std::vector<KyDbObjectId>{id});
    EXPECT_TRUE(kysim::entitiesOf(db_->modelSpaceId()).empty());

    KyDbBlockTable* table = nullptr;
    KyDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(db_->getSymbolTable(table, KyDb::kOpenForRead), Torv::eSuccess);
    // Names are compared exactly: neither a different case nor a different number of blanks finds
    // a block.
    EXPECT_EQ(table->getAt("frame", record, KyDb::kOpenForRead), Torv::eKeyNotFound);
    EXPECT_EQ(table->getAt(" ", record, KyDb::kOpenForRead), Torv::eKeyNotFound);
    // A missing name is bad input, distinct from a name that is not found.
    EXPECT_EQ(table->getAt(nullptr, record, KyDb::kOpenForRead), Torv::eInvalidInput);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(table->close(), Torv::eSuccess);

    EXPECT_EQ(db_->setCurrentSpace(named), Torv::eSuccess);
    EXPECT_EQ(db_->currentSpaceId(), named);
    KyDbDatabase other;
    // A real block, but of another drawing.
    EXPECT_EQ(db_->setCurrentSpace(other.modelSpaceId()), Torv::eInvalidInput);
    // An object of this drawing, but a circle and not a block. Neither refusal changes the current
    // space.
    EXPECT_EQ(db_->setCurrentSpace(id), Torv::eInvalidInput);
    EXPECT_EQ(db_->currentSpaceId(), named);
}

TEST_F(ProtocolTest, DrawingDeletesItsObjectsEvenWhenOpen) {
    auto other = std::make_unique<KyDbDatabase>();
    // Taken after the second drawing was built, so the figure already includes that drawing's
    // block table and model space.
    const int live = kysim::liveObjects();
    auto* line = new KyDbLine;
    KyDbBlockTable* table = nullptr;
    ASSERT_EQ(other->getSymbolTable(table, KyDb::kOpenForRead), Torv::eSuccess);
    KyDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt("*Model_Space", record, KyDb::kOpenForWrite), Torv::eSuccess);
    KyDbObjectId id;
    ASSERT_EQ(record->appendKyDbEntity(id, line), Torv::eSuccess);
    // The table, the record and the appended line, all deliberately left open.
    EXPECT_EQ(kysim::openObjects(), 3);
    EXPECT_EQ(kysim::liveObjects(), live + 1);
    other.reset();
    EXPECT_EQ(kysim::openObjects(), 0);
    // From a starting count of 4, the line makes 5; destroying the drawing removes the line, the
    // table and the record, which leaves 2.
    EXPECT_EQ(kysim::liveObjects(), live - 2);  // its block table and model space went too
    // Open objects destroyed by their own drawing are no breach, unlike an entity deleted
    // directly.
    EXPECT_EQ(kysim::violations(), 0);
}

}  // namespace
