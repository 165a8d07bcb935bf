// KyDmComponent's runtime class: registration, finding it by name, the mismatch stop, cast.
#include "database_fixture.h"

#include <kyhost.h>
#include <velto15.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using velto_test::DatabaseTest;

namespace {

// Checks how KyDmComponent's cached class pointer, gpDesc, and the host's class dictionary are
// kept in step by rxInit and desc, and how cast judges an object by its runtime class. The fixture
// clears both places around each test and puts recordAbort in place of the host's abort handler,
// so a stop shows up as a message and a count in these globals.
std::string gAbortMessage;
int gAborts = 0;

// Returns to its caller instead of ending the program, so a test can go on after the stop and look
// at what rxInit left behind.
void recordAbort(const char* message) {
    gAbortMessage = message;
    ++gAborts;
}

// Asks the host directly, not through desc(), so a test can compare the dictionary's entry with
// gpDesc. Null means either no dictionary or no such name.
KyRxObject* lookUpInDictionary(const char* name) {
    auto* classes = static_cast<KyRxDictionary*>(kyrxSysRegistry()->lookup("ClassDictionary"));
    return classes != nullptr ? classes->lookup(name) : nullptr;
}

// Each test starts with the class unknown to the library and to the host's dictionary.
class ComponentClassTest : public DatabaseTest {
  protected:
    void SetUp() override {
        forgetClass();
        previousHandler_ = kysim::setAbortHandler(recordAbort);
        gAbortMessage.clear();
        gAborts = 0;
        DatabaseTest::SetUp();
    }

    void TearDown() override {
        // The base fixture finishes while recordAbort is still installed. The dictionary is then
        // put back whatever the test did with it, and the class is forgotten last.
        DatabaseTest::TearDown();
        kysim::setAbortHandler(previousHandler_);
        kysim::setClassDictionaryPresent(true);
        forgetClass();
    }

    // Both places must be cleared: with the dictionary entry left, desc() would find the class
    // again by name; with gpDesc left, it would point at a class the host has removed.
    static void forgetClass() {
        KyDmComponent::gpDesc = nullptr;
        kysim::removeClass("KyDmComponent");
    }

  private:
    kysim::AbortHandler previousHandler_ = nullptr;
};

TEST_F(ComponentClassTest, RxInitRegistersTheClassOnce) {
    EXPECT_EQ(KyDmComponent::desc(), nullptr);
    KyDmComponent::rxInit();
    KyRxClass* cls = KyDmComponent::gpDesc;
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->name(), "KyDmComponent");
    EXPECT_EQ(cls->myParent(), KyRxObject::desc());
    EXPECT_EQ(lookUpInDictionary("KyDmComponent"), cls);
    EXPECT_EQ(KyDmComponent::desc(), cls);
    KyDmComponent component;
    EXPECT_EQ(component.isA(), cls);

    // A second call must find the class in place and keep it: same pointer, same entry, no abort.
    KyDmComponent::rxInit();
    EXPECT_EQ(KyDmComponent::gpDesc, cls);
    EXPECT_EQ(lookUpInDictionary("KyDmComponent"), cls);
    EXPECT_EQ(gAborts, 0);
}

TEST_F(ComponentClassTest, RegisteredClassCreatesEmptyComponents) {
    KyDmComponent::rxInit();
    // The object that create() returns belongs to the caller, hence the unique_ptr.
    std::unique_ptr<KyRxObject> made(KyDmComponent::gpDesc->create());
    ASSERT_NE(made, nullptr);
    KyDmComponent* component = KyDmComponent::cast(made.get());
    ASSERT_EQ(component, made.get());
    EXPECT_EQ(component->open(KyDb::kOpenForRead), nullptr);
    EXPECT_EQ(component->clone(), nullptr) << "a component copies nothing through copyFrom";
}

TEST_F(ComponentClassTest, RxInitStopsOnAnotherClassUnderTheName) {
    KyDmComponent::rxInit();
    KyRxClass* registered = KyDmComponent::gpDesc;
    KyRxClass* stranger = newKyRxClass("TestStranger", "KyRxObject", 0, nullptr, nullptr, nullptr);
    // Sets up the mismatch: gpDesc names the stranger while the dictionary still holds the real
    // class under KyDmComponent. rxInit must stop once and leave the dictionary entry alone.
    KyDmComponent::gpDesc = stranger;
    KyDmComponent::rxInit();
    EXPECT_EQ(gAborts, 1);
    EXPECT_EQ(gAbortMessage, "Class mismatch");
    EXPECT_EQ(lookUpInDictionary("KyDmComponent"), registered);
    // The fixture removes just KyDmComponent, so the stranger has to be taken out here or it would
    // stay for later tests.
    kysim::removeClass("TestStranger");
}

// A gpDesc whose name is gone from the dictionary is not a mismatch: rxInit makes a new class and
// replaces the old pointer without an abort.
TEST_F(ComponentClassTest, RxInitRegistersAgainWhenTheDictionaryLostTheClass) {
    KyDmComponent::rxInit();
    KyRxClass* first = KyDmComponent::gpDesc;
    kysim::removeClass("KyDmComponent");
    KyDmComponent::rxInit();
    EXPECT_EQ(gAborts, 0);
    ASSERT_NE(KyDmComponent::gpDesc, nullptr);
    EXPECT_NE(KyDmComponent::gpDesc, first);
    EXPECT_EQ(lookUpInDictionary("KyDmComponent"), KyDmComponent::gpDesc);
}

// The class is made through the host alone, so gpDesc starts null; desc() finds it by name and
// stores it there.
TEST_F(ComponentClassTest, DescFindsAClassThatAnotherModuleRegistered) {
    KyRxClass* cls = newKyRxClass("KyDmComponent", "KyRxObject", 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(KyDmComponent::desc(), cls);
    EXPECT_EQ(KyDmComponent::gpDesc, cls);
}

// A failed lookup must not be remembered: desc() gives null without a dictionary, null again with
// a dictionary that lacks the class, and the class as soon as it is registered.
TEST_F(ComponentClassTest, DescWithoutClassDictionaryIsNullAndLooksAgainLater) {
    kysim::setClassDictionaryPresent(false);
    EXPECT_EQ(KyDmComponent::desc(), nullptr);
    KyDmComponent component;
    EXPECT_EQ(component.isA(), nullptr);
    kysim::setClassDictionaryPresent(true);
    EXPECT_EQ(KyDmComponent::desc(), nullptr);  // not registered yet
    KyRxClass* cls = newKyRxClass("KyDmComponent", "KyRxObject", 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(KyDmComponent::desc(), cls);
}

TEST_F(ComponentClassTest, CastFollowsTheRuntimeClass) {
    KyDmComponent component;
    KyDbLine line;
    // Before registration a component has no class; only real components pass.
    EXPECT_EQ(KyDmComponent::cast(nullptr), nullptr);
    EXPECT_EQ(KyDmComponent::cast(&component), &component);
    EXPECT_EQ(KyDmComponent::cast(&line), nullptr);

    KyDmComponent::rxInit();
    EXPECT_EQ(KyDmComponent::cast(&component), &component);
    EXPECT_EQ(KyDmComponent::cast(&line), nullptr);
    // The argument is now typed as the base class, so the answer has to come from the object and
    // not from its static type.
    const KyRxObject& asBase = component;
    EXPECT_EQ(KyDmComponent::cast(&asBase), &component);
}

// A runtime object whose class the host does not know.
class Classless : public KyRxObject {
  public:
    KyRxClass* isA() const override { return nullptr; }
};

// With the component class registered, an object whose isA() is null offers no class to compare,
// and cast has to answer null for it.
TEST_F(ComponentClassTest, CastOfAClasslessObjectThatIsNoComponentIsNull) {
    KyDmComponent::rxInit();
    Classless object;
    EXPECT_EQ(KyDmComponent::cast(&object), nullptr);
}

}  // namespace
