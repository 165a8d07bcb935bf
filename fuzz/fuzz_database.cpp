// Fuzz target of the database helpers on the stand-in host: bytes become sequences of
// posting, exploding, last-dimension and component calls on two drawings, with host failures
// injected before each call. The program keeps to the host's rules itself (it owns only new
// entities and the readings it hands over to components, and closes conflicting openings
// before it opens anything), so any protocol breach the host counts is the library's.
// Checked after every call: no breach, exactly the openings the program knows of, statuses
// as documented; at the end nothing is left open and no object or block outlives the
// drawings.
#include "fuzz_input.h"

#include <kyhost.h>
#include <velto15.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

using velto_fuzz::FuzzInput;

// Two slots are enough to copy a component into another one as well as onto itself. The value
// bounds components_ and models_, which are indexed in parallel.
constexpr int kComponents = 2;
// Checked only where step() makes a new entity. settle() and a cloned last dimension add to owned_
// without looking at it, so the list can grow past eight.
constexpr std::size_t kMaxOwned = 8;
// pickId() hands out this value plus 0 to 7, and checkComponent() uses plus 9 as its marker, so
// the marker cannot be mistaken for an identifier a component was given.
constexpr std::uint32_t kUnknownHandle = 0xFFFFFFF0u;  // above any handle a run reaches

// What a component refers to, as the program expects it.
struct ComponentModel {
    // kOwned stands for an object of no database that the component keeps itself. kByPointer lasts
    // only until the component is closed, opened or copied from; after that the reference is by
    // identifier. For kOwned the object pointer is not to be relied on, since a copied model still
    // carries the source's pointer while the component has its own clone.
    enum Kind { kEmpty, kById, kOwned, kByPointer } kind = kEmpty;
    KyDbObjectId id;  // kById
    // kByPointer: the database object, whose reading the program handed over; kById: the
    // component's opening.
    KyDbObject* object = nullptr;
    // Only openComponent() sets this to anything but read. setModel() starts from a fresh model,
    // so a slot that is set or closed falls back to read and no longer counts as a writer.
    KyDb::OpenMode mode = KyDb::kOpenForRead;  // of the opening
};

KyGePoint3d planarPoint(FuzzInput& in) {
    // Drawn in a statement of its own because the order in which arguments are evaluated is
    // unspecified. Two draws inside one call could give different points for the same input under
    // different compilers.
    const double x = in.number();
    return KyGePoint3d(x, in.number(), 0.0);
}

// Builds a line, circle, dimension or block reference of no database, which the caller then owns.
// Both points are drawn before the kind is chosen, so the kinds that need fewer still use up the
// same input.
KyDbEntity* newEntity(FuzzInput& in, int depth = 0) {
    const KyGePoint3d p = planarPoint(in);
    const KyGePoint3d q = planarPoint(in);
    switch (in.below(4)) {
        case 0:
            return new KyDbLine(p, q);
        case 1:
            return new KyDbCircle(p, in.number());
        case 2:
            return new KyDbDimension(p, q, KyGePoint3d(0.0, 0.0, 0.0));
        default: {
            auto* reference = new KyDbBlockReference;
            // Nesting stops at depth 2: references at depth 0 and 1 get up to three pieces, deeper
            // ones none. The largest result is therefore 1 + 3 + 9 = 13 entities.
            for (unsigned n = depth < 2 ? in.below(4) : 0; n > 0; --n) {
                FUZZ_CHECK(reference->appendPiece(newEntity(in, depth + 1)) == Torv::eSuccess);
            }
            return reference;
        }
    }
}

bool isDimension(const KyDbObject* object) {
    // A null pointer gives false, because dynamic_cast of null is null. setLastDimension() relies
    // on this when pickPosted() finds nothing.
    return dynamic_cast<const KyDbDimension*>(object) != nullptr;
}

// Drives the library with actions drawn from the input and keeps a model beside it: owned_ and
// posted_ say who owns each entity, models_ what each component refers to, and lastDimOpen_ what
// each last-dimension record holds open. An action first closes conflicting openings, then makes
// its call through libraryCall(), compares the outcome with the model and updates it. run() must
// be followed by finish(), which takes everything down in the order ownership requires.
class DatabaseProgram {
  public:
    explicit DatabaseProgram(FuzzInput& in) : in_(in) {
        databases_[0] = std::make_unique<KyDbDatabase>();
        databases_[1] = std::make_unique<KyDbDatabase>();
        // Only the first drawing gets this block. expectedPost() counts on that when it accepts
        // the name "Detail" for one database and not for the other.
        detailBlock_ = databases_[0]->addBlock("Detail");
        s_pServices->currentDatabase = databases_[0].get();
        for (auto& component : components_) {
            // Each slot holds a component from here until finish(), so the other methods
            // dereference it without testing it.
            component.emplace();
        }
    }

    void run() {
        while (!in_.empty()) {
            step();
            // Checked after each step rather than once at the end, so that a breach or a stray
            // opening is reported at the action that caused it.
            FUZZ_CHECK(kysim::violations() == 0);
            checkOpenings();
        }
    }

    // Closes what the program holds open and lets go of everything; then nothing of the
    // drawings may be left.
    void finish() {
        // Goes first, and the count is checked before the components are destroyed. Otherwise
        // their destructors could close an opening that the model had missed and hide it.
        closeAll();
        FUZZ_CHECK(kysim::openObjects() == 0);
        for (auto& component : components_) {
            component.reset();
        }
        // An earlier step may have switched the default globals off, and then setLastDim() would
        // return eNullPointer. Both records have to be emptied here because the globals objects
        // outlive this run: a record left behind would carry over into the next input and could
        // keep its dimension alive.
        kysim::setDefaultGlobalsAvailable(true);
        for (KyDbGlobals* globals : {static_cast<KyDbGlobals*>(nullptr), &ownGlobals()}) {
            s_pServices->globals = globals;
            FUZZ_CHECK(Velto::setLastDim(static_cast<KyDbDimension*>(nullptr)) == Torv::eSuccess);
        }
        s_pServices->globals = nullptr;
        // These entities belong to no database, so nothing else deletes them. Those in posted_
        // must not be deleted here, because they go with their drawings.
        for (KyDbEntity* entity : owned_) {
            delete entity;
        }
        // Cleared before the drawings are destroyed, so that the shared pointer does not refer to
        // a deleted database.
        s_pServices->currentDatabase = nullptr;
        databases_[0].reset();
        databases_[1].reset();
        // Looked at once more because destroying components, entities and drawings can breach the
        // host's rules too.
        FUZZ_CHECK(kysim::violations() == 0);
    }

    static KyDbGlobals& ownGlobals() {
        static KyDbGlobals globals;
        return globals;
    }

  private:
    // Runs one library call with host failures from the input armed for it alone, so that
    // the program's own host calls never fail. A refused close leaves its object open with
    // nobody to close it, so closes fail only where the caller gets the object back: the
    // third close of a single post is that of the entity.
    template <typename Call>
    auto libraryCall(Call call, bool entityCloseMayFail = false) {
        // Faults are armed just before the call and cleared just after it. A fault set for the
        // third opening stays unused if the call opens only one object, and would otherwise strike
        // a later host call of the program, such as the close in settle(). faultsArmed_ keeps its
        // value until the next library call, so the checks that follow can consult it.
        armFaults(entityCloseMayFail);
        auto result = call();
        kysim::clearFaults();
        return result;
    }

    void libraryCallWithoutResult(void (*call)()) {
        // libraryCall() stores the result of its argument, which a void function does not have, so
        // the lambda supplies a dummy zero. Other calls without a result do the same in place.
        libraryCall([call] {
            call();
            return 0;
        });
    }

    void armFaults(bool entityCloseMayFail) {
        static const Torv::ErrorStatus kStatuses[] = {
            Torv::eNotAvailable, Torv::eInvalidInput,   Torv::eOutOfMemory,
            Torv::eKeyNotFound,  Torv::eWasOpenForRead, Torv::eNotOpenForWrite};
        static const kysim::Call kCalls[] = {kysim::Call::kGetSymbolTable, kysim::Call::kGetAt,
                                             kysim::Call::kAppendEntity,   kysim::Call::kExplode,
                                             kysim::Call::kOpenObject,     kysim::Call::kClone};
        faultsArmed_ = false;
        // Each further fault needs another draw of 0 out of four, so many calls run without faults
        // and get the strict checks, while a few get up to three at once.
        for (int armed = 0; armed < 3 && !in_.empty() && in_.below(4) == 0; ++armed) {
            // Set before the kind is drawn, so it is true even when a close failure is drawn but
            // not allowed and nothing is injected. That only relaxes the checks after the call.
            faultsArmed_ = true;
            const Torv::ErrorStatus status = kStatuses[in_.below(6)];
            // Selects which matching host call is affected, from the first to the third, so that a
            // failure can also come after part of the work is done.
            const int n = 1 + static_cast<int>(in_.below(3));
            switch (in_.below(9)) {
                case 6:
                    if (entityCloseMayFail) {
                        kysim::failCall(kysim::Call::kClose, status, 3);
                    }
                    break;
                case 7:
                    kysim::appendWithoutId(n);
                    break;
                case 8:
                    kysim::getAtNullRecord(n);
                    break;
                default:
                    kysim::failCall(kCalls[in_.below(6)], status, n);
                    break;
            }
        }
    }

    void step() {
        // Posting and component calls have two of the sixteen numbers each and so come up more
        // often. The default case is 15 alone.
        switch (in_.below(16)) {
            case 0:
            case 1:
                post();
                break;
            case 2:
                appendMany();
                break;
            case 3:
                explode();
                break;
            case 4:
                setLastDimension();
                break;
            case 5:
                lastDimension();
                break;
            case 6:
            case 7:
                componentCall(in_.below(kComponents));
                break;
            case 8:
                copyComponent(in_.below(kComponents), in_.below(kComponents));
                break;
            case 9:
                if (owned_.size() < kMaxOwned) {
                    owned_.push_back(newEntity(in_));
                }
                break;
            case 10:
                eraseEntity();
                break;
            case 11: {
                const unsigned choice = in_.below(3);
                // A draw of 2 leaves no current database, which is how the eMissingDatabase
                // results are reached.
                s_pServices->currentDatabase = choice < 2 ? databases_[choice].get() : nullptr;
                break;
            }
            case 12:
                // Only the first drawing changes its current space, as detailBlock_ belongs to it.
                // This matters to lastDimension(), which expects an opened dimension to lie in the
                // current space.
                databases_[0]->setCurrentSpace(in_.flag() ? detailBlock_
                                                          : databases_[0]->modelSpaceId());
                break;
            case 13:
                kysim::setDefaultGlobalsAvailable(in_.flag());
                break;
            case 14:
                s_pServices->globals = in_.flag() ? &ownGlobals() : nullptr;
                break;
            default:
                closeAll();
                break;
        }
    }

    // --- what the program owns and knows ---

    KyDbEntity* takeOwned() {
        // The entity leaves owned_ here, so the caller has to place it again: post() and
        // appendMany() pass it to settle(), while componentCall() gives it to a component. An
        // entity dropped in between would never be deleted.
        if (owned_.empty()) {
            return nullptr;
        }
        const std::size_t index = in_.below(static_cast<unsigned>(owned_.size()));
        KyDbEntity* entity = owned_[index];
        owned_.erase(owned_.begin() + static_cast<long>(index));
        return entity;
    }

    KyDbEntity* pickPosted() {
        // The entity stays in the list and remains the drawing's. Erased entities are kept too, so
        // later steps can still refer to them.
        if (posted_.empty()) {
            return nullptr;
        }
        return posted_[in_.below(static_cast<unsigned>(posted_.size()))];
    }

    KyDbObjectId pickId() {
        // Half of the draws name a posted entity; the others give a null identifier or one of
        // eight handles that no object has. With nothing posted, the first half gives null as
        // well.
        switch (in_.below(4)) {
            case 0:
                return KyDbObjectId();
            case 1:
                return KyDbObjectId(kUnknownHandle + in_.below(8));
            default: {
                KyDbEntity* entity = pickPosted();
                return entity != nullptr ? entity->objectId() : KyDbObjectId();
            }
        }
    }

    KyDbDatabase* currentDatabase() const { return s_pServices->currentDatabase; }

    // After a post: an entity that was appended is the drawing's (closed, or closed here when
    // the call left it open); one that was not is still the program's.
    void settle(KyDbEntity* entity) {
        // Decided by the entity and not by the status of the call, because a post can fail after
        // the entity was appended, for example when its close is refused. Treating such an entity
        // as owned would delete it here and again with its drawing.
        if (entity->database() == nullptr) {
            owned_.push_back(entity);
            return;
        }
        if (entity->isWriteEnabled()) {
            FUZZ_CHECK(entity->close() == Torv::eSuccess);
        }
        posted_.push_back(entity);
    }

    // --- posting ---

    const char* blockName() {
        // The first three names mean model space in either drawing, and "Detail" exists in the
        // first one only. "NoSuch" and the name with a leading space must be found in neither, so
        // the library may not trim names.
        static const char* const kNames[] = {nullptr,  "",       "*Model_Space",
                                             "Detail", "NoSuch", " *Model_Space"};
        return kNames[in_.below(6)];
    }

    // The database argument: null (the current one) or one of the drawings.
    KyDbDatabase* databaseArgument() {
        const unsigned choice = in_.below(3);
        return choice < 2 ? databases_[choice].get() : nullptr;
    }

    // The status a post gives when the host does not fail.
    static Torv::ErrorStatus expectedPost(const KyDbEntity* entity, KyDbDatabase* database,
                                          const char* name, const KyDbDatabase* first) {
        // The order of the tests is part of what is checked: a missing database comes before an
        // unknown name, and that before a null entity. Posting null to "NoSuch" in an existing
        // drawing thus expects eKeyNotFound, not eNullPointer.
        if (database == nullptr) {
            return Torv::eMissingDatabase;
        }
        const bool known = name == nullptr || name[0] == '\0' ||
                           std::strcmp(name, "*Model_Space") == 0 ||
                           (std::strcmp(name, "Detail") == 0 && database == first);
        if (!known) {
            return Torv::eKeyNotFound;
        }
        return entity == nullptr ? Torv::eNullPointer : Torv::eSuccess;
    }

    void post() {
        KyDbEntity* entity = in_.below(8) == 0 ? nullptr : takeOwned();
        KyDbDatabase* database = databaseArgument();
        const char* name = blockName();
        // Chooses between three overloads of postToDatabase() and addToBlockTable(). Only form 0
        // passes closeEntity and only forms 0, 1 and 3 involve an identifier, so the drawn values
        // do not matter to the others.
        const unsigned form = in_.below(4);
        const int closeEntity = in_.flag() ? 1 : 0;
        // Starts either null or as a handle no object has. When the identifier later equals that
        // of the entity, the library must have written it.
        KyDbObjectId id = in_.flag() ? KyDbObjectId(kUnknownHandle) : KyDbObjectId();

        const Torv::ErrorStatus status = libraryCall(
            [&] {
                switch (form) {
                    case 0:
                        return Velto::postToDatabase(entity, database, name, id, closeEntity);
                    case 1:
                        return Velto::postToDatabase(entity, database, name, id);
                    case 2:
                        return Velto::postToDatabase(entity, database, name);
                    default:
                        return Velto::addToBlockTable(name, id, entity);
                }
            },
            true);
        if (form == 3) {
            database = nullptr;  // always the current one
        }
        // Without an explicit closeEntity the entity is expected to be closed. Only form 0 with
        // closeEntity 0 may leave it open for write, and settle() then closes it.
        const bool closes = form != 0 || closeEntity != 0;
        KyDbDatabase* target = database != nullptr ? database : currentDatabase();
        if (!faultsArmed_) {
            FUZZ_CHECK(status == expectedPost(entity, target, name, databases_[0].get()));
        }
        if (entity == nullptr) {
            // Holds with injected failures as well: whatever goes wrong in the host, posting null
            // must not report success.
            FUZZ_CHECK(status != Torv::eSuccess);
            return;
        }
        const bool appended = entity->database() != nullptr;
        if (appended) {
            FUZZ_CHECK(entity->database() == target);
            // A host that leaves the identifier unwritten may leave the one passed in.
            if (form < 2 && !faultsArmed_) {
                FUZZ_CHECK(id == entity->objectId());
            }
            if (status == Torv::eSuccess) {
                FUZZ_CHECK(entity->isWriteEnabled() == !closes);
            }
        } else {
            FUZZ_CHECK(status != Torv::eSuccess);
        }
        settle(entity);
    }

    void appendMany() {
        KyArray<void*> entities;
        std::vector<KyDbEntity*> handed;
        for (unsigned n = in_.below(4); n > 0; --n) {
            if (KyDbEntity* entity = takeOwned()) {
                if (in_.flag()) {
                    // Gives some entities another index beforehand, because the check after the
                    // call wants 256 on each one handed over, also when the call failed or
                    // appended only some of them.
                    FUZZ_CHECK(entity->setPropertyIndex(in_.smallOrAny(0, 300)) == Torv::eSuccess);
                }
                entities.append(entity);
                // A second, typed list, since the array passed to the library holds void pointers.
                // It is what the checks and settle() go through afterwards.
                handed.push_back(entity);
            }
        }
        FUZZ_CHECK(entities.length() == static_cast<int>(handed.size()));
        KyDbDatabase* database = databaseArgument();
        const char* name = blockName();
        const Torv::ErrorStatus status = libraryCall(
            [&] { return Velto::appendEntities(entities, database, name); }, handed.size() == 1);
        KyDbDatabase* target = database != nullptr ? database : currentDatabase();
        if (!faultsArmed_) {
            const Torv::ErrorStatus expected =
                handed.empty() ? Torv::eSuccess
                               : expectedPost(handed.front(), target, name, databases_[0].get());
            FUZZ_CHECK(status == expected);
        }
        for (KyDbEntity* entity : handed) {
            FUZZ_CHECK(entity->propertyIndex() == 256);
            // A failed call may have appended some entities and not others, so each is judged and
            // settled by itself. An entity left out is allowed only if the status says so.
            if (entity->database() == nullptr) {
                FUZZ_CHECK(status != Torv::eSuccess);
            } else if (!faultsArmed_) {
                FUZZ_CHECK(!entity->isWriteEnabled());
            }
            settle(entity);
        }
    }

    // Explodes an entity of the program's, a posted one opened for read here, or null.
    void explode() {
        const unsigned choice = in_.below(8);
        KyDbEntity* entity = nullptr;
        bool openedHere = false;
        if (choice == 0) {
            entity = nullptr;
        } else if (choice < 5 && !owned_.empty()) {
            // The entity stays in owned_, because exploding does not take it over. If none is
            // owned, draws 1 to 4 fall through to a posted entity, and with none posted either the
            // call gets null.
            entity = owned_[in_.below(static_cast<unsigned>(owned_.size()))];
        } else if (KyDbEntity* posted = pickPosted()) {
            // The host refuses to open for read what is open for write, so writers go first. Other
            // readers may stay.
            closeWriters();
            KyDbObject* opened = nullptr;
            kydbOpenKyDbObject(opened, posted->objectId(), KyDb::kOpenForRead, true);
            if (opened != nullptr) {
                entity = posted;
                openedHere = true;
            }
        }
        // True for anything that is not a block reference, null included. A reference without
        // pieces is a different case: it explodes successfully and adds nothing, while a line
        // gives eNotApplicable.
        const bool noPieces = dynamic_cast<KyDbBlockReference*>(entity) == nullptr;
        const int pieces = noPieces ? 0 : static_cast<KyDbBlockReference*>(entity)->pieceCount();
        const KyDbDatabase* database = currentDatabase();
        // Counted in model space and not in the current space, as that is where the pieces have to
        // appear whichever space is current.
        const std::size_t inModelSpaceBefore =
            database != nullptr ? kysim::entitiesOf(database->modelSpaceId()).size() : 0;
        const bool erasedBefore = entity != nullptr && entity->isErased();

        const Torv::ErrorStatus status =
            libraryCall([&] { return Velto::appendExplodedEntity(entity); });

        if (entity == nullptr) {
            FUZZ_CHECK(status == Torv::eNullPointer);
            return;
        }
        // Exploding must leave the source as it was, neither erased nor closed; an opening made
        // here is still the program's to close.
        FUZZ_CHECK(entity->isErased() == erasedBefore);
        if (openedHere) {
            FUZZ_CHECK(entity->isReadEnabled() && !entity->isWriteEnabled());
            FUZZ_CHECK(entity->close() == Torv::eSuccess);
        }
        if (faultsArmed_) {
            return;
        }
        Torv::ErrorStatus expected = Torv::eSuccess;
        if (noPieces) {
            expected = Torv::eNotApplicable;
        } else if (pieces > 0 && database == nullptr) {
            expected = Torv::eMissingDatabase;
        }
        FUZZ_CHECK(status == expected);
        if (database != nullptr) {
            const std::size_t added =
                kysim::entitiesOf(database->modelSpaceId()).size() - inModelSpaceBefore;
            // All or nothing: a reference with three pieces adds exactly three entities on
            // success, and a failed call leaves the count unchanged.
            FUZZ_CHECK(added == (status == Torv::eSuccess ? static_cast<std::size_t>(pieces) : 0));
        }
    }

    void eraseEntity() {
        KyDbEntity* entity = pickPosted();
        if (entity == nullptr) {
            return;
        }
        // Opening for write conflicts with readers as well as writers, so everything is closed.
        // The entity may have been erased by an earlier step, hence the opening that accepts
        // erased objects.
        closeAll();
        KyDbObject* opened = nullptr;
        kydbOpenKyDbObject(opened, entity->objectId(), KyDb::kOpenForWrite, true);
        FUZZ_CHECK(opened == entity);
        FUZZ_CHECK(entity->erase(in_.flag()) == Torv::eSuccess);
        FUZZ_CHECK(entity->close() == Torv::eSuccess);
    }

    // --- the last dimension ---

    int globalsIndex() const { return s_pServices->globals == nullptr ? 0 : 1; }

    void setLastDimension() {
        const bool available = s_pServices->globals != nullptr || getDefaultGlobals() != nullptr;
        Torv::ErrorStatus status;
        if (in_.flag()) {
            KyDbDimension* dimension = nullptr;
            bool fromOwned = false;
            const unsigned choice = in_.below(3);
            if (choice == 0) {
                // Runs through the whole list, so the last dimension in it is used. A null
                // dimension, from any of the choices, is a valid argument that removes the record.
                for (KyDbEntity* entity : owned_) {
                    if (isDimension(entity)) {
                        dimension = static_cast<KyDbDimension*>(entity);
                        fromOwned = true;
                    }
                }
            } else if (choice == 1) {
                KyDbEntity* posted = pickPosted();
                dimension = isDimension(posted) ? static_cast<KyDbDimension*>(posted) : nullptr;
            }
            status = libraryCall([&] { return Velto::setLastDim(dimension); });
            if (status == Torv::eSuccess) {
                hasRecord_[globalsIndex()] = dimension != nullptr;
                if (fromOwned) {
                    // On success the record owns the dimension, and leaving it in owned_ would
                    // delete it twice. After a failure it remains the program's.
                    owned_.erase(std::find(owned_.begin(), owned_.end(), dimension));
                }
            }
        } else {
            const KyDbObjectId id = pickId();
            status = libraryCall([&] { return Velto::setLastDim(id); });
            if (status == Torv::eSuccess) {
                // A record is made for any identifier, even a null or unknown one, because nothing
                // is opened yet. Whether it leads to a dimension shows only in openLastDim().
                hasRecord_[globalsIndex()] = true;
            }
        }
        // Checked even when faults are armed: the result depends only on whether a globals object
        // can be reached.
        FUZZ_CHECK(status == (available ? Torv::eSuccess : Torv::eNullPointer));
        if (status == Torv::eSuccess) {
            lastDimOpen_[globalsIndex()] = nullptr;  // the old record let go of its opening
        }
    }

    void lastDimension() {
        const bool available = s_pServices->globals != nullptr || getDefaultGlobals() != nullptr;
        const int index = globalsIndex();
        // hasRecord_ may be true for globals that are unavailable at the moment. The record still
        // exists then but cannot be seen, so both conditions are needed.
        const bool hasRecord = available && hasRecord_[index];
        FUZZ_CHECK((Velto::getLastDim() != nullptr) == hasRecord);
        const KyDbObjectId recorded = recordedId();
        switch (in_.below(3)) {
            case 0: {
                closeWriters();
                KyDbDimension* dimension = libraryCall(Velto::openLastDim);
                FUZZ_CHECK(dimension == nullptr || (hasRecord && isDimension(dimension)));
                FUZZ_CHECK(recordedId() == recorded);  // the record stays, opened or not
                if (hasRecord) {
                    lastDimOpen_[index] = nullptr;  // a record reopens, and closes on failure
                }
                // A dimension of no database is returned without a host opening, so it is not
                // tracked. Counting it would make checkOpenings() expect one open object too many.
                if (dimension != nullptr && dimension->database() != nullptr) {
                    FUZZ_CHECK(dimension->isReadEnabled());
                    FUZZ_CHECK(dimension->database() == currentDatabase());
                    FUZZ_CHECK(dimension->ownerBlockId() == currentDatabase()->currentSpaceId());
                    lastDimOpen_[index] = dimension;
                }
                break;
            }
            case 1:
                libraryCallWithoutResult(Velto::closeLastDim);
                // Without reachable globals the call cannot get at the record, so an opening it
                // holds remains and must stay in the model.
                if (available) {
                    lastDimOpen_[index] = nullptr;
                }
                break;
            default: {
                closeWriters();
                KyDbDimension* copy = libraryCall(Velto::cloneLastDim);
                FUZZ_CHECK(recordedId() == recorded);
                if (hasRecord) {
                    lastDimOpen_[index] = nullptr;
                }
                if (copy != nullptr) {
                    FUZZ_CHECK(hasRecord && copy->database() == nullptr);
                    // The copy belongs to no database and nobody else owns it, so it joins the
                    // entities that finish() deletes.
                    owned_.push_back(copy);
                }
                break;
            }
        }
    }

    // The identifier of the record; null without one or for a dimension of no database.
    static KyDbObjectId recordedId() {
        // Starts null and stays so unless the record writes it, since get() leaves its argument
        // alone for an empty component.
        KyDbObjectId id;
        if (const KyDmComponent* record = Velto::getLastDim()) {
            record->get(id);
        }
        return id;
    }

    // --- components ---

    // Makes the model of slot the state that set(...) leaves.
    void setModel(unsigned slot, ComponentModel::Kind kind, KyDbObjectId id, KyDbObject* object) {
        models_[slot] = ComponentModel();
        models_[slot].kind = kind;
        models_[slot].id = id;
        models_[slot].object = object;
    }

    void componentCall(unsigned slot) {
        KyDmComponent& component = *components_[slot];
        ComponentModel& model = models_[slot];
        switch (in_.below(4)) {
            case 0: {
                const KyDbObjectId id = pickId();
                libraryCall([&] {
                    component.set(id);
                    return 0;
                });
                // The model forgets what the slot held before. If the component failed to release
                // an earlier opening, checkOpenings() would find one open object more than the
                // model has.
                setModel(slot, id.isNull() ? ComponentModel::kEmpty : ComponentModel::kById, id,
                         nullptr);
                break;
            }
            case 1: {
                KyDbEntity* object = in_.flag() ? takeOwned() : openPostedForRead();
                libraryCall([&] {
                    component.set(object);
                    return 0;
                });
                if (object == nullptr) {
                    setModel(slot, ComponentModel::kEmpty, KyDbObjectId(), nullptr);
                } else if (object->database() == nullptr) {
                    setModel(slot, ComponentModel::kOwned, KyDbObjectId(), object);
                } else {
                    setModel(slot, ComponentModel::kByPointer, KyDbObjectId(), object);
                }
                break;
            }
            case 2:
                openComponent(slot);
                break;
            default:
                libraryCall([&] {
                    component.close();
                    return 0;
                });
                if (model.kind == ComponentModel::kByPointer) {
                    // closed, it leaves only its identifier
                    setModel(slot, ComponentModel::kById, model.object->objectId(), nullptr);
                }
                if (model.kind == ComponentModel::kById) {
                    model.object = nullptr;
                }
                break;
        }
        checkComponent(slot);
    }

    // A posted entity opened for read here, to be handed over to a component; null when
    // there is none.
    KyDbEntity* openPostedForRead() {
        KyDbEntity* posted = pickPosted();
        if (posted == nullptr) {
            return nullptr;
        }
        // No slot is spared, not even the one about to receive the object, because its own write
        // opening might be on this very entity.
        closeWriters();
        KyDbObject* opened = nullptr;
        kydbOpenKyDbObject(opened, posted->objectId(), KyDb::kOpenForRead, true);
        FUZZ_CHECK(opened == posted);
        return posted;
    }

    void openComponent(unsigned slot) {
        KyDmComponent& component = *components_[slot];
        ComponentModel& model = models_[slot];
        const KyDb::OpenMode mode = in_.flag() ? KyDb::kOpenForWrite : KyDb::kOpenForRead;
        const bool openErased = in_.flag();
        // Writing conflicts with every other opening, reading only with writers. The slot itself
        // is left out: releasing its earlier opening before making the new one is the component's
        // own job.
        if (mode == KyDb::kOpenForWrite) {
            closeAll(slot);
        } else {
            closeWriters(slot);
        }
        KyDbObject* opened = libraryCall([&] { return component.open(mode, openErased); });

        if (model.kind == ComponentModel::kEmpty) {
            FUZZ_CHECK(opened == nullptr);
            return;
        }
        if (model.kind == ComponentModel::kOwned) {
            FUZZ_CHECK(opened != nullptr && opened->database() == nullptr);
            return;
        }
        if (model.kind == ComponentModel::kByPointer) {
            // A reading that was handed over is given up and the object opened anew by identifier,
            // so from here on both kinds are judged alike.
            model.kind = ComponentModel::kById;
            model.id = model.object->objectId();
        }
        model.object = nullptr;
        KyDbDatabase* owner = model.id.database();
        KyDbEntity* known = nullptr;
        for (KyDbEntity* entity : posted_) {
            if (entity->objectId() == model.id) {
                known = entity;
            }
        }
        // An object opens only through the current database. With the first drawing current, an
        // entity of the second gives null, as do unknown handles and, unless openErased is set,
        // erased entities.
        const bool opens = owner != nullptr && owner == currentDatabase() && known != nullptr &&
                           (openErased || !known->isErased());
        if (!faultsArmed_) {
            FUZZ_CHECK((opened != nullptr) == opens);
        }
        if (opened == nullptr) {
            // A component whose opening fails forgets its reference as well, so the model becomes
            // empty and does not go back to the identifier.
            setModel(slot, ComponentModel::kEmpty, KyDbObjectId(), nullptr);
            return;
        }
        FUZZ_CHECK(opened == known);
        FUZZ_CHECK(mode == KyDb::kOpenForWrite ? opened->isWriteEnabled()
                                               : opened->isReadEnabled());
        model.object = opened;
        model.mode = mode;
    }

    // The component shows what its model says.
    void checkComponent(unsigned slot) const {
        const KyDmComponent& component = *components_[slot];
        const ComponentModel& model = models_[slot];
        const KyDbObject* object = static_cast<const KyDbObject*>(component);
        // A marker that shows whether get() wrote anything: an empty component must leave it
        // untouched, whereas one that owns an object of no database must overwrite it with null.
        KyDbObjectId id(kUnknownHandle + 9);
        component.get(id);
        switch (model.kind) {
            case ComponentModel::kEmpty:
                FUZZ_CHECK(object == nullptr && id == KyDbObjectId(kUnknownHandle + 9));
                break;
            case ComponentModel::kById:
                FUZZ_CHECK(object == model.object && id == model.id);
                break;
            case ComponentModel::kOwned:
                FUZZ_CHECK(object != nullptr && object->database() == nullptr && id.isNull());
                break;
            case ComponentModel::kByPointer:
                FUZZ_CHECK(object == model.object && id == model.object->objectId());
                break;
        }
    }

    // Copy-constructs into, or assigns to, slot target from slot source (possibly itself).
    void copyComponent(unsigned target, unsigned source) {
        ComponentModel copied = models_[source];
        if (copied.kind == ComponentModel::kByPointer) {
            // the copy gets the identifier only; the original closes the object
            copied.kind = ComponentModel::kById;
            copied.id = copied.object->objectId();
        }
        if (copied.kind == ComponentModel::kById) {
            copied.object = nullptr;  // an opening stays with the component that made it
        }
        // Copy construction destroys the target first, so it is ruled out when the target is also
        // the source. Assignment to itself remains possible and is tested.
        const bool construct = target != source && in_.flag();
        libraryCall([&] {
            if (construct) {
                components_[target].reset();
                components_[target].emplace(*components_[source]);
            } else {
                *components_[target] = *components_[source];
            }
            return 0;
        });
        if (target == source) {
            // Assigning a component to itself must change nothing, so an opening or a handed-over
            // reading is still expected, unlike in a real copy.
            copied = models_[source];
        }
        if (copied.kind == ComponentModel::kOwned &&
            static_cast<KyDbObject*>(*components_[target]) == nullptr) {
            FUZZ_CHECK(faultsArmed_);  // no clone could be made
            copied.kind = ComponentModel::kEmpty;
        }
        models_[target] = copied;
        checkComponent(target);
        // The source is checked too, because copying must not alter what it refers to or close
        // what it holds open.
        checkComponent(source);
    }

    // --- openings the program knows of ---

    // Closes the openings that conflict with a new one: all of them (writers only when
    // writersOnly), except those of component except.
    void closeOpenings(bool writersOnly, int except) {
        for (unsigned slot = 0; slot < kComponents; ++slot) {
            ComponentModel& model = models_[slot];
            // With except at its default of -1 no slot matches and none is spared.
            if (static_cast<int>(slot) == except || !holdsOpening(model) ||
                (writersOnly && model.mode != KyDb::kOpenForWrite)) {
                continue;
            }
            components_[slot]->close();
            setModel(slot, ComponentModel::kById, model.object->objectId(), nullptr);
        }
        // Openings of the last dimension are for read only, so they do not conflict with a new
        // reader and can stay.
        if (writersOnly) {
            return;
        }
        KyDbGlobals* const globals = s_pServices->globals;
        const bool defaultAvailable = getDefaultGlobals() != nullptr;
        // closeLastDim() acts on whichever globals are selected, so each record is reached by
        // selecting its globals in turn, null standing for the default. The default must be
        // available for that. Both settings are put back afterwards, or closing would change what
        // later steps see.
        kysim::setDefaultGlobalsAvailable(true);
        for (int index = 0; index < 2; ++index) {
            if (lastDimOpen_[index] != nullptr) {
                s_pServices->globals = index == 0 ? nullptr : &ownGlobals();
                Velto::closeLastDim();
                lastDimOpen_[index] = nullptr;
            }
        }
        s_pServices->globals = globals;
        kysim::setDefaultGlobalsAvailable(defaultAvailable);
    }

    static bool holdsOpening(const ComponentModel& model) {
        // An owned object is left out although it has a pointer: it is in no database and the host
        // does not count it as open.
        return (model.kind == ComponentModel::kById || model.kind == ComponentModel::kByPointer) &&
               model.object != nullptr;
    }

    void closeAll(int except = -1) { closeOpenings(false, except); }
    void closeWriters(int except = -1) { closeOpenings(true, except); }

    // The objects open now are exactly those the program knows to be open.
    void checkOpenings() const {
        std::vector<const KyDbObject*> open;
        for (const ComponentModel& model : models_) {
            if (holdsOpening(model)) {
                open.push_back(model.object);
            }
        }
        for (const KyDbDimension* dimension : lastDimOpen_) {
            if (dimension != nullptr) {
                open.push_back(dimension);
            }
        }
        std::sort(open.begin(), open.end());
        // The host counts open objects, not openings. If a component and the last dimension read
        // the same entity, the list holds it twice but the expected count is one; sorting brings
        // equal pointers together for unique().
        open.erase(std::unique(open.begin(), open.end()), open.end());
        FUZZ_CHECK(kysim::openObjects() == static_cast<int>(open.size()));
    }

    FuzzInput& in_;
    std::unique_ptr<KyDbDatabase> databases_[2];
    KyDbObjectId detailBlock_;
    std::vector<KyDbEntity*> owned_;   // new entities of no database, the program's
    std::vector<KyDbEntity*> posted_;  // entities appended to a drawing
    std::optional<KyDmComponent> components_[kComponents];
    ComponentModel models_[kComponents];
    // Starting from false is right only because finish() empties both records and each run clears
    // the default one again before the program is built.
    bool hasRecord_[2] = {false, false};  // per globals object: default, own
    const KyDbDimension* lastDimOpen_[2] = {nullptr, nullptr};
    bool faultsArmed_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libFuzzer calls this once, before the first input, so the class is set up a single time and
    // ahead of any component.
    KyDmComponent::rxInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Start from no record in either globals object, as the end of every run leaves it.
    kysim::setDefaultGlobalsAvailable(true);
    s_pServices->globals = nullptr;
    Velto::setLastDim(static_cast<KyDbDimension*>(nullptr));
    // run() demands a count of zero from its first step, so breaches counted before this run must
    // not carry over into it.
    kysim::resetViolations();
    // Taken as baselines after the default record is cleared, so objects that live across runs do
    // not count as leaks and only a difference does.
    const int objectsBefore = kysim::liveObjects();
    const int rxObjectsBefore = kysim::liveRxObjects();
    const int blocksBefore = kysim::liveBlocks();
    {
        FuzzInput in(data, size);
        // The inner block destroys the program, with its components and lists, before the counts
        // are compared. The input is declared first because the program keeps a reference to it.
        DatabaseProgram program(in);
        program.run();
        program.finish();
    }
    FUZZ_CHECK(kysim::liveObjects() == objectsBefore);
    FUZZ_CHECK(kysim::liveRxObjects() == rxObjectsBefore);
    FUZZ_CHECK(kysim::liveBlocks() == blocksBefore);
    return 0;
}
