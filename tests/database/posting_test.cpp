// Posting entities into blocks: every step that can fail, block names, lists and explosions.
#include "database_fixture.h"

#include <kyhost.h>
#include <velto15.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using velto_test::DatabaseTest;

namespace {

using PostingTest = DatabaseTest;

// The identifiers come in the order of posting; a test below relies on this and takes the newest
// from the back.
std::vector<KyDbObjectId> modelSpace(KyDbDatabase& db) {
    return kysim::entitiesOf(db.modelSpaceId());
}

// Closes the block table that a failed close left open.
void closeBlockTableLeftOpen(KyDbDatabase& db) {
    // The failed call handed out no pointer to the table, so it is opened for read once more to
    // get one. That makes two openings, the leftover one and this one, and hence the two closes
    // below.
    KyDbObject* table = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(table, db.blockTableId(), KyDb::kOpenForRead), Torv::eSuccess);
    EXPECT_EQ(table->close(), Torv::eSuccess);
    EXPECT_EQ(table->close(), Torv::eSuccess);
}

TEST_F(PostingTest, CurrentDatabaseIsTheServicesOne) {
    KyDbDatabase* database = nullptr;
    EXPECT_EQ(Velto::getCurrentDatabase(database), Torv::eSuccess);
    EXPECT_EQ(database, db_.get());
    s_pServices->currentDatabase = nullptr;
    EXPECT_EQ(Velto::getCurrentDatabase(database), Torv::eMissingDatabase);
    // The variable still held the drawing from the first call, so null here shows that a failure
    // overwrites it instead of leaving a stale pointer.
    EXPECT_EQ(database, nullptr);
}

TEST_F(PostingTest, AbsentBlockNameMeansModelSpaceAndTheEntityIsClosed) {
    const char* const names[] = {nullptr, ""};
    for (const char* name : names) {
        SCOPED_TRACE(name == nullptr ? "null" : "empty");
        auto* line = new KyDbLine;
        KyDbObjectId id;
        EXPECT_EQ(Velto::postToDatabase(line, nullptr, name, id), Torv::eSuccess);
        EXPECT_EQ(id, line->objectId());
        EXPECT_EQ(modelSpace(*db_).back(), id);
        EXPECT_FALSE(line->isReadEnabled());
    }
    auto* circle = new KyDbCircle;
    EXPECT_EQ(Velto::postToDatabase(circle, nullptr, nullptr), Torv::eSuccess);
    // Two lines from the loop and this circle make three; the overload without an identifier posts
    // to the same place.
    EXPECT_EQ(modelSpace(*db_).size(), 3u);
}

// Blanks are neither trimmed nor treated as an absent name, unlike null and the empty string. The
// first attempt fails before the append, so the line is still the test's and can be posted again
// once such a block exists.
TEST_F(PostingTest, NameOfBlanksIsLookedUpAsItIs) {
    auto line = std::make_unique<KyDbLine>();
    KyDbObjectId id;
    EXPECT_EQ(Velto::postToDatabase(line.get(), nullptr, "  ", id), Torv::eKeyNotFound);
    EXPECT_EQ(line->database(), nullptr);
    EXPECT_TRUE(id.isNull());

    const KyDbObjectId blanks = db_->addBlock("  ");
    EXPECT_EQ(Velto::postToDatabase(line.get(), nullptr, "  ", id), Torv::eSuccess);
    EXPECT_EQ(kysim::entitiesOf(blanks), std::vector<KyDbObjectId>{id});
    EXPECT_TRUE(modelSpace(*db_).empty());
    line.release();  // the drawing's now
}

TEST_F(PostingTest, ExplicitDatabaseIsUsedEvenWhenNotCurrent) {
    KyDbDatabase other;
    auto* line = new KyDbLine;
    KyDbObjectId id;
    EXPECT_EQ(Velto::postToDatabase(line, &other, "*Model_Space", id), Torv::eSuccess);
    EXPECT_EQ(id.database(), &other);
    EXPECT_EQ(modelSpace(other), std::vector<KyDbObjectId>{id});
    EXPECT_TRUE(modelSpace(*db_).empty());

    // With a database passed in, the current one is not consulted, so having none is no error.
    s_pServices->currentDatabase = nullptr;
    auto* circle = new KyDbCircle;
    EXPECT_EQ(Velto::postToDatabase(circle, &other, nullptr), Torv::eSuccess);
    EXPECT_EQ(modelSpace(other).size(), 2u);
}

TEST_F(PostingTest, WithoutDatabaseNothingIsOpened) {
    const struct {
        const char* name;
        void (*withdraw)();
    } rows[] = {
        {"no current drawing", [] { s_pServices->currentDatabase = nullptr; }},
        {"no services object", [] { s_pServices = nullptr; }},
    };
    // The second row sets the global pointer to null, so the way back has to be kept outside the
    // loop.
    KyHostServices* const services = s_pServices;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int tableOpenings = kysim::timesOpened(db_->blockTableId());
        row.withdraw();
        // The line may live on the stack because every post of it must fail. A posted one would
        // belong to the drawing, which the check on its database below rules out.
        KyDbLine line;
        KyDbObjectId id;
        // Starts as a valid pointer so that the null expected afterwards must come from the call.
        KyDbDatabase* database = db_.get();
        EXPECT_EQ(Velto::getCurrentDatabase(database), Torv::eMissingDatabase);
        EXPECT_EQ(database, nullptr);
        EXPECT_EQ(Velto::postToDatabase(&line, nullptr, nullptr, id, 1), Torv::eMissingDatabase);
        EXPECT_EQ(Velto::postToDatabase(&line, nullptr, nullptr), Torv::eMissingDatabase);
        EXPECT_EQ(Velto::addToBlockTable(nullptr, id, &line), Torv::eMissingDatabase);
        KyDbBlockTable* table = nullptr;
        EXPECT_EQ(Velto::getBlockTableFromCurrentDatabase(table, KyDb::kOpenForRead),
                  Torv::eMissingDatabase);
        auto reference = std::make_unique<KyDbBlockReference>();
        // The piece makes the explosion yield something that cannot be posted; the library has to
        // delete it, which the fixture's leak counts confirm.
        reference->appendPiece(new KyDbLine);
        EXPECT_EQ(Velto::appendExplodedEntity(reference.get()), Torv::eMissingDatabase);
        EXPECT_EQ(kysim::timesOpened(db_->blockTableId()), tableOpenings);
        EXPECT_EQ(line.database(), nullptr);

        // A database handed in still serves.
        auto* circle = new KyDbCircle;
        EXPECT_EQ(Velto::postToDatabase(circle, db_.get(), nullptr), Torv::eSuccess);
        EXPECT_EQ(circle->database(), db_.get());
        s_pServices = services;
        // The services pointer has to come back first, because the current drawing is set through
        // it. Each row thus starts from the same state.
        s_pServices->currentDatabase = db_.get();
    }
}

// How a failing step leaves the entity: not appended (the caller's, closed or not), or
// appended and still open.
enum class Left { kNotAppended, kAppendedOpen };

struct FailingStep {
    const char* name;
    void (*inject)();
    Torv::ErrorStatus expected;
    // Decides who cleans up: an entity that was not appended is deleted by the test, an appended
    // one belongs to the drawing and is just closed.
    Left left;
    bool blockTableLeftOpen;
};

// Each row makes one step fail and leaves the others working, and the injected status must come
// back unchanged. The two rows that inject no status, the null record and the null identifier,
// expect eNullPointer and eNullId.
const FailingStep kFailingSteps[] = {
    {"opening the block table",
     [] { kysim::failCall(kysim::Call::kGetSymbolTable, Torv::eNotAvailable); },
     Torv::eNotAvailable, Left::kNotAppended, false},
    {"opening the block record", [] { kysim::failCall(kysim::Call::kGetAt, Torv::eWasErased); },
     Torv::eWasErased, Left::kNotAppended, false},
    // the first close is the block table's
    {"closing the block table", [] { kysim::failCall(kysim::Call::kClose, Torv::eNotAvailable); },
     Torv::eNotAvailable, Left::kNotAppended, true},
    {"a null block record", [] { kysim::getAtNullRecord(); }, Torv::eNullPointer,
     Left::kNotAppended, false},
    {"the append", [] { kysim::failCall(kysim::Call::kAppendEntity, Torv::eOutOfMemory); },
     Torv::eOutOfMemory, Left::kNotAppended, false},
    {"a null identifier", [] { kysim::appendWithoutId(); }, Torv::eNullId, Left::kAppendedOpen,
     false},
    // the third close is the entity's, after the block table's and the block record's
    {"closing the entity", [] { kysim::failCall(kysim::Call::kClose, Torv::eNotAvailable, 3); },
     Torv::eNotAvailable, Left::kAppendedOpen, false},
};

TEST_F(PostingTest, EachFailingStepReturnsItsStatusAndClosesWhatWasOpened) {
    for (const FailingStep& row : kFailingSteps) {
        SCOPED_TRACE(row.name);
        auto* line = new KyDbLine;
        KyDbObjectId id;
        row.inject();
        EXPECT_EQ(Velto::postToDatabase(line, nullptr, nullptr, id, 1), row.expected);
        // A failure still pending would mean that the posting never reached the step the row is
        // about.
        EXPECT_EQ(kysim::pendingFaults(), 0);
        if (row.blockTableLeftOpen) {
            // Has to come before the count of open objects at the end of the loop, which would
            // otherwise include the table.
            closeBlockTableLeftOpen(*db_);
        }
        if (row.left == Left::kNotAppended) {
            EXPECT_EQ(line->database(), nullptr);
            EXPECT_TRUE(id.isNull());
            delete line;
        } else {
            EXPECT_EQ(line->database(), db_.get());
            EXPECT_TRUE(line->isWriteEnabled());
            // The injected failure is used up by now, so this close succeeds, also in the row
            // where the library's own close of the entity failed.
            EXPECT_EQ(line->close(), Torv::eSuccess);
        }
        EXPECT_EQ(kysim::openObjects(), 0);
    }
}

// The identifier passed in already names another entity. A library that took a non-null identifier
// as proof of a successful append would go on and close that circle, or report it as the new one.
TEST_F(PostingTest, FailedAppendLeavesTheEntityAloneWhateverTheIdentifierHeld) {
    const KyDbObjectId stale = appendClosed(new KyDbCircle);
    auto line = std::make_unique<KyDbLine>();
    KyDbObjectId id = stale;
    kysim::failCall(kysim::Call::kAppendEntity, Torv::eNotAvailable);
    EXPECT_EQ(Velto::postToDatabase(line.get(), nullptr, nullptr, id, 1), Torv::eNotAvailable);
    EXPECT_EQ(id, stale);
    EXPECT_EQ(line->database(), nullptr);
    // The single close is the one from the circle's own append.
    EXPECT_EQ(kysim::timesClosed(stale), 1);
}

TEST_F(PostingTest, NullEntityIsNotHandedToTheHost) {
    KyDbObjectId id;
    // The injected failure serves as a detector: if it is still pending after the call, the host's
    // append was not reached. It then has to be cleared, because the fixture treats a leftover
    // failure as an error.
    kysim::failCall(kysim::Call::kAppendEntity, Torv::eNotAvailable);
    EXPECT_EQ(Velto::postToDatabase(nullptr, nullptr, nullptr, id, 1), Torv::eNullPointer);
    EXPECT_EQ(kysim::pendingFaults(), 1) << "the host's append was called";
    kysim::clearFaults();
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(modelSpace(*db_).empty());
}

// With the flag at 0 the caller takes over the duty to close. The entity stays open for write, so
// it can still be changed before that.
TEST_F(PostingTest, CloseFlagZeroLeavesTheEntityOpenForTheCaller) {
    auto* line = new KyDbLine;
    KyDbObjectId id;
    EXPECT_EQ(Velto::postToDatabase(line, nullptr, nullptr, id, 0), Torv::eSuccess);
    EXPECT_EQ(id, line->objectId());
    EXPECT_TRUE(line->isWriteEnabled());
    EXPECT_EQ(line->setPropertyIndex(3), Torv::eSuccess);
    EXPECT_EQ(line->close(), Torv::eSuccess);
}

TEST_F(PostingTest, AddToBlockTablePostsIntoTheCurrentDatabaseAndCloses) {
    const KyDbObjectId frame = db_->addBlock("Frame");
    auto* line = new KyDbLine;
    KyDbObjectId id;
    EXPECT_EQ(Velto::addToBlockTable("Frame", id, line), Torv::eSuccess);
    EXPECT_EQ(kysim::entitiesOf(frame), std::vector<KyDbObjectId>{id});
    EXPECT_FALSE(line->isReadEnabled());
    auto* circle = new KyDbCircle;
    EXPECT_EQ(Velto::addToBlockTable(nullptr, id, circle), Torv::eSuccess);
    // The list holds the circle alone, so the line went to Frame and nowhere else, and id was
    // overwritten by the second call.
    EXPECT_EQ(modelSpace(*db_), std::vector<KyDbObjectId>{id});
}

TEST_F(PostingTest, BlockTableOfTheCurrentDatabaseIsTheCallersToClose) {
    KyDbBlockTable* table = nullptr;
    ASSERT_EQ(Velto::getBlockTableFromCurrentDatabase(table, KyDb::kOpenForWrite), Torv::eSuccess);
    EXPECT_EQ(table->objectId(), db_->blockTableId());
    EXPECT_TRUE(table->isWriteEnabled());
    EXPECT_EQ(table->close(), Torv::eSuccess);
    // A failed opening gives the caller nothing to close, so the test ends here and the fixture
    // checks that no table stayed open.
    kysim::failCall(kysim::Call::kGetSymbolTable, Torv::eNotAvailable);
    EXPECT_EQ(Velto::getBlockTableFromCurrentDatabase(table, KyDb::kOpenForRead),
              Torv::eNotAvailable);
}

// Three new lines, held for the test; a posted one is released to its drawing.
struct Lines {
    Lines() {
        for (auto& line : held) {
            line = std::make_unique<KyDbLine>();
            // Any value other than the 256 expected after appendEntities will do; it makes the
            // change visible.
            line->setPropertyIndex(1);
            array.append(line.get());
        }
    }
    // Call this before the lines go out of scope. A posted line belongs to its drawing, and the
    // unique_ptr would delete it a second time; an unposted one stays here and is deleted
    // normally.
    void releasePosted() {
        for (auto& line : held) {
            if (line->database() != nullptr) {
                line.release();
            }
        }
    }
    std::unique_ptr<KyDbLine> held[3];
    KyArray<void*> array;
};

TEST_F(PostingTest, AppendEntitiesPostsEveryOneAndReportsTheFirstFailure) {
    Lines lines;
    // The second append fails, so the line in the middle is refused while the third must still be
    // tried. Two of the three end up in model space.
    kysim::failCall(kysim::Call::kAppendEntity, Torv::eOutOfMemory, 2);
    EXPECT_EQ(Velto::appendEntities(lines.array, nullptr, nullptr), Torv::eOutOfMemory);
    EXPECT_EQ(lines.held[0]->database(), db_.get());
    EXPECT_EQ(lines.held[1]->database(), nullptr);
    EXPECT_EQ(lines.held[2]->database(), db_.get());
    for (const auto& line : lines.held) {
        // This holds for the refused line as well, so the index is set before the append and is
        // not put back when that fails.
        EXPECT_EQ(line->propertyIndex(), 256);
    }
    EXPECT_EQ(modelSpace(*db_).size(), 2u);
    lines.releasePosted();
}

TEST_F(PostingTest, AppendEntitiesWithAllPostedOrNothingToPostSucceeds) {
    KyArray<void*> none;
    // An empty array never reaches a failing step, so the result is success rather than an error.
    EXPECT_EQ(Velto::appendEntities(none, nullptr, nullptr), Torv::eSuccess);
    Lines lines;
    const KyDbObjectId frame = db_->addBlock("Frame");
    EXPECT_EQ(Velto::appendEntities(lines.array, nullptr, "Frame"), Torv::eSuccess);
    EXPECT_EQ(kysim::entitiesOf(frame).size(), 3u);
    lines.releasePosted();
}

TEST_F(PostingTest, AppendEntitiesWithANullElementReportsItAndPostsTheRest) {
    Lines lines;
    // A separate array puts the null in front of a valid line, so the failure comes first and the
    // post after it shows that the loop goes on. The two lines not listed stay with the test.
    KyArray<void*> array;
    array.append(nullptr);
    array.append(lines.array[0]);
    EXPECT_EQ(Velto::appendEntities(array, nullptr, nullptr), Torv::eNullPointer);
    EXPECT_EQ(lines.held[0]->database(), db_.get());
    lines.releasePosted();
}

// A block reference of no database with n line pieces.
std::unique_ptr<KyDbBlockReference> referenceOf(int n) {
    auto reference = std::make_unique<KyDbBlockReference>();
    for (int i = 0; i < n; ++i) {
        // The pieces stand side by side: for n = 2 they run from (0,0) to (0,1) and from (1,0) to
        // (1,1). With n = 0 the reference explodes into nothing.
        reference->appendPiece(new KyDbLine(KyGePoint3d(i, 0, 0), KyGePoint3d(i, 1, 0)));
    }
    return reference;
}

TEST_F(PostingTest, ExplodedPiecesGoToModelSpaceOfTheCurrentDatabase) {
    KyDbDatabase other;
    // Released because appendClosed hands the reference to the other drawing, which then owns it.
    auto* reference = referenceOf(2).release();
    const KyDbObjectId referenceId = appendClosed(other, reference);
    KyDbObject* opened = nullptr;
    // The test holds the reference open across the call so that it can see afterwards that the
    // helper left it that way.
    ASSERT_EQ(kydbOpenKyDbObject(opened, referenceId, KyDb::kOpenForRead), Torv::eSuccess);
    EXPECT_EQ(Velto::appendExplodedEntity(reference), Torv::eSuccess);
    EXPECT_TRUE(reference->isReadEnabled());  // neither closed nor erased by the helper
    EXPECT_FALSE(reference->isErased());
    EXPECT_EQ(reference->close(), Torv::eSuccess);

    const std::vector<KyDbObjectId> pieces = modelSpace(*db_);
    ASSERT_EQ(pieces.size(), 2u);
    for (KyDbObjectId piece : pieces) {
        EXPECT_EQ(kysim::timesClosed(piece), 1);
    }
    // Just the reference itself is there: the pieces follow the current drawing, not the one their
    // source lives in.
    EXPECT_EQ(modelSpace(other).size(), 1u);
}

// A failed explosion passes its status on, while one without pieces counts as success. The line
// shows an entity that cannot be exploded, and null is refused with a status of its own.
TEST_F(PostingTest, FailedOrEmptyExplosionPostsNothing) {
    auto reference = referenceOf(2);
    kysim::failCall(kysim::Call::kExplode, Torv::eNotApplicable);
    EXPECT_EQ(Velto::appendExplodedEntity(reference.get()), Torv::eNotApplicable);
    auto empty = referenceOf(0);
    EXPECT_EQ(Velto::appendExplodedEntity(empty.get()), Torv::eSuccess);
    KyDbLine line;
    EXPECT_EQ(Velto::appendExplodedEntity(&line), Torv::eNotApplicable);
    EXPECT_EQ(Velto::appendExplodedEntity(nullptr), Torv::eNullPointer);
    EXPECT_TRUE(modelSpace(*db_).empty());
}

TEST_F(PostingTest, PieceThatFailsToPostIsDeleted) {
    auto reference = referenceOf(3);
    kysim::failCall(kysim::Call::kAppendEntity, Torv::eOutOfMemory, 2);
    EXPECT_EQ(Velto::appendExplodedEntity(reference.get()), Torv::eOutOfMemory);
    // The first and third pieces are posted; the refused one has no owner left but the library,
    // which must delete it.
    EXPECT_EQ(modelSpace(*db_).size(), 2u);
    // the fixture proves that the unposted piece is not leaked

    s_pServices->currentDatabase = nullptr;
    // The reference is unchanged by the first explosion, so it yields three new pieces. None of
    // them can be posted, and all have to be deleted.
    EXPECT_EQ(Velto::appendExplodedEntity(reference.get()), Torv::eMissingDatabase);
}

TEST_F(PostingTest, PieceAppendedWithoutIdentifierIsNotLeftOpen) {
    auto reference = referenceOf(2);
    // The second append puts its piece into the drawing but gives back a null identifier. The
    // piece must therefore be closed through its pointer and not deleted, since the drawing owns
    // it; both pieces are counted below.
    kysim::appendWithoutId(2);
    EXPECT_EQ(Velto::appendExplodedEntity(reference.get()), Torv::eNullId);
    EXPECT_EQ(modelSpace(*db_).size(), 2u);
    // the fixture proves that no piece is left open: only the library held it
}

}  // namespace
