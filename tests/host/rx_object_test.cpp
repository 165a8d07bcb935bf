// The stand-in's runtime classes: registry, class dictionary, registration, the abort hook.
#include <kyhost.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The registry is asked again on each call and nothing is cached, so a test sees at once when the
// entry has been hidden or restored. A missing entry comes back as null, because the cast keeps a
// null pointer null.
KyRxDictionary* classDictionary() {
    return static_cast<KyRxDictionary*>(kyrxSysRegistry()->lookup("ClassDictionary"));
}

// A runtime object of a test class, made by name through the registry.
class Probe : public KyRxObject {
  public:
    // A static member converts to the plain function pointer that newKyRxClass takes as its
    // factory. The object comes from new, so whoever calls create() has to delete it.
    static KyRxObject* make() { return new Probe; }
};

TEST(RxRegistry, ClassDictionaryHoldsTheHostClassesWithTheirParents) {
    KyRxDictionary* classes = classDictionary();
    ASSERT_NE(classes, nullptr);
    EXPECT_EQ(classes->isA(), KyRxDictionary::desc());
    EXPECT_EQ(classes->lookup("KyDbDimension"), KyDbDimension::desc());
    EXPECT_EQ(classes->lookup("KyRxObject"), KyRxObject::desc());
    EXPECT_EQ(classes->lookup("NoSuchClass"), nullptr);
    // A null name is answered like an unknown one, with null.
    EXPECT_EQ(classes->lookup(nullptr), nullptr);
    EXPECT_STREQ(KyDbDimension::desc()->name(), "KyDbDimension");
    EXPECT_EQ(KyDbDimension::desc()->myParent(), KyDbEntity::desc());
    // The root has no parent, which is where a walk up the ancestors ends.
    EXPECT_EQ(KyRxObject::desc()->myParent(), nullptr);
}

// The rows cover the class itself, its parent, a remoter ancestor, the reverse direction, two
// classes with no such relation, and null. A class counts as derived from itself, while nothing
// derives from null.
TEST(RxRegistry, DerivesFromCoversTheClassAndItsAncestorsOnly) {
    struct Row {
        KyRxClass* cls;
        KyRxClass* other;
        bool expected;
    };
    const Row rows[] = {
        {KyDbDimension::desc(), KyDbDimension::desc(), true},
        {KyDbDimension::desc(), KyDbEntity::desc(), true},
        {KyDbDimension::desc(), KyRxObject::desc(), true},
        {KyDbEntity::desc(), KyDbDimension::desc(), false},
        {KyDbLine::desc(), KyDbDimension::desc(), false},
        {KyDbBlockTable::desc(), KyDbEntity::desc(), false},
        {KyDbLine::desc(), nullptr, false},
    };
    for (const Row& row : rows) {
        // Names the failing pair in the output. The null row needs its own text, since a string
        // cannot be built from a null pointer.
        SCOPED_TRACE(std::string(row.cls->name()) + " / " +
                     (row.other != nullptr ? row.other->name() : "null"));
        EXPECT_EQ(row.cls->derivesFrom(row.other), row.expected);
    }
}

TEST(RxRegistry, ObjectsReportTheirClass) {
    KyDbLine line;
    KyDbDimension dimension;
    EXPECT_EQ(line.isA(), KyDbLine::desc());
    EXPECT_EQ(dimension.isA(), KyDbDimension::desc());
    // A class descriptor is itself a runtime object, so it answers isA() too, with the class
    // KyRxClass.
    EXPECT_EQ(KyDbDimension::desc()->isA(), KyRxClass::desc());
}

TEST(RxRegistry, NewClassIsRegisteredOnceAndCreatesObjects) {
    KyRxClass* cls = newKyRxClass("TestProbe", "KyRxObject", 0, Probe::make, nullptr, nullptr);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(classDictionary()->lookup("TestProbe"), cls);
    EXPECT_EQ(cls->myParent(), KyRxObject::desc());
    // Registering a taken name returns the existing class and ignores the new arguments: the
    // parent given here differs and the factory is null, yet create() below still makes an object.
    EXPECT_EQ(newKyRxClass("TestProbe", "KyDbEntity", 0, nullptr, nullptr, nullptr), cls);

    // The baseline is taken after the registration, so only the object made and deleted below can
    // move the count.
    const int live = kysim::liveRxObjects();
    KyRxObject* made = cls->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(kysim::liveRxObjects(), live + 1);
    delete made;
    EXPECT_EQ(kysim::liveRxObjects(), live);

    // A class without a name, null or empty, is refused and null is returned.
    EXPECT_EQ(newKyRxClass(nullptr, "KyRxObject", 0, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(newKyRxClass("", "KyRxObject", 0, nullptr, nullptr, nullptr), nullptr);
    // An unknown parent does not stop the registration. The class exists with a null parent, and
    // without a factory its create() gives null.
    KyRxClass* orphan = newKyRxClass("TestOrphan", "NoSuchParent", 0, nullptr, nullptr, nullptr);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->myParent(), nullptr);
    EXPECT_EQ(orphan->create(), nullptr);
    // The dictionary is shared by the tests of this program. A name left in it would make a later
    // registration return this class instead of a new one.
    kysim::removeClass("TestProbe");
    kysim::removeClass("TestOrphan");
}

TEST(RxRegistry, RemovedClassStaysAliveAndItsNameCanBeRegisteredAgain) {
    KyRxClass* first = newKyRxClass("TestAgain", "KyRxObject", 0, nullptr, nullptr, nullptr);
    // Removal only takes the name out of the dictionary. The descriptor can still be read through
    // pointers held from before, as the name check below does.
    kysim::removeClass("TestAgain");
    EXPECT_EQ(classDictionary()->lookup("TestAgain"), nullptr);
    EXPECT_STREQ(first->name(), "TestAgain");
    KyRxClass* second = newKyRxClass("TestAgain", "KyRxObject", 0, nullptr, nullptr, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(classDictionary()->lookup("TestAgain"), second);
    kysim::removeClass("TestAgain");
}

TEST(RxRegistry, DeletedClassLeavesTheDictionaryAndCreatesNothing) {
    KyRxClass* cls = newKyRxClass("TestGoing", "KyRxObject", 0, Probe::make, nullptr, nullptr);
    // The child is registered while its parent is still in the dictionary, so it finds the parent
    // by name and can be asked about it after the deletion.
    KyRxClass* child = newKyRxClass("TestGoingChild", "TestGoing", 0, nullptr, nullptr, nullptr);
    deleteKyRxClass(cls);
    EXPECT_EQ(classDictionary()->lookup("TestGoing"), nullptr);
    // The class was registered with Probe::make, but once deleted it no longer creates objects.
    EXPECT_EQ(cls->create(), nullptr);
    EXPECT_TRUE(child->derivesFrom(cls)) << "the class stays alive for its holders";
    KyRxClass* again = newKyRxClass("TestGoing", "KyRxObject", 0, Probe::make, nullptr, nullptr);
    EXPECT_NE(again, cls);
    deleteKyRxClass(cls);  // no longer the registered one: the new class stays
    EXPECT_EQ(classDictionary()->lookup("TestGoing"), again);
    deleteKyRxClass(nullptr);
    kysim::removeClass("TestGoing");
    kysim::removeClass("TestGoingChild");
}

TEST(RxRegistry, ClassDictionaryCanBeHiddenWithoutBreakingHostClasses) {
    // Only the registry entry disappears. The descriptors of host classes are reached through
    // desc(), which keeps working without it.
    kysim::setClassDictionaryPresent(false);
    EXPECT_EQ(kyrxSysRegistry()->lookup("ClassDictionary"), nullptr);
    KyDbDimension dimension;
    EXPECT_EQ(dimension.isA(), KyDbDimension::desc());
    EXPECT_NE(KyDbDimension::desc(), nullptr);
    // The setting outlives the test, so it must be switched back. The checks before this line are
    // EXPECT and not ASSERT, so a failure among them still lets the test get here.
    kysim::setClassDictionaryPresent(true);
    EXPECT_NE(classDictionary(), nullptr);
}

TEST(RxObject, DefaultOperationsCompareIdentityAndCopyNothing) {
    Probe a;
    Probe b;
    EXPECT_TRUE(a.isEqualTo(&a));
    EXPECT_FALSE(a.isEqualTo(&b));
    EXPECT_EQ(a.comparedTo(&a), KyRx::kEqual);
    // Two distinct objects have no order by default, so the answer is neither less nor greater.
    EXPECT_EQ(a.comparedTo(&b), KyRx::kNotOrderable);
    EXPECT_EQ(a.copyFrom(&b), Torv::eNotApplicable);
    EXPECT_EQ(a.clone(), nullptr);  // the root class creates nothing
}

// The handler is a plain function without a context argument, so what it sees has to go into
// globals. The test resets both before use.
std::string gAbortMessage;
int gAborts = 0;

void recordAbort(const char* message) {
    gAbortMessage = message;
    ++gAborts;
}

TEST(RxAbort, ReplacedHandlerObservesTheStop) {
    gAbortMessage.clear();
    gAborts = 0;
    // The earlier handler is kept so that it can be put back at the end.
    const kysim::AbortHandler previous = kysim::setAbortHandler(recordAbort);
    // The recording handler returns, so kyrx_abort returns here as well and the checks below can
    // run.
    kyrx_abort("Class mismatch");
    EXPECT_EQ(gAborts, 1);
    EXPECT_EQ(gAbortMessage, "Class mismatch");
    // Restoring also hands back the handler being replaced, which shows that recordAbort was the
    // one installed.
    EXPECT_EQ(kysim::setAbortHandler(previous), recordAbort);
}

TEST(RxAbort, DefaultHandlerEndsTheProcess) {
    // Null selects the default handler, whatever was installed before.
    kysim::setAbortHandler(nullptr);
    // The statement runs in a child process, so the test program itself survives. The second
    // argument is a pattern matched against what the child writes to stderr.
    EXPECT_DEATH(kyrx_abort("stop here"), "stop here");
}

}  // namespace
