// velto-host demo: a scripted host session on a stand-in drawing that walks every
// subsystem of the library and prints what happened, step by step.
#include "commands.h"
#include "drawing_json.h"
#include "key_file.h"
#include "status_names.h"
#include "system.h"

#include <kyhost.h>
#include <velto15.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velto_host {

namespace {

// Walks a fixed script of steps and reports each outcome through one Session, whose flag gathers
// failures while the script carries on. The steps that post, explode, dimension and convert
// coordinates work on a drawing local to run, which run installs as the services' current database
// before them and takes out again after them; the other steps need no drawing. The ids of objects
// the host appended itself pass from explodeReference to the JSON writer. The DXF is made from
// that JSON by a separate Python program, so the JSON has to exist first. A failed step and a
// failed write both end in status 1.
const char kHelp[] =
    "usage: velto-host demo [--json FILE] [--dxf FILE]\n"
    "\n"
    "Runs a scripted host session on a stand-in drawing and prints each step: rule\n"
    "queries, posting a line and a circle into model space and into a named block,\n"
    "exploding a placed block reference, recording, opening and cloning the last dimension,\n"
    "carrying points between the world and a rotated user coordinate system, ordering\n"
    "break angles on an arc through angle 0, localized strings in an English, a German\n"
    "and an unsupported locale (each in a host session of its own, since the library\n"
    "chooses its resource module when it loads), and the user and computer name.\n"
    "\n"
    "  --json FILE  write the drawing as the session left it to FILE as JSON\n"
    "               (the schema is in docs/drawing-json.md)\n"
    "  --dxf FILE   write it to FILE as DXF, through tools/drawing/drawing_to_dxf.py;\n"
    "               needs Python 3 with ezdxf (Debian: python3-ezdxf): the interpreter\n"
    "               that VELTO_PYTHON names, or the one found when velto-host was built\n"
    "\n"
    "Exit status 0; 1 when a step did not give the result the host expects or the\n"
    "drawing could not be written.\n";

// A number with at most six decimals and no trailing zeros; -0 prints as 0.
std::string number(double value) {
    // For a finite value that fits the buffer, "%.6f" writes a decimal point, so the trimming of
    // zeros stops there and leaves the zeros of the whole part alone: 10 goes from "10.000000" to
    // "10." to "10", and 2.5 ends as "2.5".
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string shown = text;
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') {
        shown.pop_back();
    }
    // Rounding can leave a bare minus sign: -0.0000001 is formatted as "-0.000000" and trimmed to
    // "-0". Steps that compare printed text, such as the exploded line's end point, rely on this
    // coming out as "0".
    return shown == "-0" ? "0" : shown;
}

std::string point(const KyGePoint3d& p) {
    return "(" + number(p.x) + ", " + number(p.y) + ", " + number(p.z) + ")";
}

std::string vector(const KyGeVector3d& v) {
    return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")";
}

std::string entities(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " entity" : " entities");
}

// The session: numbered steps, their lines, and whether every step went as expected.
class Session {
  public:
    // Keeps a reference to the stream, so out must outlive the session.
    explicit Session(std::ostream& out) : out_(out) {}

    void step(const std::string& title) { out_ << '\n' << ++steps_ << ". " << title << '\n'; }
    void line(const std::string& text) { out_ << "   " << text << '\n'; }
    // Prints text and notes a failure unless ok.
    void check(bool ok, const std::string& text) {
        line(text + (ok ? "" : "   <- not what the host expects"));
        // Once false, the flag stays false: a later good step can't hide an earlier failure. A
        // failed check doesn't stop the script either; run reads ok() at the end.
        ok_ = ok_ && ok;
    }
    bool ok() const { return ok_; }

  private:
    std::ostream& out_;
    int steps_ = 0;
    bool ok_ = true;
};

void askRules(Session& session) {
    session.step("Ask the rule sets of two dialogs");
    KeyTable keys = defaultKeyTable(2);  // method indices 0 and 1 on keys 1000 and 1001
    // Points into the vector's own storage, so keys must neither be resized nor go out of scope
    // while the table is in use. Both rule sets load from this one table, each for its own kind of
    // rule.
    RuleKeyMappingStruct* table = keys.entries.data();
    KyDmDimstyleRules dimstyle;
    dimstyle.LoadRules(kRuleEditable, table);
    KyDbDimStyleTableRecord record;
    // The same key and record are asked under two families, so a difference in the answer can only
    // come from the family: 1 is expected to be editable and 5 locked.
    for (int family : {1, 5}) {
        dimstyle.setDimstyleFamily(family);
        bool editable = false;
        const Torv::ErrorStatus status = dimstyle.Editable(1001, editable, &record);
        // The status is tested along with the answer because editable starts as false: for family
        // 5 a failed call would otherwise pass for "locked".
        session.check(status == Torv::eSuccess && editable == (family == 1),
                      "dimension style, family " + std::to_string(family) +
                          ", key 1001 (method index 1): " + statusName(status) + ", " +
                          (editable ? "editable" : "locked"));
    }
    WyHcRules plot;
    plot.LoadRules(kRuleOnState, table);
    CString cfg("MM");
    plot.setPlotCfg(cfg);
    // Both start at the opposite of the expected answer. With the configuration "MM" inches has to
    // turn false and millimetres true, so a call that leaves its output untouched fails the check.
    bool inches = true, millimetres = false;
    const Torv::ErrorStatus inStatus = plot.OnState(1000, inches);
    const Torv::ErrorStatus mmStatus = plot.OnState(1001, millimetres);
    session.check(
        inStatus == Torv::eSuccess && mmStatus == Torv::eSuccess && !inches && millimetres,
        std::string("plot configuration \"MM\": inches ") + (inches ? "on" : "off") +
            ", millimetres " + (millimetres ? "on" : "off"));
}

void postEntities(Session& session, KyDbDatabase& drawing) {
    session.step("Post a line into model space and a circle into the block DETAIL");
    // The block has to be in the drawing before the circle is posted, since addToBlockTable finds
    // it by name; the stray line below shows what a name without a block leads to.
    const KyDbObjectId detail = drawing.addBlock("DETAIL");
    KyDbObjectId lineId;
    // Allocated on the heap because a successful post hands the entity over to the drawing. From
    // then on the host refers to it by its id and must not delete it.
    auto* line = new KyDbLine(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
    const Torv::ErrorStatus lineStatus = Velto::postToDatabase(line, nullptr, nullptr, lineId);
    session.check(lineStatus == Torv::eSuccess && !lineId.isNull(),
                  "line (0, 0, 0)-(10, 0, 0) into *Model_Space: " + statusName(lineStatus));
    KyDbObjectId circleId;
    auto* circle = new KyDbCircle(KyGePoint3d(5, 5, 0), 2.5);
    const Torv::ErrorStatus circleStatus = Velto::addToBlockTable("DETAIL", circleId, circle);
    session.check(circleStatus == Torv::eSuccess,
                  "circle at (5, 5, 0), radius 2.5, into DETAIL: " + statusName(circleStatus));
    session.line("*Model_Space holds " +
                 entities(kysim::entitiesOf(drawing.modelSpaceId()).size()) + ", DETAIL holds " +
                 entities(kysim::entitiesOf(detail).size()));

    // The failing case: no block has this name, so the post is expected to be refused and the line
    // to stay outside the drawing.
    auto* stray = new KyDbLine(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0));
    const Torv::ErrorStatus strayStatus = Velto::postToDatabase(stray, nullptr, "NO_SUCH_BLOCK");
    // Besides the status, the line's database must be null. That shows the refused post left no
    // tie to the drawing, which is the condition for the host to delete the line itself.
    session.check(strayStatus != Torv::eSuccess && stray->database() == nullptr,
                  "line into NO_SUCH_BLOCK: " + statusName(strayStatus) +
                      "; the line stays the host's, which deletes it");
    delete stray;
}

// The end point of the line of id, as printed; "?" when id is not a readable line.
std::string lineEndOf(KyDbObjectId id) {
    KyDbObject* object = nullptr;
    if (kydbOpenKyDbObject(object, id, KyDb::kOpenForRead) != Torv::eSuccess) {
        return "?";
    }
    // The id may belong to another kind of entity, such as a circle; the cast then gives null and
    // the result is "?".
    const auto* line = dynamic_cast<const KyDbLine*>(object);
    // The text is built before close(), because the object may only be read while it is open.
    const std::string shown = line != nullptr ? point(line->endPoint()) : "?";
    object->close();
    return shown;
}

// The host's own way into a drawing: it appends entity to model space and closes it.
Torv::ErrorStatus appendByHost(KyDbDatabase& drawing, KyDbEntity* entity, KyDbObjectId& id) {
    KyDbBlockTable* table = nullptr;
    // Reading is enough for the table, as it is only searched; the block record found through it
    // is opened for writing because the entity is appended there.
    Torv::ErrorStatus status = drawing.getSymbolTable(table, KyDb::kOpenForRead);
    if (status != Torv::eSuccess) {
        return status;
    }
    KyDbBlockTableRecord* space = nullptr;
    status = table->getAt("*Model_Space", space, KyDb::kOpenForWrite);
    // Closed before the status is looked at, so that a failed lookup doesn't leave the table open.
    table->close();
    if (status != Torv::eSuccess) {
        return status;
    }
    status = space->appendKyDbEntity(id, entity);
    space->close();
    // A newly appended entity is still open and has to be closed by the one who appended it. After
    // a failed append it never entered the drawing: it is left as it is, and the caller keeps it
    // and deletes it.
    if (status == Torv::eSuccess) {
        entity->close();
    }
    return status;
}

// The host places a reference into model space itself; the library explodes it there, so
// that the drawing shows the reference and its pieces on top of each other.
void explodeReference(Session& session, KyDbDatabase& drawing,
                      std::vector<KyDbObjectId>& hostMade) {
    session.step("Explode a placed block reference into model space");
    auto* reference = new KyDbBlockReference;
    // Piece coordinates are the block's own; the position, scale and rotation set below carry them
    // into the world.
    reference->appendPiece(new KyDbLine(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 10, 0)));
    reference->appendPiece(new KyDbCircle(KyGePoint3d(0, 10, 0), 1.0));
    reference->setPosition(KyGePoint3d(20, 0, 0));
    reference->setScaleFactor(0.5);
    // acos(0) is half of pi, so this is -90 degrees in radians. The line's end (0, 10, 0) is
    // scaled by 0.5 to (0, 5, 0), turned to (5, 0, 0) and moved by (20, 0, 0) to (25, 0, 0), the
    // point checked below.
    reference->setRotation(-std::acos(0.0));
    KyDbObjectId referenceId;
    const Torv::ErrorStatus posted = appendByHost(drawing, reference, referenceId);
    if (posted != Torv::eSuccess) {
        delete reference;
        session.check(false, "the host could not post its reference: " + statusName(posted));
        return;
    }
    // Noted only after the append succeeded, so the list holds ids that are really in the drawing.
    // The JSON writer receives it along with the drawing.
    hostMade.push_back(referenceId);
    session.line("the host posts a reference of a line and a circle");
    session.line("placed at (20, 0, 0), scale 0.5, turned by -90 degrees");

    // Counted after the reference was posted, so it includes the reference and the explosion alone
    // accounts for any growth.
    const std::size_t before = kysim::entitiesOf(drawing.modelSpaceId()).size();
    KyDbObject* opened = nullptr;
    Torv::ErrorStatus status = kydbOpenKyDbObject(opened, referenceId, KyDb::kOpenForRead);
    if (status == Torv::eSuccess) {
        // The cast relies on the id being the reference appended above, which is an entity. The
        // library gets it open for reading, and this function closes it whatever the explosion
        // returned.
        status = Velto::appendExplodedEntity(static_cast<KyDbEntity*>(opened));
        opened->close();
    }
    const std::vector<KyDbObjectId> after = kysim::entitiesOf(drawing.modelSpaceId());
    // Two more entities are expected, the line and the circle. With new entities at the end of the
    // list, after[before] is the first piece, the line. The size is compared first, so the index
    // is not used on a list that is too short.
    const bool placed = after.size() == before + 2 && lineEndOf(after[before]) == "(25, 0, 0)";
    session.line("exploded by the library: " + statusName(status) + "; *Model_Space holds " +
                 entities(after.size()));
    session.check(status == Torv::eSuccess && placed,
                  "the exploded line ends at " +
                      (after.size() > before ? lineEndOf(after[before]) : std::string("?")));
}

// The order matters: the dimension must be posted to have an id, recorded before it can be opened,
// and closed again before it is cloned.
void lastDimension(Session& session) {
    session.step("Record the last dimension, open it and clone it");
    KyDbObjectId id;
    auto* dimension =
        new KyDbDimension(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 3, 0), KyGePoint3d(2, 5, 0));
    const Torv::ErrorStatus posted = Velto::postToDatabase(dimension, nullptr, nullptr, id);
    const Torv::ErrorStatus recorded = Velto::setLastDim(id);
    session.check(posted == Torv::eSuccess && recorded == Torv::eSuccess,
                  "dimension from (0, 0, 0) to (4, 3, 0) posted (" + statusName(posted) +
                      ") and recorded (" + statusName(recorded) + ")");
    KyDbDimension* opened = Velto::openLastDim();
    // Both checks test the pointer before reading the measurement, so a null result prints a
    // message and the script goes on.
    session.check(opened != nullptr && opened->isReadEnabled(),
                  opened != nullptr
                      ? "opened for read: measurement " + number(opened->measurement())
                      : "could not be opened");
    Velto::closeLastDim();
    KyDbDimension* copy = Velto::cloneLastDim();
    // A clone that belongs to no database is owned by the host alone, which is why it is deleted
    // below. Deleting a null copy does nothing.
    session.check(copy != nullptr && copy->database() == nullptr,
                  copy != nullptr
                      ? "cloned: a copy of no database, measurement " + number(copy->measurement())
                      : "could not be cloned");
    delete copy;
    // The cast selects the overload that takes a dimension pointer, as setLastDim is also called
    // with an id above.
    Velto::setLastDim(static_cast<KyDbDimension*>(nullptr));
}

void userCoordinates(Session& session, KyDbDatabase& drawing) {
    session.step("Carry points between the world and a user system turned by 90 degrees");
    // The conversions below take no drawing argument; the user system is set on the drawing that
    // run has made current.
    drawing.setUcsorg(KyGePoint3d(10, 5, 0));
    drawing.setUcsxdir(KyGeVector3d(0, 1, 0));
    drawing.setUcsydir(KyGeVector3d(-1, 0, 0));
    session.line("user system: origin (10, 5, 0), X axis (0, 1, 0), Y axis (-1, 0, 0)");
    // Relative to the origin (10, 5, 0) this point is (0, 10, 0). That is 10 along the user X axis
    // (0, 1, 0) and 0 along the Y axis (-1, 0, 0), hence the expected (10, 0, 0).
    const KyGePoint3d world(10, 15, 0);
    const KyGePoint3d user = Velto::xformWcs2Ucs(world);
    session.check(Velto::equalTo(user, KyGePoint3d(10, 0, 0)) == 1,
                  "world " + point(world) + " is user " + point(user));
    KyGeMatrix3d toWorld;
    // Starts as the user point and is transformed in place. Going there and back must give the
    // first world point again, which tests the matrix and the point conversion against each other.
    KyGePoint3d back = user;
    const int written = Velto::getUcs2Wcs(toWorld);
    back.transformBy(toWorld);
    session.check(written == 1 && Velto::equalTo(back, world) == 1,
                  "user " + point(user) + " is world " + point(back));
    // A direction ignores the origin and only turns: world X is 0 along the user X axis and -1
    // along the user Y axis. The result is printed, not checked.
    const KyGeVector3d direction = Velto::xformWcs2Ucs(KyGeVector3d(1, 0, 0));
    session.line("world direction (1, 0, 0) is user direction " + vector(direction));
}

void breakAngles(Session& session) {
    session.step("Order break angles along an arc from 5.5 to 1 radian, through angle 0");
    KyArray<double> breaks;
    std::string given;
    // Given in neither numeric nor arc order, so leaving them alone or sorting by value would both
    // fail the check.
    for (double angle : {0.5, 5.8, 0.2}) {
        breaks.append(angle);
        given += (given.empty() ? "" : ", ") + number(angle);
    }
    // Sorts in place by distance along the arc from 5.5. With a full turn of about 6.283, 5.8 lies
    // 0.3 along, 0.2 about 0.983 and 0.5 about 1.283, so 5.8 comes first although it is the
    // largest number.
    Velto::sortBreaks(breaks, 5.5, 1.0);
    std::string sorted;
    for (int i = 0; i < breaks.length(); ++i) {
        sorted += (i == 0 ? "" : ", ") + number(breaks[i]);
    }
    session.check(sorted == "5.8, 0.2, 0.5", "breaks " + given + " in arc order: " + sorted);
}

// Each locale in a host session of its own: the library picks its resource module when it
// loads, from the host's locale at that moment.
void localizedStrings(Session& session) {
    session.step("Load localized strings in host sessions of three locales");
    const struct {
        const char* locale;
        const char* name;
        const char* secondFamily;  // the name of family 2 in the module of the locale
    } sessions[] = {
        {"0x0409", "English", "Aligned"},
        {"0x0407", "German", "Ausgerichtet"},
        {"0x0999", "unsupported, English fallback", "Aligned"},
    };
    std::string program;
    try {
        // Without the program's directory no locale can run, so the whole step ends with one
        // failed check. A failure to run a single locale, further down, only skips that locale.
        program = programDirectory() + VELTO_HOST_SESSION_PROGRAM;
    } catch (const SystemError& error) {
        session.check(false, std::string("no host session: ") + error.what());
        return;
    }
    for (const auto& locale : sessions) {
        session.line(std::string("locale ") + locale.locale + " (" + locale.name + "):");
        ProgramOutput result{};
        try {
            result = runProgram(program, {locale.locale});
        } catch (const SystemError& error) {
            session.check(false, std::string("  ") + error.what());
            continue;
        }
        // The child's output is shown in full before it is judged, so a failed session can be
        // diagnosed from its own lines.
        std::istringstream lines(result.output);
        for (std::string text; std::getline(lines, text);) {
            session.line("  " + text);
        }
        // The name of family 2 tells the modules apart: "Ausgerichtet" can't turn up in an English
        // list. For the unsupported locale the English name is expected, which tests the fallback.
        const bool expected = result.output.find(locale.secondFamily) != std::string::npos;
        // Either sign counts as a failure: a session may end with status 0 and still have loaded
        // the wrong language. A good session adds no line of its own.
        if (result.status != 0 || !expected) {
            session.check(false, "  the session ended with status " +
                                     std::to_string(result.status) +
                                     (expected ? "" : " and did not speak its language"));
        }
    }
}

// Uses line and not check, because the names depend on the machine and there is no value to
// expect.
void names(Session& session) {
    session.step("Ask for the user and computer name");
    session.line(std::string("user: ") + Velto::getCachedUserName());
    session.line(std::string("computer: ") + Velto::getCachedComputerName());
}

// Where the drawing goes after the session.
struct Outputs {
    // An empty path in either field means that file was not asked for.
    std::string json;
    std::string dxf;
};

// The interpreter that runs the DXF writer: VELTO_PYTHON, or the one found at build time.
std::string pythonProgram() {
    const char* chosen = std::getenv("VELTO_PYTHON");
    // A variable that is set but empty counts as not set.
    return chosen != nullptr && *chosen != '\0' ? chosen : VELTO_HOST_PYTHON;
}

bool writeJsonFile(const std::string& path, KyDbDatabase& drawing,
                   const std::vector<KyDbObjectId>& hostMade, std::ostream& err) {
    std::ofstream file(path, std::ios::binary);
    writeDrawingJson(file, drawing, hostMade);
    // Closed before the test, since buffered data may fail to reach the disk only at this point. A
    // file that could not be opened is caught by the same test.
    file.close();
    if (!file) {
        err << "velto-host demo: could not write the drawing to " << path << '\n';
        return false;
    }
    return true;
}

// Writes the drawing as DXF through the Python writer, from a JSON file beside the DXF file
// that is removed afterwards unless it is the one --json asked for.
bool writeDxfFile(const Outputs& outputs, KyDbDatabase& drawing,
                  const std::vector<KyDbObjectId>& hostMade, std::ostream& out, std::ostream& err) {
    // With --json, run has already written that file and comes here only if that worked, so it is
    // reused. With --dxf plan.dxf alone, a plan.dxf.json is written first.
    const std::string json = outputs.json.empty() ? outputs.dxf + ".json" : outputs.json;
    if (outputs.json.empty() && !writeJsonFile(json, drawing, hostMade, err)) {
        return false;
    }
    const std::string python = pythonProgram();
    std::string writer;
    ProgramOutput result{};
    // The catch block notes the failure here and doesn't return, so that the temporary JSON file
    // is removed on this path too.
    bool started = true;
    try {
        writer = programDirectory() + VELTO_HOST_DXF_WRITER;
        result = runProgram(python, {writer, json, outputs.dxf});
    } catch (const SystemError& error) {
        err << "velto-host demo: --dxf needs Python 3 with ezdxf: " << error.what()
            << " (set VELTO_PYTHON to the interpreter's absolute path)\n";
        started = false;
    }
    if (outputs.json.empty()) {
        std::remove(json.c_str());
    }
    if (!started) {
        return false;
    }
    // The writer's own output is passed on even when it failed, ahead of the message about its
    // status.
    out << result.output;
    if (result.status != 0) {
        err << "velto-host demo: the DXF writer " << writer << " ended with status "
            << result.status << '\n';
        return false;
    }
    return true;
}

int run(ArgumentCursor& args, std::ostream& out, std::ostream& err) {
    Outputs outputs;
    while (!args.done()) {
        // All options are read before the first output, so an unknown one throws before any step
        // has run.
        const std::string& option = args.next();
        if (option == "--json") {
            outputs.json = args.valueOf(option);
        } else if (option == "--dxf") {
            outputs.dxf = args.valueOf(option);
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    out << "velto-host demo: a host session on a stand-in drawing\n";
    Session session(out);
    askRules(session);

    KyDbDatabase drawing;
    std::vector<KyDbObjectId> hostMade;
    KyDbDatabase* const previous = s_pServices->currentDatabase;
    // Library calls such as postToDatabase take no drawing and work on the current one. The
    // earlier pointer is put back after the last step that needs this, as drawing is destroyed
    // when run returns.
    s_pServices->currentDatabase = &drawing;
    postEntities(session, drawing);
    explodeReference(session, drawing, hostMade);
    lastDimension(session);
    userCoordinates(session, drawing);
    s_pServices->currentDatabase = previous;

    breakAngles(session);
    localizedStrings(session);
    names(session);
    bool written = true;
    if (!outputs.json.empty()) {
        written = writeJsonFile(outputs.json, drawing, hostMade, err);
    }
    // Skipped when the requested JSON could not be written, since the DXF writer would read that
    // very file.
    if (written && !outputs.dxf.empty()) {
        written = writeDxfFile(outputs, drawing, hostMade, out, err);
    }
    // Looked at only after the files are written, so a drawing from a session with a failed step
    // can still be inspected.
    if (!session.ok()) {
        err << "velto-host demo: a step did not give the expected result\n";
        return 1;
    }
    return written ? 0 : 1;
}

}  // namespace

// The extern declaration in commands.h gives this constant external linkage; a const at namespace
// scope would otherwise be visible here only.
const Command kDemoCommand = {"demo", "a scripted host session through every subsystem", kHelp,
                              run};

}  // namespace velto_host
