// A Windows host in the Microsoft C++ ABI on the installed velto15: every way a host crosses
// into the library and back. Each check prints one line; exit status 1 when one fails.
#include <velto15.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Counts failed checks without stopping, so one run reports them all; main turns the count into
// the exit status.
int failures = 0;

void expect(bool passed, const char* what) {
    std::printf("%s %s\n", passed ? "ok    " : "FAILED", what);
    if (!passed) {
        ++failures;
    }
}

// The host's own predicates, in a rule set derived from the library's.
Torv::ErrorStatus hostSaysYes(bool& answer) {
    answer = true;
    return Torv::eSuccess;
}

// Never sets the answer or returns a status; the exception is its only result.
Torv::ErrorStatus hostThrows(bool&) {
    throw std::runtime_error("the host's predicate gave up");
}

// The first number of each entry is the method index that the key table refers to. Key 10 leads to
// index 0 and hostSaysYes, key 11 to index 1 and hostThrows.
const RuleMethodMappingStruct kHostMethods[] = {{0, hostSaysYes}, {1, hostThrows}};
// The {0, 0} entry ends the table.
const RuleKeyMappingStruct kHostKeys[] = {{10, 0}, {11, 1}, {0, 0}};

class HostRules : public KyDmDimstyleRules {
  public:
    Torv::ErrorStatus loadHostTable() {
        // The qualified name picks the base's LoadRules, which takes a method table along with the
        // keys, instead of the two-argument form used on KyDmDimstyleRules below.
        return KyDmRules::LoadRules(kRuleEditable, kHostMethods, kHostKeys);
    }
};

void rules() {
    HostRules host;
    expect(host.loadHostTable() == Torv::eSuccess, "rules: the host's method table loads");
    // Starts as false, so a true answer can only come from the host's predicate.
    bool answer = false;
    expect(host.check(kRuleEditable, 10, answer) == Torv::eSuccess && answer,
           "rules: the library calls the host's predicate");
    bool caught = false;
    try {
        // The status is ignored because a normal return is already a failure: caught then stays
        // false.
        host.check(kRuleEditable, 11, answer);
    } catch (const std::runtime_error& error) {
        caught = std::strcmp(error.what(), "the host's predicate gave up") == 0;
    }
    expect(caught, "rules: the host's exception unwinds through the library back to the host");

    // Method index 1 is editable except for the families 5 and 6.
    RuleKeyMappingStruct keys[] = {{7, 1}, {0, 0}};
    RuleKeyMappingStruct* table = keys;
    KyDmDimstyleRules dimstyle;
    KyDbDimStyleTableRecord record;
    // Both variables start as the opposite of the expected answer, so a call that reports success
    // without writing its answer fails the check.
    bool linear = false;
    bool diameter = true;
    dimstyle.LoadRules(kRuleEditable, table);
    dimstyle.setDimstyleFamily(1);
    const Torv::ErrorStatus first = dimstyle.Editable(7, linear, &record);
    // The family is read when a question is asked, so changing it on the same rule set turns key 7
    // from yes to no without loading the table again.
    dimstyle.setDimstyleFamily(5);
    const Torv::ErrorStatus second = dimstyle.Editable(7, diameter, &record);
    expect(first == Torv::eSuccess && linear && second == Torv::eSuccess && !diameter,
           "rules: built-in dimension-style rules answer by family");

    // Key 20 uses method 1 and key 21 method 0. With the configuration "MM" the first is on and
    // the second off.
    RuleKeyMappingStruct plotKeys[] = {{20, 1}, {21, 0}, {0, 0}};
    RuleKeyMappingStruct* plotTable = plotKeys;
    WyHcRules plot;
    plot.LoadRules(kRuleOnState, plotTable);
    CString configuration("MM");
    plot.setPlotCfg(configuration);
    bool millimetres = false;
    bool inches = true;
    expect(plot.OnState(20, millimetres) == Torv::eSuccess && millimetres &&
               plot.OnState(21, inches) == Torv::eSuccess && !inches,
           "rules: plot rules compare the host's configuration ignoring case");
}

// The drawing must already be the current database, because postToDatabase is not given one. The
// block has to exist before the line is posted to it by name.
void postingAndComponents(KyDbDatabase& drawing) {
    drawing.addBlock("DETAIL");
    // Allocated with new and not deleted here, since the drawing takes the line over when it is
    // posted.
    auto* line = new KyDbLine(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
    KyDbObjectId lineId;
    const Torv::ErrorStatus posted = Velto::postToDatabase(line, nullptr, "DETAIL", lineId);
    expect(posted == Torv::eSuccess && line->database() == &drawing,
           "posting: the host's line belongs to the drawing");

    KyDmComponent component(lineId);
    // Going through a base pointer makes isA() a virtual call instead of one the compiler can bind
    // to the known type.
    KyRxObject* object = &component;
    KyRxClass* type = object->isA();
    expect(type != nullptr && std::strcmp(type->name(), "KyDmComponent") == 0,
           "component: isA through the library's vftable names the class");
    // The two casts use different information: dynamic_cast reads the C++ type information, cast
    // the runtime class. Both must give the same address.
    expect(dynamic_cast<KyDmComponent*>(object) == &component &&
               KyDmComponent::cast(object) == &component,
           "component: the host's dynamic_cast and the library's cast agree");
    KyDbLine other(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
    KyRxObject* notComponent = &other;
    expect(dynamic_cast<KyDmComponent*>(notComponent) == nullptr &&
               KyDmComponent::cast(notComponent) == nullptr,
           "component: an object of another class is no component");

    KyDbObject* opened = component.open(KyDb::kOpenForRead);
    const auto* openedLine = dynamic_cast<const KyDbLine*>(opened);
    expect(openedLine != nullptr && openedLine->endPoint().x == 10.0,
           "component: opens the posted line, which the host casts to its class");
    // Ends the open above; openedLine is not used after this.
    component.close();

    KyRxObject* onHeap = new KyDmComponent(lineId);
    delete onHeap;  // the library's destructor through the vftable, the host's memory
    // Reaching this line is the check. A destructor or deallocation that went wrong would end the
    // program before it prints.
    expect(true, "component: deleted through the base class's virtual destructor");
}

void lastDimension() {
    // The first two points are 4 and 3 apart along the axes, so the measurement is the square root
    // of 16 + 9, exactly 5.
    auto* dimension =
        new KyDbDimension(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 3, 0), KyGePoint3d(2, 5, 0));
    KyDbObjectId id;
    // The id is only recorded when posting succeeded and so filled it in.
    const bool kept = Velto::postToDatabase(dimension, nullptr, nullptr, id) == Torv::eSuccess &&
                      Velto::setLastDim(id) == Torv::eSuccess;
    KyDbDimension* last = Velto::openLastDim();
    expect(kept && last != nullptr && last->measurement() == 5.0,
           "last dimension: recorded, opened for read, measured");
    // Only a successful open is paired with a close.
    if (last != nullptr) {
        Velto::closeLastDim();
    }
    // The cast selects the overload that takes a dimension pointer, not the one that takes an id
    // as above. Null clears the record.
    Velto::setLastDim(static_cast<KyDbDimension*>(nullptr));
}

void geometry(KyDbDatabase& drawing) {
    // A negative angle is brought into range by adding one full turn, giving about 5.783.
    expect(Velto::fixAngle(-0.5) == 6.283185307179586 - 0.5, "geometry: fixAngle(-0.5)");
    // The arc runs from 5.5 up through 0 to 1.0, so its start is greater than its end and 0.1
    // still lies on it.
    expect(Velto::inAngRange(0.1, 5.5, 1.0) == 1, "geometry: an arc through angle 0");
    KyArray<double> breaks;
    breaks.append(0.5);
    breaks.append(5.8);
    breaks.append(0.2);
    // The order follows the arc from its start at 5.5, not the size of the numbers: 5.8 is 0.3
    // along, 0.2 about 0.98 and 0.5 about 1.28.
    Velto::sortBreaks(breaks, 5.5, 1.0);
    // Normalised on the way, so equal within rounding.
    expect(breaks.length() == 3 && std::fabs(breaks[0] - 5.8) < 1e-12 &&
               std::fabs(breaks[1] - 0.2) < 1e-12 && std::fabs(breaks[2] - 0.5) < 1e-12,
           "geometry: breaks in arc order");
    drawing.setUcsorg(KyGePoint3d(10, 5, 0));
    drawing.setUcsxdir(KyGeVector3d(0, 1, 0));
    drawing.setUcsydir(KyGeVector3d(-1, 0, 0));
    // The drawing is not passed, so the system comes from the current database. Relative to the
    // origin (10, 5) the point is (0, 10), which is 10 along the x direction (0, 1) and 0 along
    // the y direction (-1, 0).
    const KyGePoint3d user = Velto::xformWcs2Ucs(KyGePoint3d(10, 15, 0));
    expect(std::fabs(user.x - 10) < 1e-12 && std::fabs(user.y) < 1e-12 && user.z == 0,
           "geometry: a point in the drawing's turned user system");
}

void strings() {
    CString name("None");
    CString copy = name;
    // Compares the addresses of the buffers, not their text.
    expect(static_cast<const char*>(copy) == static_cast<const char*>(name),
           "CString: a copy shares the buffer");
    // The assignment must give the copy a buffer of its own, because writing into the shared one
    // would change name as well.
    copy = "mm";
    expect(std::strcmp(name, "None") == 0 && std::strcmp(copy, "mm") == 0 &&
               static_cast<const char*>(copy) != static_cast<const char*>(name),
           "CString: assigning to the copy leaves the original alone");
}

}  // namespace

int main() {
    // Comes before any component is made or asked for its class.
    KyDmComponent::rxInit();
    KyDbDatabase drawing;
    // The functions that take no drawing argument work on this one, so it is set before the checks
    // run.
    s_pServices->currentDatabase = &drawing;
    rules();
    postingAndComponents(drawing);
    lastDimension();
    geometry(drawing);
    strings();
    // Cleared while drawing still exists, so the services object is not left pointing at a
    // destroyed database when main returns.
    s_pServices->currentDatabase = nullptr;
    std::printf("%d of the host's checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
