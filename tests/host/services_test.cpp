// The services object and a new database's user coordinate system.
#include <kyhost.h>

#include <gtest/gtest.h>

namespace {

// These are starting values of an object that the tests share, so a test that changes one must put
// it back.
TEST(Services, StartsWithNoDrawingAndTheEnglishLocale) {
    ASSERT_NE(s_pServices, nullptr);
    EXPECT_EQ(s_pServices->currentDatabase, nullptr);
    EXPECT_EQ(s_pServices->globals, nullptr);
    EXPECT_EQ(s_pServices->localeId(), 0x0409u);
}

TEST(Services, LocaleIsWhatWasLastSet) {
    s_pServices->setLocaleId(0x0407);
    EXPECT_EQ(s_pServices->localeId(), 0x0407u);
    // Setting the starting locale again is both the second half of the check and the cleanup for
    // other tests.
    s_pServices->setLocaleId(0x0409);
    EXPECT_EQ(s_pServices->localeId(), 0x0409u);
}

TEST(Services, DefaultGlobalsCanBeWithdrawn) {
    KyDbGlobals* globals = getDefaultGlobals();
    ASSERT_NE(globals, nullptr);
    EXPECT_EQ(globals->lastDimComponent, nullptr);
    // Withdrawing makes the getter return null but does not discard the globals: the same pointer
    // comes back once they are available again.
    kysim::setDefaultGlobalsAvailable(false);
    EXPECT_EQ(getDefaultGlobals(), nullptr);
    kysim::setDefaultGlobalsAvailable(true);
    EXPECT_EQ(getDefaultGlobals(), globals);
}

TEST(Database, NewUserSystemIsTheWorldSystemAndSettersStore) {
    KyDbDatabase db;
    EXPECT_EQ(db.ucsorg().x, 0.0);
    EXPECT_EQ(db.ucsorg().y, 0.0);
    EXPECT_EQ(db.ucsorg().z, 0.0);
    EXPECT_EQ(db.ucsxdir().x, 1.0);
    EXPECT_EQ(db.ucsxdir().y, 0.0);
    EXPECT_EQ(db.ucsydir().y, 1.0);
    EXPECT_EQ(db.ucsydir().z, 0.0);

    // Each setter is checked through a component that changes: the origin's y goes from 0 to 2 and
    // the x direction's y from 0 to 1. Exact comparison works because the values are stored, not
    // computed.
    db.setUcsorg(KyGePoint3d(1.0, 2.0, 3.0));
    db.setUcsxdir(KyGeVector3d(0.0, 1.0, 0.0));
    db.setUcsydir(KyGeVector3d(-1.0, 0.0, 0.0));
    EXPECT_EQ(db.ucsorg().y, 2.0);
    EXPECT_EQ(db.ucsxdir().y, 1.0);
    EXPECT_EQ(db.ucsydir().x, -1.0);
}

}  // namespace
