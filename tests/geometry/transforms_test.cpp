// Transforms between the world, the current drawing's user and an entity's coordinate systems.
#include <velto15.h>

#include <kyhost/database.h>
#include <kyhost/services.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry_test_support.h"

namespace {

using namespace velto_test;

// A current drawing whose user system a test sets; the previous current drawing comes back
// afterwards.
class UserSystem : public ToleranceTest {
  protected:
    // s_pServices is shared by the whole test program, so its current drawing is saved before
    // database_ takes its place.
    void SetUp() override {
        ToleranceTest::SetUp();
        saved_ = s_pServices->currentDatabase;
        s_pServices->currentDatabase = &database_;
    }
    // Runs before the fixture's members are destroyed, so the services object does not keep a
    // pointer to database_ after it is gone.
    void TearDown() override {
        s_pServices->currentDatabase = saved_;
        ToleranceTest::TearDown();
    }
    // Stores the axes exactly as given, without normalising them. There is no Z parameter, because
    // Z follows from X × Y.
    void setUcs(const KyGePoint3d& origin, const KyGeVector3d& xDir, const KyGeVector3d& yDir) {
        database_.setUcsorg(origin);
        database_.setUcsxdir(xDir);
        database_.setUcsydir(yDir);
    }
    // User X is world Y and user Y is world -X, so the world point (0, 1, 0) reads as (1, 0, 0) in
    // user coordinates.
    void setQuarterTurn() { setUcs({0, 0, 0}, {0, 1, 0}, {-1, 0, 0}); }

    // Each test gets a fresh drawing, whose user system is the world system until setUcs changes
    // it.
    KyDbDatabase database_;

  private:
    KyDbDatabase* saved_ = nullptr;
};

// No current drawing: the services object has none, or there is no services object. The
// services object gets a drawing with a turned user system meanwhile, which a transform that
// read it anyway would show.
enum class Absence { kNoCurrentDatabase, kNoServices };

// Runs each test once per Absence value. Both values must give the same fallbacks, so the tests
// themselves never look at the parameter.
class NoDatabase : public ToleranceTest, public ::testing::WithParamInterface<Absence> {
  protected:
    void SetUp() override {
        ToleranceTest::SetUp();
        // Kept because s_pServices may be null by the end of SetUp; TearDown can then reach the
        // services object only through this pointer.
        services_ = s_pServices;
        saved_ = services_->currentDatabase;
        if (GetParam() == Absence::kNoServices) {
            // The same quarter turn as UserSystem::setQuarterTurn, so a result computed from this
            // drawing differs visibly from the fallback.
            turned_.setUcsxdir({0, 1, 0});
            turned_.setUcsydir({-1, 0, 0});
            services_->currentDatabase = &turned_;
            s_pServices = nullptr;
        } else {
            services_->currentDatabase = nullptr;
        }
    }
    void TearDown() override {
        // The global pointer has to come back first, because the next line writes through it.
        s_pServices = services_;
        s_pServices->currentDatabase = saved_;
        ToleranceTest::TearDown();
    }

  private:
    KyHostServices* services_ = nullptr;
    KyDbDatabase* saved_ = nullptr;
    KyDbDatabase turned_;
};

// Compares all 16 entries, the bottom row included. A tolerance of 0.0 asks for equal values,
// though 0.0 and -0.0 still count as equal.
void expectMatrix(const KyGeMatrix3d& actual, const KyGeMatrix3d& expected, double tol) {
    for (unsigned row = 0; row < 4; ++row) {
        for (unsigned column = 0; column < 4; ++column) {
            EXPECT_NEAR(actual(row, column), expected(row, column), tol)
                << "entry " << row << "," << column;
        }
    }
}

TEST_F(UserSystem, WorldSystemGivesTheIdentity) {
    KyGeMatrix3d m;
    // Spoils the matrix first, so the test fails if the call reports success without writing the
    // whole result. The 7 below does the same for the other direction.
    m(0, 3) = 42;
    EXPECT_EQ(Velto::getUcs2Wcs(m), 1);
    expectMatrix(m, KyGeMatrix3d(), 0.0);
    m(1, 2) = 7;
    EXPECT_EQ(Velto::getWcs2Ucs(m), 1);
    expectMatrix(m, KyGeMatrix3d(), 0.0);
    expectNear(Velto::xformWcs2Ucs(KyGePoint3d(3, -4, 5)), {3, -4, 5}, 0.0);
    expectNear(Velto::xformWcs2Ucs(KyGeVector3d(3, -4, 5)), {3, -4, 5}, 0.0);
}

TEST_F(UserSystem, MatricesFollowTheStoredSystem) {
    // Axes stored as they come: Z is X × Y without normalising.
    setUcs({1, 2, 3}, {2, 0, 0}, {0, 3, 0});
    KyGeMatrix3d toWorld;
    ASSERT_EQ(Velto::getUcs2Wcs(toWorld), 1);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    toWorld.getCoordSystem(origin, x, y, z);
    expectNear(origin, {1, 2, 3}, 0.0);
    expectNear(x, {2, 0, 0}, 0.0);
    expectNear(y, {0, 3, 0}, 0.0);
    expectNear(z, {0, 0, 6}, 0.0);

    KyGeMatrix3d toUser;
    ASSERT_EQ(Velto::getWcs2Ucs(toUser), 1);
    // The axes have lengths 2, 3 and 6, so a transposed rotation would not undo toWorld; only a
    // true inverse gives the identity here.
    expectMatrix(toUser * toWorld, KyGeMatrix3d(), kTol);
    // Per axis, subtract the origin and divide by the axis length: (3 - 1) / 2 = 1, (8 - 2) / 3 =
    // 2, (9 - 3) / 6 = 1.
    expectNear(Velto::xformWcs2Ucs(KyGePoint3d(3, 8, 9)), {1, 2, 1}, kTol);
}

TEST_F(UserSystem, PointsMoveByTheOriginVectorsDoNot) {
    setUcs({10, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // The same numbers go through both overloads: the point loses the origin's 10 in x, the vector
    // keeps it.
    expectNear(Velto::xformWcs2Ucs(KyGePoint3d(10, 5, 0)), {0, 5, 0}, 0.0);
    expectNear(Velto::xformWcs2Ucs(KyGeVector3d(10, 5, 0)), {10, 5, 0}, 0.0);
}

TEST_F(UserSystem, QuarterTurnAboutWorldZ) {
    setQuarterTurn();
    expectNear(Velto::xformWcs2Ucs(KyGePoint3d(0, 1, 0)), {1, 0, 0}, kTol);
    expectNear(Velto::xformWcs2Ucs(KyGeVector3d(-1, 0, 0)), {0, 1, 0}, kTol);
    // The identity stands for the world as local system. User X is world Y there, a quarter turn
    // from local X.
    EXPECT_NEAR(Velto::userToLocalAngle(KyGeMatrix3d()), kHalfPi, kTol);
    // A local system turned the same way sees the user X along its own X.
    KyGeMatrix3d local;
    // The origin (5, 5, 5) must not matter, since only directions enter the angle.
    local.setCoordSystem({5, 5, 5}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    EXPECT_NEAR(Velto::userToLocalAngle(local), 0.0, kTol);
}

TEST_F(UserSystem, EachCallReadsTheSystemAfresh) {
    expectNear(Velto::xformWcs2Ucs(KyGePoint3d(0, 1, 0)), {0, 1, 0}, 0.0);
    setQuarterTurn();
    expectNear(Velto::xformWcs2Ucs(KyGePoint3d(0, 1, 0)), {1, 0, 0}, kTol);
    KyDbDatabase other;
    // Changes the drawing rather than its user system. The new drawing still has the world system,
    // so the quarter turn must vanish, which a matrix kept from the previous call would not show.
    s_pServices->currentDatabase = &other;
    expectNear(Velto::xformWcs2Ucs(KyGePoint3d(0, 1, 0)), {0, 1, 0}, 0.0);
}

struct NormalCase {
    const char* name;
    KyGeVector3d normal;
    int expected;
};

TEST_F(UserSystem, InCurrentUcsXY) {
    // The length of the normal does not count but its sign does, and a tilt of 1e-6 is already too
    // much. Zero and NaN normals answer 0 instead of matching.
    const NormalCase cases[] = {
        {"user Z", {0, 0, 1}, 1},          {"longer", {0, 0, 5}, 1},
        {"reversed", {0, 0, -1}, 0},       {"world X", {1, 0, 0}, 0},
        {"slightly off", {1e-6, 0, 1}, 0}, {"zero", {0, 0, 0}, 0},
        {"not a number", {kNaN, 0, 1}, 0},
    };
    for (const NormalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are reduced to true or false, so any nonzero answer counts as yes.
        EXPECT_EQ(Velto::inCurrentUcsXY(c.normal) != 0, c.expected != 0);
    }
    setUcs({0, 0, 0}, {0, 0, 1}, {1, 0, 0});  // Z is world Y
    EXPECT_NE(Velto::inCurrentUcsXY({0, 2, 0}), 0);
    EXPECT_EQ(Velto::inCurrentUcsXY({0, 0, 1}), 0);
}

TEST_F(UserSystem, EntityCoordinatesOfTheWorldNormalAreWorldCoordinates) {
    setUcs({1, 2, 3}, {0, 1, 0}, {-1, 0, 0});
    const KyGePoint3d p(4, -2, 7);
    // Zero tolerance: for a normal along world Z the entity step must change nothing, not even by
    // rounding. The vector case below uses (0, 0, 3) to show that the normal's length has no
    // effect.
    expectNear(Velto::xformEcs2Ucs(p, {0, 0, 1}), Velto::xformWcs2Ucs(p), 0.0);
    const KyGeVector3d v(4, -2, 7);
    expectNear(Velto::xformEcs2Ucs(v, {0, 0, 3}), Velto::xformWcs2Ucs(v), 0.0);
}

TEST_F(UserSystem, EntityCoordinatesOfAReversedNormal) {
    // The plane system of (0, 0, -1) has X = (-1, 0, 0) and Y = (0, 1, 0).
    expectNear(Velto::xformEcs2Ucs(KyGePoint3d(1, 2, 3), {0, 0, -1}), {-1, 2, -3}, kTol);
    expectNear(Velto::xformEcs2Ucs(KyGeVector3d(1, 2, 3), {0, 0, -1}), {-1, 2, -3}, kTol);
    setUcs({0, 0, 10}, {1, 0, 0}, {0, 1, 0});
    // The entity step gives (-1, 2, -3) in world coordinates, and the user origin at z = 10 then
    // makes z = -13. The vector below keeps -3, because the origin does not apply to it.
    expectNear(Velto::xformEcs2Ucs(KyGePoint3d(1, 2, 3), {0, 0, -1}), {-1, 2, -13}, kTol);
    expectNear(Velto::xformEcs2Ucs(KyGeVector3d(1, 2, 3), {0, 0, -1}), {-1, 2, -3}, kTol);
}

TEST_F(UserSystem, EntityCoordinatesRoundTripThroughTheWorld) {
    // Neither a unit vector nor along an axis, so the plane system has to normalise it and no
    // coordinate passes through unchanged.
    const KyGeVector3d normal(1, 2, 3);
    KyGePoint3d ecs(5, -1, 2);
    KyGePoint3d world = ecs;
    world.transformBy(KyGeMatrix3d::planeToWorld(normal));
    expectNear(Velto::xformEcs2Ucs(ecs, normal), world, 0.0);  // world system is the user's
    // Undoes planeToWorld for the same normal, which shows that the two matrices are inverses and
    // not merely consistent with xformEcs2Ucs.
    world.transformBy(KyGeMatrix3d::worldToPlane(normal));
    expectNear(world, ecs, kTol);
}

struct LocalAngleCase {
    const char* name;
    KyGeVector3d normal;
    KyGeVector3d direction;
    double expected;
};

TEST(UserToLocalAngle, DirectionInThePlaneSystemOfANormal) {
    // Each direction is projected onto the plane and measured from the plane's X axis. So (-1, 0,
    // 9) counts as (-1, 0) and gives π. The reversed normal has its X axis at world -X, which
    // turns world X into π but leaves world Y at a quarter turn. A direction with nothing left in
    // the plane gives 0.
    const LocalAngleCase cases[] = {
        {"along X", {0, 0, 1}, {3, 0, 0}, 0.0},
        {"along Y", {0, 0, 1}, {0, 1, 0}, kHalfPi},
        {"along minus Y", {0, 0, 1}, {0, -1, 0}, 3 * kHalfPi},
        {"along the normal", {0, 0, 1}, {0, 0, 2}, 0.0},
        {"part along the normal ignored", {0, 0, 1}, {-1, 0, 9}, kPi},
        {"reversed normal, world X", {0, 0, -1}, {1, 0, 0}, kPi},
        {"reversed normal, world Y", {0, 0, -1}, {0, 1, 0}, kHalfPi},
        {"reversed normal, world minus Y", {0, 0, -1}, {0, -1, 0}, 3 * kHalfPi},
        {"normal world X, world Z", {1, 0, 0}, {0, 0, 1}, kHalfPi},
        {"zero direction", {0, 0, 1}, {0, 0, 0}, 0.0},
    };
    for (const LocalAngleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Velto::userToLocalAngle(c.normal, c.direction), c.expected, kTol);
    }
    // Exact to the bit, beyond the tolerance above. The second check compares with
    // fixAngle(-kHalfPi) and not with 3 * kHalfPi, because the two ways of computing the angle may
    // round differently.
    EXPECT_TRUE(sameBits(Velto::userToLocalAngle({0, 0, 1}, {0, 1, 0}), kHalfPi));
    EXPECT_TRUE(
        sameBits(Velto::userToLocalAngle({0, 0, 1}, {0, -1, 0}), Velto::fixAngle(-kHalfPi)));
}

TEST_F(UserSystem, UserXSeenFromALocalSystem) {
    KyGeMatrix3d flipped;  // the plane system of a reversed normal
    flipped.setCoordSystem({0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    // User X is still world X here, which points along the local -X. After the quarter turn it is
    // world Y, the local Y axis, hence kHalfPi below.
    EXPECT_NEAR(Velto::userToLocalAngle(flipped), kPi, kTol);
    setQuarterTurn();
    EXPECT_NEAR(Velto::userToLocalAngle(flipped), kHalfPi, kTol);
    KyGeMatrix3d turnedBack;  // a quarter turn clockwise: user X (world Y) is half a turn on
    turnedBack.setCoordSystem({1, 1, 1}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    EXPECT_NEAR(Velto::userToLocalAngle(turnedBack), kPi, kTol);
}

TEST_P(NoDatabase, Fallbacks) {
    KyGeMatrix3d filled;
    for (unsigned row = 0; row < 4; ++row) {
        for (unsigned column = 0; column < 4; ++column) {
            // Gives 16 different values from 0.5 to 15.5, so any entry that is written or moved
            // shows up.
            filled(row, column) = row * 4.0 + column + 0.5;
        }
    }
    KyGeMatrix3d m = filled;
    // A return of 0 means no user system was found, and the caller's matrix must stay exactly as
    // it was.
    EXPECT_EQ(Velto::getUcs2Wcs(m), 0);
    expectMatrix(m, filled, 0.0);
    EXPECT_EQ(Velto::getWcs2Ucs(m), 0);
    expectMatrix(m, filled, 0.0);

    expectNear(Velto::xformWcs2Ucs(KyGePoint3d(3, 4, 5)), {3, 4, 5}, 0.0);
    expectNear(Velto::xformWcs2Ucs(KyGeVector3d(3, 4, 5)), {3, 4, 5}, 0.0);
    // Unchanged to the bit, also where a transform by the identity would not be.
    const double inf = std::numeric_limits<double>::infinity();
    // Multiplying by an identity matrix would compute inf × 0, which is NaN, and adding 0.0 to
    // -0.0 would lose the sign. Only handing back the input keeps both.
    const KyGePoint3d farPoint = Velto::xformWcs2Ucs(KyGePoint3d(inf, -0.0, 1));
    EXPECT_EQ(farPoint.x, inf);
    // Checked through the sign bit because -0.0 == 0.0 is true.
    EXPECT_TRUE(std::signbit(farPoint.y));
    const KyGeVector3d farVector = Velto::xformWcs2Ucs(KyGeVector3d(-inf, 2, -0.0));
    EXPECT_EQ(farVector.x, -inf);
    EXPECT_TRUE(std::signbit(farVector.z));
    // Entity coordinates come back in world coordinates.
    expectNear(Velto::xformEcs2Ucs(KyGePoint3d(1, 2, 3), {0, 0, -1}), {-1, 2, -3}, kTol);
    // The plane of normal (1, 0, 0) has world Y and Z as its axes, so 1 goes to y, 2 to z and 3,
    // along the normal, to x.
    expectNear(Velto::xformEcs2Ucs(KyGeVector3d(1, 2, 3), {1, 0, 0}), {3, 1, 2}, kTol);
    // The answer is 0 even for world Z: without a drawing there is no fallback to the world system
    // here, unlike in the transforms.
    EXPECT_EQ(Velto::inCurrentUcsXY({0, 0, 1}), 0);
    // The world X direction stands in for the user's.
    KyGeMatrix3d local;
    local.setCoordSystem({0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    // World X is the opposite of this system's Y axis (-1, 0, 0), so it lies three quarters of a
    // turn on.
    EXPECT_NEAR(Velto::userToLocalAngle(local), 3 * kHalfPi, kTol);
    EXPECT_NEAR(Velto::userToLocalAngle(KyGeMatrix3d()), 0.0, 0.0);
}

INSTANTIATE_TEST_SUITE_P(, NoDatabase,
                         ::testing::Values(Absence::kNoCurrentDatabase, Absence::kNoServices),
                         [](const ::testing::TestParamInfo<Absence>& info) {
                             // The result becomes part of the test's name, so it must be unique
                             // per value and hold only letters, digits and underscores.
                             return info.param == Absence::kNoServices ? "NullServices"
                                                                       : "NullCurrentDatabase";
                         });

}  // namespace
