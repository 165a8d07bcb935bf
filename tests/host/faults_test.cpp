// Injected failures of the stand-in: each hits the chosen call once and changes nothing.
#include "drawing_fixture.h"

#include <kyhost.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using velto_test::DrawingTest;

namespace {

using FaultTest = DrawingTest;

// One call of an operation, cleaning up after itself; returns the call's status.
struct CallCase {
    // Shown in the failure trace, so that a broken expectation inside a shared helper can be tied
    // to its row.
    const char* name;
    kysim::Call op;
    // Receives the drawing even when the operation needs none, so that every row has the same
    // signature.
    std::function<Torv::ErrorStatus(KyDbDatabase&)> call;
};

// Status and pointer must agree: a refused opening leaves the pointer null. Only a delivered table
// is closed, so neither outcome leaves anything open for the next run.
Torv::ErrorStatus openTable(KyDbDatabase& db) {
    KyDbBlockTable* table = nullptr;
    const Torv::ErrorStatus status = db.getSymbolTable(table, KyDb::kOpenForRead);
    EXPECT_EQ(table != nullptr, status == Torv::eSuccess);
    if (table != nullptr) {
        EXPECT_EQ(table->close(), Torv::eSuccess);
    }
    return status;
}

Torv::ErrorStatus openModelSpace(KyDbDatabase& db) {
    KyDbBlockTable* table = nullptr;
    // A precondition of the getAt below, checked here but not returned. A failure injected into
    // getSymbolTable would therefore show up as a failed expectation, not as this function's
    // status.
    EXPECT_EQ(db.getSymbolTable(table, KyDb::kOpenForRead), Torv::eSuccess);
    KyDbBlockTableRecord* record = nullptr;
    const Torv::ErrorStatus status = table->getAt("*Model_Space", record, KyDb::kOpenForWrite);
    EXPECT_EQ(record != nullptr, status == Torv::eSuccess);
    if (record != nullptr) {
        EXPECT_EQ(record->close(), Torv::eSuccess);
    }
    // Closed on both paths, because the table was opened whether or not getAt then succeeded.
    EXPECT_EQ(table->close(), Torv::eSuccess);
    return status;
}

// Ownership of the line depends on the append: the unique_ptr keeps it until success, then the
// drawing takes it over.
Torv::ErrorStatus appendLine(KyDbDatabase& db) {
    KyDbObject* object = nullptr;
    EXPECT_EQ(kydbOpenKyDbObject(object, db.modelSpaceId(), KyDb::kOpenForWrite), Torv::eSuccess);
    // The cast is unchecked; it holds because the identifier opened is that of model space, a
    // block table record.
    auto* record = static_cast<KyDbBlockTableRecord*>(object);
    auto line = std::make_unique<KyDbLine>();
    KyDbObjectId id;
    const Torv::ErrorStatus status = record->appendKyDbEntity(id, line.get());
    // The identifier starts out null, so a non-null value shows that the append wrote it.
    EXPECT_EQ(!id.isNull(), status == Torv::eSuccess);
    if (status == Torv::eSuccess) {
        // A successful append leaves the entity open for write, so it needs its own close besides
        // that of the record.
        EXPECT_EQ(line->close(), Torv::eSuccess);
        line.release();  // the drawing's now
    } else {
        // A refused append must leave the line outside the drawing, since the unique_ptr deletes
        // it at the end of this function.
        EXPECT_EQ(line->database(), nullptr);
    }
    EXPECT_EQ(record->close(), Torv::eSuccess);
    return status;
}

Torv::ErrorStatus openAndCloseModelSpace(KyDbDatabase& db) {
    KyDbObject* object = nullptr;
    EXPECT_EQ(kydbOpenKyDbObject(object, db.modelSpaceId(), KyDb::kOpenForRead), Torv::eSuccess);
    // The first close alone gives the returned status; the retry below only tidies up.
    const Torv::ErrorStatus status = object->close();
    if (status != Torv::eSuccess) {
        EXPECT_TRUE(object->isReadEnabled()) << "a failed close must leave the object open";
        // The injected failure was spent on the first close, so the second goes through. Without
        // it model space would stay open, and a later opening for write would be refused.
        EXPECT_EQ(object->close(), Torv::eSuccess);
    }
    return status;
}

Torv::ErrorStatus explodeReference(KyDbDatabase&) {
    KyDbBlockReference reference;
    EXPECT_EQ(reference.appendPiece(new KyDbLine), Torv::eSuccess);
    KyArray<void*> pieces;
    const Torv::ErrorStatus status = reference.explodeToArray(pieces);
    // The reference was given one piece, so success yields one entry and failure must leave the
    // array empty.
    EXPECT_EQ(pieces.length(), status == Torv::eSuccess ? 1 : 0);
    for (int i = 0; i < pieces.length(); ++i) {
        // The pieces belong to the caller after the explosion. They arrive as void pointers and
        // need their type back before they can be deleted.
        delete static_cast<KyDbEntity*>(pieces[i]);
    }
    return status;
}

Torv::ErrorStatus openByIdentifier(KyDbDatabase& db) {
    KyDbObject* object = nullptr;
    const Torv::ErrorStatus status =
        kydbOpenKyDbObject(object, db.modelSpaceId(), KyDb::kOpenForRead);
    EXPECT_EQ(object != nullptr, status == Torv::eSuccess);
    if (object != nullptr) {
        EXPECT_EQ(object->close(), Torv::eSuccess);
    }
    return status;
}

Torv::ErrorStatus cloneLine(KyDbDatabase&) {
    KyDbLine line(KyGePoint3d(1, 2, 3), KyGePoint3d(4, 5, 6));
    // The copy belongs to no drawing, so it is the caller's to delete. With no status to read,
    // null is the one sign of failure.
    std::unique_ptr<KyRxObject> copy(line.clone());
    return copy != nullptr ? Torv::eSuccess : Torv::eOutOfMemory;
}

// In a run that succeeds, each function makes the call named in its row exactly once. The test
// relies on this: the second such call is then the one of the second run.
const CallCase kCalls[] = {
    {"getSymbolTable", kysim::Call::kGetSymbolTable, openTable},
    {"getAt", kysim::Call::kGetAt, openModelSpace},
    {"appendKyDbEntity", kysim::Call::kAppendEntity, appendLine},
    // the second close of the case is that of model space
    {"close", kysim::Call::kClose, openAndCloseModelSpace},
    {"explodeToArray", kysim::Call::kExplode, explodeReference},
    {"kydbOpenKyDbObject", kysim::Call::kOpenObject, openByIdentifier},
    {"clone", kysim::Call::kClone, cloneLine},
};

TEST_F(FaultTest, EachOperationFailsOnTheChosenCallOnly) {
    for (const CallCase& row : kCalls) {
        SCOPED_TRACE(row.name);
        // kClone ignores the status and gives null, which cloneLine reports as out of memory.
        const Torv::ErrorStatus injected =
            row.op == kysim::Call::kClone ? Torv::eOutOfMemory : Torv::eNotAvailable;
        // The 2 lets one call pass before the failure. Run one succeeds with the fault still
        // pending, run two returns the injected status and uses it up, run three succeeds again.
        kysim::failCall(row.op, injected, 2);
        EXPECT_EQ(row.call(*db_), Torv::eSuccess);
        EXPECT_EQ(kysim::pendingFaults(), 1);
        EXPECT_EQ(row.call(*db_), injected);
        EXPECT_EQ(kysim::pendingFaults(), 0);
        EXPECT_EQ(row.call(*db_), Torv::eSuccess);
        // Checked for each row, because an object left open by one row could make the openings of
        // the next fail for the wrong reason.
        EXPECT_EQ(kysim::openObjects(), 0);
    }
    // An injected failure is not a breach of the protocol and must not be counted as one.
    EXPECT_EQ(kysim::violations(), 0);
}

TEST_F(FaultTest, FailuresOfOneCallTakeEffectOnConsecutiveCalls) {
    kysim::failCall(kysim::Call::kOpenObject, Torv::eNotAvailable, 1);
    // Also armed with 1, yet it does not strike the same call as the first: it waits until that
    // one is spent. Three openings thus give eNotAvailable, eOutOfMemory and eSuccess.
    kysim::failCall(kysim::Call::kOpenObject, Torv::eOutOfMemory, 1);
    EXPECT_EQ(openByIdentifier(*db_), Torv::eNotAvailable);
    EXPECT_EQ(openByIdentifier(*db_), Torv::eOutOfMemory);
    EXPECT_EQ(openByIdentifier(*db_), Torv::eSuccess);
}

TEST_F(FaultTest, FailuresOfOtherOperationsDoNotCount) {
    kysim::failCall(kysim::Call::kGetAt, Torv::eNotAvailable, 1);
    // These two helpers open and close objects but never call getAt, so the armed failure is still
    // pending after them.
    EXPECT_EQ(openTable(*db_), Torv::eSuccess);
    EXPECT_EQ(openByIdentifier(*db_), Torv::eSuccess);
    EXPECT_EQ(kysim::pendingFaults(), 1);
    EXPECT_EQ(openModelSpace(*db_), Torv::eNotAvailable);
}

TEST_F(FaultTest, ClosingAnObjectOfNoDatabaseIsNotCounted) {
    kysim::failCall(kysim::Call::kClose, Torv::eNotAvailable, 1);
    KyDbLine loose;
    // Succeeds although a failure is armed for the very next close. The count stays at 1, and the
    // close of model space takes the failure instead.
    EXPECT_EQ(loose.close(), Torv::eSuccess);
    EXPECT_EQ(kysim::pendingFaults(), 1);
    EXPECT_EQ(openAndCloseModelSpace(*db_), Torv::eNotAvailable);
}

TEST_F(FaultTest, AppendCanSucceedWithoutWritingTheIdentifier) {
    auto* line = new KyDbLine;
    KyDbObject* object = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(object, db_->modelSpaceId(), KyDb::kOpenForWrite), Torv::eSuccess);
    auto* record = static_cast<KyDbBlockTableRecord*>(object);
    kysim::appendWithoutId();
    // A recognisable value instead of null, so that the check below can tell an identifier left
    // alone from one that was reset.
    KyDbObjectId id(12345);
    EXPECT_EQ(record->appendKyDbEntity(id, line), Torv::eSuccess);
    EXPECT_EQ(id, KyDbObjectId(12345));
    // Apart from the missing identifier the append is complete: the line belongs to the drawing,
    // is open for write and is listed in model space.
    EXPECT_EQ(line->database(), db_.get());
    EXPECT_TRUE(line->isWriteEnabled());
    EXPECT_EQ(kysim::entitiesOf(db_->modelSpaceId()).size(), 1u);
    EXPECT_EQ(line->close(), Torv::eSuccess);

    // The effect covers one append; the second writes its identifier again.
    KyDbObjectId next;
    auto* second = new KyDbLine;
    EXPECT_EQ(record->appendKyDbEntity(next, second), Torv::eSuccess);
    EXPECT_EQ(next, second->objectId());
    EXPECT_EQ(second->close(), Torv::eSuccess);
    EXPECT_EQ(record->close(), Torv::eSuccess);
}

TEST_F(FaultTest, GetAtCanSucceedWithANullRecord) {
    KyDbBlockTable* table = nullptr;
    ASSERT_EQ(db_->getSymbolTable(table, KyDb::kOpenForRead), Torv::eSuccess);
    kysim::getAtNullRecord();
    KyDbBlockTableRecord* record = nullptr;
    EXPECT_EQ(table->getAt("*Model_Space", record, KyDb::kOpenForWrite), Torv::eSuccess);
    EXPECT_EQ(record, nullptr);
    // The one open object is the table. Had the call opened model space without handing it over,
    // nobody could close it, and the next getAt for write would be refused.
    EXPECT_EQ(kysim::openObjects(), 1);
    EXPECT_EQ(table->getAt("*Model_Space", record, KyDb::kOpenForWrite), Torv::eSuccess);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->close(), Torv::eSuccess);
    EXPECT_EQ(table->close(), Torv::eSuccess);
}

TEST_F(FaultTest, ClearingDropsWhatIsPending) {
    kysim::failCall(kysim::Call::kGetSymbolTable, Torv::eNotAvailable, 3);
    kysim::appendWithoutId(2);
    // Counts armed failures, not the calls they wait for: one of each kind gives 2, whatever their
    // arguments 3 and 2.
    EXPECT_EQ(kysim::pendingFaults(), 2);
    kysim::clearFaults();
    EXPECT_EQ(kysim::pendingFaults(), 0);
    // Three openings, because the dropped failure was armed for the third; a shorter loop would
    // pass even if it were still there.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(openTable(*db_), Torv::eSuccess);
    }
}

}  // namespace
