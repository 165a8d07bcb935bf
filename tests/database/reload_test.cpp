// Unloading the library and loading it again: what the host keeps of the library (the
// last-dimension record, the class "KyDmComponent") must never outlive its code. This
// program is not linked to the library: it loads it, finds its functions by their exported
// names and calls them through the host's types alone.
#include "exported_symbols.h"
#include "loaded_library.h"

#include <kyhost.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

using velto_test::closeLibrary;
using velto_test::findSymbol;
using velto_test::isLoaded;
using velto_test::openLibrary;

// The library file of the build, passed in by CMake.
const char* const kLibrary = VELTO_TEST_LIBRARY;

// The library's functions that this program calls, by their exported names.
struct Library {
    void* handle = nullptr;
    void (*rxInit)() = nullptr;
    KyRxClass* (*desc)() = nullptr;
    KyDmComponent* (*cast)(const KyRxObject*) = nullptr;
    Torv::ErrorStatus (*setLastDim)(KyDbDimension*) = nullptr;

    template <typename Function>
    void find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(findSymbol(handle, name));
        EXPECT_NE(function, nullptr) << name;
    }

    // Loads the library; false when it or one of its functions is missing.
    bool load() {
        handle = openLibrary(kLibrary);
        if (handle == nullptr) {
            return false;
        }
        find(rxInit, velto_test::kRxInitSymbol);
        find(desc, velto_test::kDescSymbol);
        find(cast, velto_test::kCastSymbol);
        find(setLastDim, velto_test::kSetLastDimSymbol);
        return rxInit != nullptr && desc != nullptr && cast != nullptr && setLastDim != nullptr;
    }

    void unload() {
        closeLibrary(handle);
        *this = Library();
    }
};

KyRxObject* registeredComponentClass() {
    auto* classes = static_cast<KyRxDictionary*>(kyrxSysRegistry()->lookup("ClassDictionary"));
    return classes != nullptr ? classes->lookup("KyDmComponent") : nullptr;
}

KyDbDimension* newDimension() {
    return new KyDbDimension(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0), KyGePoint3d(0, 1, 0));
}

class ReloadTest : public ::testing::Test {
  protected:
    void SetUp() override { savedGlobals_ = s_pServices->globals; }
    void TearDown() override { s_pServices->globals = savedGlobals_; }

    KyDbGlobals globals_;

  private:
    KyDbGlobals* savedGlobals_ = nullptr;
};

// The host keeps what reaches the library's code: a class's creation function, a record. An
// unload then leaves the library in place and calls nothing of the host (on Windows it would
// do so under the loader's lock); loading it again gives the same copy.

TEST_F(ReloadTest, LibraryThatHandedOutNothingIsUnloaded) {
    ASSERT_FALSE(isLoaded(kLibrary));
    Library library;
    ASSERT_TRUE(library.load());
    EXPECT_EQ(library.desc(), nullptr) << "no class registered yet";
    EXPECT_EQ(library.setLastDim(nullptr), Torv::eSuccess) << "clears, records nothing";
    library.unload();
    EXPECT_FALSE(isLoaded(kLibrary));
}

TEST_F(ReloadTest, RegisteredClassKeepsTheLibraryLoaded) {
    const int liveRxObjects = kysim::liveRxObjects();
    Library library;
    ASSERT_TRUE(library.load());
    library.rxInit();
    KyRxClass* cls = library.desc();
    ASSERT_NE(cls, nullptr);
    const void* const handle = library.handle;
    library.unload();

    ASSERT_TRUE(isLoaded(kLibrary)) << "the class's creation function went with the library";
    EXPECT_EQ(registeredComponentClass(), cls) << "the unload withdrew the class";
    KyRxObject* made = cls->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), cls);
    delete made;
    EXPECT_EQ(kysim::liveRxObjects(), liveRxObjects);

    ASSERT_TRUE(library.load());
    EXPECT_EQ(library.handle, handle) << "loading again gave another copy";
    library.rxInit();  // as the loading module does after each load: changes nothing
    EXPECT_EQ(library.desc(), cls);
    EXPECT_EQ(registeredComponentClass(), cls);
    library.unload();
}

TEST_F(ReloadTest, LastDimensionRecordKeepsTheLibraryLoaded) {
    const int liveObjects = kysim::liveObjects();
    const int liveRxObjects = kysim::liveRxObjects();
    const struct {
        const char* name;
        KyDbGlobals* globals;  // s_pServices->globals: null for the default globals
    } rows[] = {
        {"the services' globals", &globals_},
        {"the default globals", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        s_pServices->globals = row.globals;
        KyDbGlobals* const globals = row.globals != nullptr ? row.globals : getDefaultGlobals();
        Library library;
        ASSERT_TRUE(library.load());
        // A record by pointer: the record owns the dimension.
        ASSERT_EQ(library.setLastDim(newDimension()), Torv::eSuccess);
        KyDmComponent* const record = globals->lastDimComponent;
        ASSERT_NE(record, nullptr);
        library.unload();

        ASSERT_TRUE(isLoaded(kLibrary)) << "the record's code went with the library";
        EXPECT_EQ(globals->lastDimComponent, record) << "the unload touched the record";
        EXPECT_EQ(kysim::liveObjects(), liveObjects + 1) << "the unload deleted the dimension";

        // The copy loaded again replaces the record through its code, and then clears it.
        ASSERT_TRUE(library.load());
        ASSERT_EQ(library.setLastDim(newDimension()), Torv::eSuccess);
        EXPECT_EQ(kysim::liveObjects(), liveObjects + 1);
        ASSERT_EQ(library.setLastDim(nullptr), Torv::eSuccess);
        EXPECT_EQ(globals->lastDimComponent, nullptr);
        EXPECT_EQ(kysim::liveObjects(), liveObjects);
        EXPECT_EQ(kysim::liveRxObjects(), liveRxObjects);
        library.unload();
    }
}

TEST_F(ReloadTest, ClassRegisteredByAnotherModuleStays) {
    KyRxClass* other = newKyRxClass("KyDmComponent", "KyRxObject", 0, nullptr, nullptr, nullptr);
    Library library;
    ASSERT_TRUE(library.load());
    library.rxInit();
    EXPECT_EQ(library.desc(), other);
    library.unload();
    EXPECT_FALSE(isLoaded(kLibrary)) << "another module's class holds none of this code";
    EXPECT_EQ(registeredComponentClass(), other);
    kysim::removeClass("KyDmComponent");
}

// The exit status of a process in which the library used its record at exit.
constexpr int kRecordUsedAtExit = 3;

// Ends the process at once with kRecordUsedAtExit: the loader swallows a crash at exit on
// Windows, but not this.
void recordUsedAtExit(void*) {
#if defined(_WIN32)
    TerminateProcess(GetCurrentProcess(), kRecordUsedAtExit);
#else
    std::_Exit(kRecordUsedAtExit);
#endif
}

// What a record of globals that are gone looks like to the library: an object whose every
// virtual function (its destructor among them) ends the process.
using VirtualSlot = void (*)(void*);
const VirtualSlot kUsedAtExitTable[8] = {recordUsedAtExit, recordUsedAtExit, recordUsedAtExit,
                                         recordUsedAtExit, recordUsedAtExit, recordUsedAtExit,
                                         recordUsedAtExit, recordUsedAtExit};
struct RecordOfGoneGlobals {
    const VirtualSlot* table = kUsedAtExitTable;
} gRecordOfGoneGlobals;

// The real record, kept reachable so that a leak check at exit does not count it; volatile,
// so that the store that nobody reads is kept.
KyDmComponent* volatile gRecordAtExit = nullptr;

// At process exit the host's globals may be gone. This handler, registered after the library
// was loaded, runs before the library ends, and swaps the record for one that any use ends
// the process on.
void spoilGlobalsAtExit() {
    gRecordAtExit = s_pServices->globals->lastDimComponent;
    s_pServices->globals->lastDimComponent =
        reinterpret_cast<KyDmComponent*>(&gRecordOfGoneGlobals);
}

TEST_F(ReloadTest, RecordIsLeftAloneAtProcessExit) {
    EXPECT_EXIT(
        {
            static KyDbGlobals globals;
            s_pServices->globals = &globals;
            Library library;
            if (!library.load() || library.setLastDim(newDimension()) != Torv::eSuccess) {
                std::exit(2);
            }
            std::atexit(spoilGlobalsAtExit);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
