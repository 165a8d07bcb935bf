// Every host call of a realistic host command failing in turn. Each command of one table runs
// with the k-th call of one kind failing, for k = 1, 2, ... until a run no longer reaches the
// k-th call: so the calls of each kind are counted and each one fails once. The kinds are the
// stand-in host's operations, its allocator and the program's operator new (the library's
// own allocations; the host keeps its own operator new). After every run: the failure is
// reported where the command's header says so (or the header says that it is swallowed), the
// result is complete or as the header says of partial results, nothing is left open, no
// protocol is breached, nothing is leaked, and a run without a fault succeeds.
#include <kyhost.h>
#include <velto15.h>

#include "counting_new.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The status of every injected failure: no host call of these commands gives it otherwise.
constexpr Torv::ErrorStatus kInjected = Torv::eInvalidInput;

enum class FaultKind { kCall, kAppendWithoutId, kNullRecord, kHostBlock, kAllocation };

struct FaultSource {
    const char* name;
    FaultKind kind;
    kysim::Call call;  // for kCall
};

const FaultSource kFaults[] = {
    {"getSymbolTable", FaultKind::kCall, kysim::Call::kGetSymbolTable},
    {"getAt", FaultKind::kCall, kysim::Call::kGetAt},
    {"appendKyDbEntity", FaultKind::kCall, kysim::Call::kAppendEntity},
    {"close", FaultKind::kCall, kysim::Call::kClose},
    {"explodeToArray", FaultKind::kCall, kysim::Call::kExplode},
    {"kydbOpenKyDbObject", FaultKind::kCall, kysim::Call::kOpenObject},
    {"clone", FaultKind::kCall, kysim::Call::kClone},
    {"append without identifier", FaultKind::kAppendWithoutId, kysim::Call::kAppendEntity},
    {"getAt of a null record", FaultKind::kNullRecord, kysim::Call::kGetAt},
    {"__kyMalloc", FaultKind::kHostBlock, kysim::Call::kClose},
    {"operator new", FaultKind::kAllocation, kysim::Call::kClose},
};

// A command makes far fewer calls of one kind than this: more means it does not end.
constexpr int kMostCalls = 200;

// The k-th call of source's kind fails.
struct Armed {
    const FaultSource* source;
    int k;
};

// What a run tells its scenario: whether a fault was armed and whether it took effect, and
// whether the command's header says that this failure is not reported.
struct Run {
    const Armed* fault;
    bool fired;
    bool swallowed;
};

// The drawing of one run, current in the services object with a globals object of its own.
struct Drawing {
    Drawing() {
        savedDatabase = s_pServices->currentDatabase;
        savedGlobals = s_pServices->globals;
        s_pServices->currentDatabase = &db;
        s_pServices->globals = &globals;
    }
    ~Drawing() {
        delete globals.lastDimComponent;  // the host deletes the record it was left
        s_pServices->currentDatabase = savedDatabase;
        s_pServices->globals = savedGlobals;
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // Appends entity to model space through the host alone, closed.
    KyDbObjectId append(KyDbEntity* entity) {
        KyDbBlockTable* table = nullptr;
        KyDbBlockTableRecord* record = nullptr;
        KyDbObjectId id;
        EXPECT_EQ(db.getSymbolTable(table, KyDb::kOpenForRead), Torv::eSuccess);
        EXPECT_EQ(table->getAt("*Model_Space", record, KyDb::kOpenForWrite), Torv::eSuccess);
        EXPECT_EQ(table->close(), Torv::eSuccess);
        EXPECT_EQ(record->appendKyDbEntity(id, entity), Torv::eSuccess);
        EXPECT_EQ(record->close(), Torv::eSuccess);
        EXPECT_EQ(entity->close(), Torv::eSuccess);
        return id;
    }

    KyDbDatabase db;
    KyDbGlobals globals;
    KyDbDatabase* savedDatabase = nullptr;
    KyDbGlobals* savedGlobals = nullptr;
};

// One command: made ready outside the fault, run under it, then checked.
class Scenario {
  public:
    virtual ~Scenario() = default;
    // The host's calls of the library; the only part that runs with a fault armed. It must
    // allocate nothing of its own.
    virtual void act() = 0;
    // Checks the outcome and does what the header leaves to the caller (deleting what stays
    // its own, closing what is left open to it). Returns whether a failure was reported.
    virtual bool verify(const Run& run) = 0;
};

// Whether the status is one that a post reports for an injected failure: the failed call's,
// eNullPointer for a null record, eNullId for an append without identifier.
// After a close the host refused, the object's next opening may meet it still open.
bool isPostFailure(Torv::ErrorStatus status) {
    return status == kInjected || status == Torv::eNullPointer || status == Torv::eNullId ||
           status == Torv::eWasOpenForWrite || status == Torv::eWasOpenForRead;
}

bool isClosed(const KyDbObject& object) {
    return kysim::timesOpened(object.objectId()) == kysim::timesClosed(object.objectId());
}

// How the header leaves an entity after a post: posted and closed, not appended (the
// caller's), or appended and open (the caller closes it). Takes the drawing's entities out
// of held and checks that they lie in block.
void settlePosted(std::unique_ptr<KyDbEntity>& held, KyDbDatabase& db, KyDbObjectId block,
                  bool posted) {
    KyDbEntity* entity = held.get();
    if (entity->database() == nullptr) {
        EXPECT_FALSE(posted) << "reported as posted, but not in the drawing";
        return;  // still the caller's: held deletes it
    }
    EXPECT_EQ(entity->database(), &db);
    const std::vector<KyDbObjectId> inBlock = kysim::entitiesOf(block);
    EXPECT_EQ(std::count(inBlock.begin(), inBlock.end(), entity->objectId()), 1);
    if (posted) {
        EXPECT_TRUE(isClosed(*entity)) << "posted, but left open";
    } else if (!isClosed(*entity)) {
        EXPECT_TRUE(entity->isWriteEnabled());
        EXPECT_EQ(entity->close(), Torv::eSuccess);  // left to the caller, as its header says
    }
    held.release();  // the drawing's
}

std::unique_ptr<KyDbEntity> newLine(int i) {
    return std::make_unique<KyDbLine>(KyGePoint3d(i, 0, 0), KyGePoint3d(i, 1, 0));
}

// Closes of database objects in one post: the block table, the block record, the entity.
constexpr int kClosesPerPost = 3;
// "A failed close of the block record is not reported" (posting.h): the second close of a
// post. With one fault per run, every earlier post made all three closes.
bool isRecordClose(const Armed& fault) {
    return fault.source->kind == FaultKind::kCall && fault.source->call == kysim::Call::kClose &&
           fault.k % kClosesPerPost == 2;
}

// Three entities posted into model space, each with its identifier.
class PostThree : public Scenario {
  public:
    explicit PostThree(Drawing& drawing) : drawing_(drawing) {
        for (int i = 0; i < 3; ++i) {
            lines_[i] = newLine(i);
        }
    }
    void act() override {
        for (int i = 0; i < 3; ++i) {
            status_[i] = Velto::postToDatabase(lines_[i].get(), nullptr, nullptr, ids_[i]);
        }
    }
    bool verify(const Run&) override {
        bool reported = false;
        for (int i = 0; i < 3; ++i) {
            const bool posted = status_[i] == Torv::eSuccess;
            EXPECT_TRUE(posted || isPostFailure(status_[i])) << status_[i];
            reported = reported || !posted;
            if (posted) {
                EXPECT_EQ(ids_[i], lines_[i]->objectId());
            }
            settlePosted(lines_[i], drawing_.db, drawing_.db.modelSpaceId(), posted);
        }
        return reported;
    }

  private:
    Drawing& drawing_;
    std::unique_ptr<KyDbEntity> lines_[3];
    KyDbObjectId ids_[3];
    Torv::ErrorStatus status_[3] = {};
};

// One entity posted into a named block, discarding its identifier.
class PostNamed : public Scenario {
  public:
    explicit PostNamed(Drawing& drawing)
        : drawing_(drawing), block_(drawing.db.addBlock("Frame")), line_(newLine(0)) {}
    void act() override { status_ = Velto::postToDatabase(line_.get(), nullptr, "Frame"); }
    bool verify(const Run&) override {
        const bool posted = status_ == Torv::eSuccess;
        EXPECT_TRUE(posted || isPostFailure(status_)) << status_;
        settlePosted(line_, drawing_.db, block_, posted);
        EXPECT_TRUE(kysim::entitiesOf(drawing_.db.modelSpaceId()).empty());
        return !posted;
    }

  private:
    Drawing& drawing_;
    KyDbObjectId block_;
    std::unique_ptr<KyDbEntity> line_;
    Torv::ErrorStatus status_ = Torv::eSuccess;
};

// appendEntities of five entities into model space. Its status is that of the first post that
// failed; each entity is posted, the caller's, or left open to the caller.
class AppendFive : public Scenario {
  public:
    explicit AppendFive(Drawing& drawing) : drawing_(drawing) {
        for (int i = 0; i < 5; ++i) {
            lines_[i] = newLine(i);
            lines_[i]->setPropertyIndex(7);
            array_.append(lines_[i].get());
        }
    }
    void act() override { status_ = Velto::appendEntities(array_, nullptr, nullptr); }
    bool verify(const Run&) override {
        const bool allPosted = status_ == Torv::eSuccess;
        EXPECT_TRUE(allPosted || isPostFailure(status_)) << status_;
        int appended = 0;
        for (auto& line : lines_) {
            EXPECT_EQ(line->propertyIndex(), 256);
            appended += line->database() != nullptr ? 1 : 0;
            // Which one failed is not told: one that is closed counts as posted.
            settlePosted(line, drawing_.db, drawing_.db.modelSpaceId(),
                         allPosted || (line->database() != nullptr && isClosed(*line)));
        }
        EXPECT_EQ(kysim::entitiesOf(drawing_.db.modelSpaceId()).size(),
                  static_cast<std::size_t>(appended));
        return !allPosted;
    }

  private:
    Drawing& drawing_;
    std::unique_ptr<KyDbEntity> lines_[5];
    KyArray<void*> array_;
    Torv::ErrorStatus status_ = Torv::eSuccess;
};

// appendExplodedEntity of a block reference of four pieces. The pieces are the library's:
// those it could not post are deleted, none is left open.
class ExplodeFour : public Scenario {
  public:
    explicit ExplodeFour(Drawing& drawing) : drawing_(drawing) {
        for (int i = 0; i < 4; ++i) {
            reference_.appendPiece(newLine(i).release());
        }
    }
    void act() override { status_ = Velto::appendExplodedEntity(&reference_); }
    bool verify(const Run&) override {
        const bool complete = status_ == Torv::eSuccess;
        // eOutOfMemory: the host could not grow the array of pieces.
        EXPECT_TRUE(complete || isPostFailure(status_) || status_ == Torv::eOutOfMemory) << status_;
        const std::vector<KyDbObjectId> pieces = kysim::entitiesOf(drawing_.db.modelSpaceId());
        if (complete) {
            EXPECT_EQ(pieces.size(), 4u);
        }
        for (KyDbObjectId piece : pieces) {
            EXPECT_EQ(kysim::timesOpened(piece), kysim::timesClosed(piece)) << "a piece left open";
        }
        EXPECT_EQ(reference_.pieceCount(), 4);
        return !complete;
    }

  private:
    Drawing& drawing_;
    KyDbBlockReference reference_;
    Torv::ErrorStatus status_ = Torv::eSuccess;
};

// The last dimension recorded by identifier, opened, closed and cloned; then a dimension of no
// database recorded by pointer and opened.
class LastDimension : public Scenario {
  public:
    explicit LastDimension(Drawing& drawing)
        : recorded_(newDimension()),
          recordedId_(drawing.append(recorded_)),
          byPointer_(newDimension()) {}
    ~LastDimension() override {
        delete clone_;
        if (!pointerRecorded_) {
            delete byPointer_;
        }
    }
    void act() override {
        byId_ = Velto::setLastDim(recordedId_);
        opened_ = Velto::openLastDim();
        if (opened_ != nullptr) {
            length_ = opened_->measurement();
            Velto::closeLastDim();
        }
        clone_ = Velto::cloneLastDim();
        byPointerStatus_ = Velto::setLastDim(byPointer_);
        openedByPointer_ = Velto::openLastDim();
        if (openedByPointer_ != nullptr) {
            Velto::closeLastDim();
        }
    }
    bool verify(const Run&) override {
        // setLastDim reports eOutOfMemory; the others report by a null result.
        EXPECT_TRUE(byId_ == Torv::eSuccess || byId_ == Torv::eOutOfMemory) << byId_;
        EXPECT_TRUE(byPointerStatus_ == Torv::eSuccess || byPointerStatus_ == Torv::eOutOfMemory)
            << byPointerStatus_;
        pointerRecorded_ = byPointerStatus_ == Torv::eSuccess;
        if (opened_ != nullptr) {
            EXPECT_EQ(opened_, recorded_);
            EXPECT_EQ(length_, 2.0);
        }
        if (clone_ != nullptr) {
            EXPECT_EQ(clone_->database(), nullptr);
            EXPECT_EQ(clone_->measurement(), 2.0);
        }
        if (openedByPointer_ != nullptr) {
            EXPECT_EQ(openedByPointer_, byPointer_);
        }
        return byId_ != Torv::eSuccess || opened_ == nullptr || clone_ == nullptr ||
               !pointerRecorded_ || openedByPointer_ == nullptr;
    }

  private:
    static KyDbDimension* newDimension() {
        return new KyDbDimension(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0), KyGePoint3d(0, 1, 0));
    }

    KyDbDimension* recorded_;
    KyDbObjectId recordedId_;
    KyDbDimension* byPointer_;
    bool pointerRecorded_ = false;
    Torv::ErrorStatus byId_ = Torv::eSuccess;
    Torv::ErrorStatus byPointerStatus_ = Torv::eSuccess;
    KyDbDimension* opened_ = nullptr;
    double length_ = 0.0;
    KyDbDimension* clone_ = nullptr;
    KyDbDimension* openedByPointer_ = nullptr;
};

// A component opened and closed by identifier, copied and opened, and one that owns an object
// of no database assigned to another.
class ComponentUse : public Scenario {
  public:
    explicit ComponentUse(Drawing& drawing)
        : line_(new KyDbLine), id_(drawing.append(line_)), owner_(new KyDbLine) {}
    void act() override {
        byId_.set(id_);
        openedForWrite_ = byId_.open(KyDb::kOpenForWrite);
        byId_.close();
        copy_.emplace(byId_);
        openedCopy_ = copy_->open(KyDb::kOpenForRead);
        copy_->close();
        assigned_ = owner_;
    }
    bool verify(const Run&) override {
        if (openedForWrite_ != nullptr) {
            EXPECT_EQ(openedForWrite_, line_);
        }
        if (openedCopy_ != nullptr) {
            EXPECT_EQ(openedCopy_, line_);
        }
        const KyDbObject* ownCopy = static_cast<KyDbObject*>(assigned_);
        // "is empty when no clone can be made" (component.h)
        EXPECT_NE(ownCopy, static_cast<KyDbObject*>(owner_));
        return openedForWrite_ == nullptr || openedCopy_ == nullptr || ownCopy == nullptr;
    }

  private:
    KyDbLine* line_;
    KyDbObjectId id_;
    KyDmComponent owner_;
    KyDmComponent byId_;
    std::optional<KyDmComponent> copy_;
    KyDmComponent assigned_;
    KyDbObject* openedForWrite_ = nullptr;
    KyDbObject* openedCopy_ = nullptr;
};

// The transforms of a rotated user system: its origin at (10, 0, 0), x along world y.
class Transforms : public Scenario {
  public:
    explicit Transforms(Drawing& drawing) {
        drawing.db.setUcsorg(KyGePoint3d(10, 0, 0));
        drawing.db.setUcsxdir(KyGeVector3d(0, 1, 0));
        drawing.db.setUcsydir(KyGeVector3d(-1, 0, 0));
    }
    void act() override {
        user_ = Velto::xformWcs2Ucs(KyGePoint3d(10, 15, 0));
        toWorldStatus_ = Velto::getUcs2Wcs(toWorld_);
        toUserStatus_ = Velto::getWcs2Ucs(toUser_);
    }
    bool verify(const Run&) override {
        constexpr double kTol = 1e-12;
        EXPECT_NEAR(user_.x, 15.0, kTol);
        EXPECT_NEAR(user_.y, 0.0, kTol);
        EXPECT_NE(toWorldStatus_, 0);
        EXPECT_NE(toUserStatus_, 0);
        EXPECT_NEAR(toWorld_(0, 3), 10.0, kTol);
        EXPECT_NEAR(toUser_(0, 1), 1.0, kTol);
        return false;  // nothing here can fail
    }

  private:
    KyGePoint3d user_{0, 0, 0};
    KyGeMatrix3d toWorld_;
    KyGeMatrix3d toUser_;
    int toWorldStatus_ = 0;
    int toUserStatus_ = 0;
};

// A dialog's load of dimension-style and plot rules and one query of each.
class RuleDialogs : public Scenario {
  public:
    explicit RuleDialogs(Drawing&) : cfg_("mm") {
        for (int i = 0; i < kKeys; ++i) {
            keys_[i] = {1000 + i, i};
        }
        keys_[kKeys] = {0, 0};
        record_.setStyleFlagA(true);
    }
    void act() override {
        RuleKeyMappingStruct* table = keys_;
        loaded_ = dimstyle_.LoadRules(kRuleEditable, table);
        editable_ = dimstyle_.Editable(1011, answer_, &record_);
        RuleKeyMappingStruct* plotTable = plotKeys_;
        plotLoaded_ = plot_.LoadRules(kRuleOnState, plotTable);
        plot_.setPlotCfg(cfg_);
        onState_ = plot_.OnState(2001, on_);
    }
    bool verify(const Run&) override {
        // LoadRules: eOutOfMemory, and then nothing is added (rules.h).
        EXPECT_TRUE(loaded_ == Torv::eSuccess || loaded_ == Torv::eOutOfMemory) << loaded_;
        EXPECT_TRUE(plotLoaded_ == Torv::eSuccess || plotLoaded_ == Torv::eOutOfMemory);
        EXPECT_EQ(editable_, loaded_ == Torv::eSuccess ? Torv::eSuccess : Torv::eNotAvailable);
        EXPECT_EQ(onState_, plotLoaded_ == Torv::eSuccess ? Torv::eSuccess : Torv::eNotAvailable);
        if (loaded_ == Torv::eSuccess) {
            KyDmDimstyleRules fresh;
            RuleKeyMappingStruct* table = keys_;
            EXPECT_EQ(fresh.LoadRules(kRuleEditable, table), Torv::eSuccess);
            for (int i = 0; i < kKeys; ++i) {
                bool expected = false;
                bool got = false;
                EXPECT_EQ(fresh.Editable(keys_[i].key, expected, &record_),
                          dimstyle_.Editable(keys_[i].key, got, &record_));
                EXPECT_EQ(got, expected) << keys_[i].key;
            }
        }
        if (plotLoaded_ == Torv::eSuccess) {
            EXPECT_TRUE(on_);
        }
        return loaded_ != Torv::eSuccess || plotLoaded_ != Torv::eSuccess;
    }

  private:
    static constexpr int kKeys = 24;
    RuleKeyMappingStruct keys_[kKeys + 1];
    RuleKeyMappingStruct plotKeys_[3] = {{2001, 1}, {2004, 4}, {0, 0}};
    KyDbDimStyleTableRecord record_;
    KyDmDimstyleRules dimstyle_;
    WyHcRules plot_;
    CString cfg_;
    Torv::ErrorStatus loaded_ = Torv::eSuccess;
    Torv::ErrorStatus editable_ = Torv::eSuccess;
    Torv::ErrorStatus plotLoaded_ = Torv::eSuccess;
    Torv::ErrorStatus onState_ = Torv::eSuccess;
    bool answer_ = false;
    bool on_ = false;
};

// Strings copied, assigned from strings and from texts. Without a block of the host a string
// is left empty (cstring.h); CString has no concatenation.
class Strings : public Scenario {
  public:
    explicit Strings(Drawing&) : source_("plotter") {}
    void act() override {
        copy_.emplace(source_);
        assigned_ = source_;
        fromText_ = "model space";
        replaced_ = "mm";
        firstLength_ = replaced_.GetLength();
        replaced_ = "a longer configuration";
        copyOfText_.emplace(fromText_);
    }
    bool verify(const Run&) override {
        EXPECT_STREQ(*copy_, "plotter");  // shares the buffer: no block needed
        EXPECT_STREQ(assigned_, "plotter");
        const bool textHeld = expectTextOrEmpty(fromText_, "model space");
        const bool replacedHeld = expectTextOrEmpty(replaced_, "a longer configuration");
        EXPECT_STREQ(*copyOfText_, fromText_);
        EXPECT_TRUE(firstLength_ == 2 || firstLength_ == 0) << firstLength_;
        return !textHeld || !replacedHeld || firstLength_ == 0;
    }

  private:
    static bool expectTextOrEmpty(const CString& s, const char* text) {
        const bool held = std::string(s) == text;
        EXPECT_TRUE(held || s.GetLength() == 0) << static_cast<const char*>(s);
        return held;
    }

    CString source_;
    std::optional<CString> copy_;
    CString assigned_;
    CString fromText_;
    CString replaced_;
    std::optional<CString> copyOfText_;
    int firstLength_ = 0;
};

using MakeScenario = std::unique_ptr<Scenario> (*)(Drawing&);

template <class S>
std::unique_ptr<Scenario> make(Drawing& drawing) {
    return std::make_unique<S>(drawing);
}

bool neverSwallowed(const Armed&) {
    return false;
}

// "Close statuses are ignored" (component.h), and closeLastDim reports nothing
// (last_dimension.h).
bool closesSwallowed(const Armed& fault) {
    return fault.source->kind == FaultKind::kCall && fault.source->call == kysim::Call::kClose;
}

struct Command {
    const char* name;
    MakeScenario make;
    bool (*swallows)(const Armed&);
};

const Command kCommands[] = {
    {"post three entities into model space", make<PostThree>, isRecordClose},
    {"post into a named block", make<PostNamed>, isRecordClose},
    {"appendEntities of five", make<AppendFive>, isRecordClose},
    {"appendExplodedEntity of four pieces", make<ExplodeFour>, isRecordClose},
    {"last dimension by id and pointer, opened, cloned", make<LastDimension>, closesSwallowed},
    {"component open, close, copy, assign", make<ComponentUse>, closesSwallowed},
    {"transforms", make<Transforms>, neverSwallowed},
    {"LoadRules and Editable", make<RuleDialogs>, neverSwallowed},
    {"CString copy and assign", make<Strings>, neverSwallowed},
};

void arm(const Armed& fault) {
    switch (fault.source->kind) {
        case FaultKind::kCall:
            kysim::failCall(fault.source->call, kInjected, fault.k);
            break;
        case FaultKind::kAppendWithoutId:
            kysim::appendWithoutId(fault.k);
            break;
        case FaultKind::kNullRecord:
            kysim::getAtNullRecord(fault.k);
            break;
        case FaultKind::kHostBlock:
            kysim::failMallocAfter(fault.k);
            break;
        case FaultKind::kAllocation:
            velto_test::limitAllocations(fault.k - 1);
            break;
    }
}

// Takes the fault back and tells whether it took effect. A host block fault that did not is
// still counting down: within k more blocks one is refused.
bool disarm(const Armed& fault, std::uint64_t allocationsOfTheCommand) {
    switch (fault.source->kind) {
        case FaultKind::kCall:
        case FaultKind::kAppendWithoutId:
        case FaultKind::kNullRecord: {
            const bool fired = kysim::pendingFaults() == 0;
            kysim::clearFaults();
            return fired;
        }
        case FaultKind::kHostBlock: {
            bool fired = true;
            for (int i = 0; i < fault.k && fired; ++i) {
                void* probe = __kyMalloc(1);
                fired = probe != nullptr;
                __kyFree(probe);
            }
            kysim::failMallocAfter(0);
            return fired;
        }
        case FaultKind::kAllocation:
            velto_test::limitAllocations(-1);
            return static_cast<std::uint64_t>(fault.k) <= allocationsOfTheCommand;
    }
    return false;
}

// Counts of what the stand-in keeps alive, to compare after a run.
struct Census {
    static Census now() {
        return {kysim::liveObjects(), kysim::liveRxObjects(), kysim::liveBlocks()};
    }
    int objects;
    int rxObjects;
    int blocks;
};

// Runs the command once, with fault armed when it is not null; returns whether it took effect.
// allocations: the command's operator new allocations without a fault.
bool runOnce(const Command& command, const Armed* fault, std::uint64_t allocations,
             std::uint64_t* counted = nullptr) {
    kysim::resetViolations();
    kysim::resetRefusedFrees();
    const Census before = Census::now();
    bool fired = false;
    {
        Drawing drawing;
        std::unique_ptr<Scenario> scenario = command.make(drawing);
        const std::uint64_t start = velto_test::allocationsSoFar();
        if (fault != nullptr) {
            arm(*fault);
        }
        scenario->act();
        if (fault != nullptr) {
            fired = disarm(*fault, allocations);
        }
        if (counted != nullptr) {
            *counted = velto_test::allocationsSoFar() - start;
        }
        const Run run{fault, fired, fired && command.swallows(*fault)};
        const bool reported = scenario->verify(run);
        if (!fired) {
            EXPECT_FALSE(reported) << "a failure without a fault";
        } else if (!run.swallowed) {
            EXPECT_TRUE(reported) << "the failure was not reported";
        }
        // A close the host refused leaves that one object open, and the next opening of it
        // meets it open; any other object left open, or any other breach, is the library's.
        const bool refusedClose = fired && fault->source->kind == FaultKind::kCall &&
                                  fault->source->call == kysim::Call::kClose;
        const int openingsMet = kysim::violations(kysim::Violation::kOpenWhileOpen);
        EXPECT_LE(kysim::openObjects(), refusedClose ? 1 : 0) << "left open";
        EXPECT_EQ(kysim::violations() - (refusedClose ? openingsMet : 0), 0)
            << "the open and close protocol was breached";
        scenario.reset();
    }
    const Census after = Census::now();
    EXPECT_EQ(after.objects, before.objects) << "a database object was leaked";
    EXPECT_EQ(after.rxObjects, before.rxObjects) << "a runtime object was leaked";
    EXPECT_EQ(after.blocks, before.blocks) << "a host block was leaked";
    EXPECT_EQ(kysim::refusedFrees(), 0) << "a block was given back twice";
    return fired;
}

TEST(FaultSweep, EveryHostCallOfEachCommandFailsInTurn) {
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        std::uint64_t allocations = 0;
        {
            SCOPED_TRACE("counting run");
            EXPECT_FALSE(runOnce(command, nullptr, 0, &allocations));
        }
        std::string counts;
        int runs = 0;
        for (const FaultSource& source : kFaults) {
            int k = 1;
            for (; k <= kMostCalls; ++k) {
                SCOPED_TRACE(std::string(source.name) + " call " + std::to_string(k) + " fails");
                const Armed fault{&source, k};
                if (!runOnce(command, &fault, allocations)) {
                    break;
                }
                ++runs;
            }
            EXPECT_LE(k, kMostCalls) << source.name << ": the command does not end";
            if (k > 1) {
                counts += std::string(counts.empty() ? "" : ", ") + source.name + " " +
                          std::to_string(k - 1);
            }
            SCOPED_TRACE("a run without a fault afterwards");
            EXPECT_FALSE(runOnce(command, nullptr, 0));
        }
        std::cout << "[ sweep    ] " << command.name << ": " << runs << " calls swept ("
                  << (counts.empty() ? "none" : counts) << ")\n";
    }
}

}  // namespace
