// Every geometry function on not-a-number, infinite, subnormal and huge arguments: it returns,
// and answers in its documented range.
#include <velto15.h>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "geometry_test_support.h"

namespace {

using namespace velto_test;

// Order matters at the front: 0.0 comes first, so specialPoints() starts with the origin. The
// scalar test nests this table three deep, so its 14 values already make 2744 range checks, and
// one more value makes 3375.
const double kSpecial[] = {0.0,   -0.0,   kMinSubnormal, -kMinSubnormal, kMinNormal, 1.0,   -1.0,
                           1e300, -1e300, kMaxDouble,    -kMaxDouble,    kInf,       -kInf, kNaN};

// Uses x for z as well, which gives 14 × 5 = 70 points. The first is (0, 0, 0), which
// PointFunctions passes to inBox as points[0].
std::vector<KyGePoint3d> specialPoints() {
    std::vector<KyGePoint3d> points;
    for (double x : kSpecial) {
        for (double y : {0.0, 1.0, -kMaxDouble, kNaN, kInf}) {
            points.emplace_back(x, y, x);
        }
    }
    return points;
}

// A NaN fails both comparisons, so it is rejected too. The upper end is open: a full turn has to
// come back as 0, not as kTwoPi.
void expectAngle(double angle) {
    EXPECT_GE(angle, 0.0);
    EXPECT_LT(angle, kTwoPi);
}

void expectYesNo(int answer) {
    EXPECT_TRUE(answer == 0 || answer == 1) << answer;
}

TEST(SpecialValues, ScalarFunctions) {
    for (double a : kSpecial) {
        SCOPED_TRACE(a);
        expectAngle(Velto::fixAngle(a));
        for (double b : kSpecial) {
            SCOPED_TRACE(b);
            // Closed at both ends, unlike expectAngle: opposite directions give kPi itself.
            const double included = Velto::includedAngle(a, b);
            EXPECT_GE(included, 0.0);
            EXPECT_LE(included, kPi);
            const int sign = Velto::fuzzySignEq(a, b);
            EXPECT_TRUE(sign >= -1 && sign <= 1);
            for (double c : kSpecial) {
                expectYesNo(Velto::inAngRange(a, b, c));
            }
        }
    }
}

TEST(SpecialValues, PointFunctions) {
    const std::vector<KyGePoint3d> points = specialPoints();
    KyArray<KyGePoint3d> array;
    for (const KyGePoint3d& p : points) {
        array.append(p);
    }
    for (const KyGePoint3d& p : points) {
        // The array is never empty, so an index always exists. It must be valid even for a point
        // with a NaN coordinate, whose distances cannot be ordered.
        const int nearest = Velto::getMinDistanceIndex(p, array);
        EXPECT_TRUE(nearest >= 0 && nearest < array.length());
        for (const KyGePoint3d& q : points) {
            expectAngle(Velto::angleTo(p, q));
            expectYesNo(Velto::equalTo(p, q));
            expectYesNo(Velto::inBox(p, q, points[0]));
        }
    }
}

TEST(SpecialValues, SortBreaksEndsInNormalFormWhenWrapping) {
    for (double start : kSpecial) {
        for (double end : kSpecial) {
            // Filled anew for each pair, because sortBreaks changes the array in place.
            KyArray<double> breaks;
            for (double v : kSpecial) {
                breaks.append(v);
            }
            Velto::sortBreaks(breaks, start, end);
            ASSERT_EQ(breaks.length(), static_cast<int>(std::size(kSpecial)));
            // Only a wrapping range promises normalised breaks, for example start 1.0 and end 0.0,
            // where the entry -1.0 must come back inside [0, 2π). The comparison is false when
            // either end is NaN, and then only the length is checked.
            if (start > end) {
                for (int i = 0; i < breaks.length(); ++i) {
                    expectAngle(breaks[i]);
                }
            }
        }
    }
}

TEST(SpecialValues, LayoutAndTransforms) {
    for (double a : kSpecial) {
        for (double b : kSpecial) {
            KyGePoint3d point(a, b, 0);
            KyGePoint3d centre(b, a, 0);
            KyGePoint3d arcPoint(a, a, 0);
            Velto::computeArcPoint(point, centre, arcPoint);
            // Both start outside the valid range, so expectAngle also fails if getAngles leaves
            // one unwritten.
            double start = -1;
            double end = -1;
            Velto::getAngles(centre, point, arcPoint, centre, start, end);
            expectAngle(start);
            expectAngle(end);
            for (double radius : {1.0, kNaN, kInf}) {
                KyGePoint3d dimLinePnt(1, 1, 0);
                // No result is checked here; the call only has to return.
                Velto::bumpDimLinePnt(a, b, radius, dimLinePnt, centre, {});
            }
            expectAngle(Velto::userToLocalAngle(KyGeVector3d(a, b, 1), KyGeVector3d(b, a, 0)));
            KyGeMatrix3d local;
            // These axes are mostly neither unit length nor perpendicular, and can be zero or NaN.
            // The angle still has to land in [0, 2π).
            local.setCoordSystem({0, 0, 0}, {a, b, 0}, {b, a, 1}, {0, 0, 1});
            expectAngle(Velto::userToLocalAngle(local));
        }
    }
}

}  // namespace
