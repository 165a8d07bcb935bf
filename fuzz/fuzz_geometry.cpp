// Fuzz target of the geometry functions: bytes become doubles of every kind, points, arrays
// and user coordinate systems; each call must return with a result in its documented range.
#include "fuzz_input.h"

#include <velto15.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using velto_fuzz::FuzzInput;

// Spends the input in rounds: each round picks one of six checks, which draws its arguments from
// the shared reader, calls the library and tests properties of the results. Those properties are
// ranges, symmetry under exchanged arguments, inputs left untouched and, for sorting, agreement
// with a slow reference. Two library globals carry state into the calls: the equality tolerance,
// saved and put back around the rounds, and the current database, set and cleared by the transform
// check. A failed check traps at once, so nothing is restored on that path.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr int kMaxArray = 48;

// Compares representations, so 0.0 differs from -0.0 and a not-a-number matches its own copy; the
// == operator gives the opposite answer in both cases.
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Equal, or both not a number (whose sign and payload arithmetic does not fix).
bool sameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameBits(const KyGePoint3d& p, const KyGePoint3d& q) {
    return sameBits(p.x, q.x) && sameBits(p.y, q.y) && sameBits(p.z, q.z);
}

bool sameBits(const KyGeMatrix3d& m, const KyGeMatrix3d& n) {
    for (unsigned row = 0; row < 4; ++row) {
        for (unsigned column = 0; column < 4; ++column) {
            if (!sameBits(m(row, column), n(row, column))) {
                return false;
            }
        }
    }
    return true;
}

template <typename Triple>
bool isFinite(const Triple& t) {
    return std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z);
}

// Half open: an angle of exactly kTwoPi fails, and so does not-a-number, for which both
// comparisons are false.
bool isNormalAngle(double angle) {
    return angle >= 0.0 && angle < kTwoPi;
}

bool isYesNo(int answer) {
    return answer == 0 || answer == 1;
}

KyGePoint3d point(FuzzInput& in) {
    // C++ leaves the evaluation order of arguments open. With x and y read into locals first, only
    // one read remains in the call, and the same bytes give the same point everywhere.
    const double x = in.number();
    const double y = in.number();
    return KyGePoint3d(x, y, in.number());
}

KyGeVector3d vector(FuzzInput& in) {
    const double x = in.number();
    const double y = in.number();
    return KyGeVector3d(x, y, in.number());
}

// A matrix of fuzzed entries: a local system as a caller may pass it, well formed or not.
KyGeMatrix3d matrix(FuzzInput& in) {
    KyGeMatrix3d m;
    // Between 0 and 16 entries are overwritten row by row; i = 6 lands in row 1, column 2. The
    // rest keep what the constructor gave them.
    const unsigned entries = in.below(17);
    for (unsigned i = 0; i < entries; ++i) {
        m(i / 4, i % 4) = in.number();
    }
    return m;
}

// A matrix that no function can produce by accident, to see that a failing call leaves it.
KyGeMatrix3d markedMatrix() {
    KyGeMatrix3d m;
    for (unsigned row = 0; row < 4; ++row) {
        for (unsigned column = 0; column < 4; ++column) {
            // Gives sixteen distinct values, from -1234.5 down to -1249.5; row 2, column 3 holds
            // -1245.5.
            m(row, column) = -1234.5 - row * 4 - column;
        }
    }
    return m;
}

void checkScalars(FuzzInput& in) {
    const double a = in.number();
    const double b = in.number();
    const double c = in.number();

    FUZZ_CHECK(isNormalAngle(Velto::fixAngle(a)));

    const double included = Velto::includedAngle(a, b);
    FUZZ_CHECK(included >= 0.0 && included <= kPi);

    FUZZ_CHECK(isYesNo(Velto::inAngRange(a, b, c)));

    const int sign = Velto::fuzzySignEq(a, b);
    FUZZ_CHECK(sign >= -1 && sign <= 1);
    // Exchanging the arguments must flip the sign and a value must equal itself, under whatever
    // tolerance the entry point has set. Not-a-number fits both rules because it has to compare as
    // 0.
    FUZZ_CHECK(Velto::fuzzySignEq(b, a) == -sign);
    FUZZ_CHECK(Velto::fuzzySignEq(a, a) == 0);
    if (std::isnan(a) || std::isnan(b)) {
        FUZZ_CHECK(sign == 0);
    }

    double first = a;
    double second = b;
    Velto::rSwap(first, second);
    // Compared by bits, since a swap has to carry signed zeros and not-a-number through unchanged.
    FUZZ_CHECK(sameBits(first, b) && sameBits(second, a));
}

void checkPoints(FuzzInput& in) {
    const KyGePoint3d p = point(in);
    const KyGePoint3d q = point(in);
    const KyGePoint3d r = point(in);

    const int equal = Velto::equalTo(p, q);
    FUZZ_CHECK(isYesNo(equal));
    FUZZ_CHECK(Velto::equalTo(q, p) == equal);

    FUZZ_CHECK(isNormalAngle(Velto::angleTo(p, q)));

    const double squared = Velto::distsqTo(p, q);
    const double distance = Velto::distanTo(p, q);
    // Written as negations so that not-a-number passes: infinite coordinates of the same sign
    // subtract to it, and then no distance is defined.
    FUZZ_CHECK(!(squared < 0.0) && !(distance < 0.0));
    FUZZ_CHECK(sameValue(squared, Velto::distsqTo(q, p)));
    // Only being not-a-number has to agree here, so a square that overflows to infinity is
    // accepted.
    FUZZ_CHECK(std::isnan(squared) == std::isnan(distance));

    const KyGePoint3d polar = Velto::convertTo(p, in.number(), in.number());
    FUZZ_CHECK(polar.z == 0.0);

    const int inside = Velto::inBox(p, q, r);
    FUZZ_CHECK(isYesNo(inside));
    // The last two points are opposite corners of the box, and naming them in either order must
    // not change the answer.
    FUZZ_CHECK(Velto::inBox(p, r, q) == inside);

    // The extreme point is a whole copy of one argument, and no coordinate that is a number
    // lies beyond it.
    struct Extreme {
        void (*pick)(KyGePoint3d, KyGePoint3d, KyGePoint3d, KyGePoint3d&);
        double KyGePoint3d::*coordinate;
        bool least;
    };
    const Extreme extremes[] = {
        {Velto::minX, &KyGePoint3d::x, true},
        {Velto::maxX, &KyGePoint3d::x, false},
        {Velto::minY, &KyGePoint3d::y, true},
        {Velto::maxY, &KyGePoint3d::y, false},
    };
    for (const Extreme& extreme : extremes) {
        // The result starts with a fuzzed x, so a pick that wrote nothing would rarely pass for a
        // copy of p, q or r.
        KyGePoint3d result(in.number(), 0.0, 0.0);
        extreme.pick(p, q, r, result);
        FUZZ_CHECK(sameBits(result, p) || sameBits(result, q) || sameBits(result, r));
        const double chosen = result.*extreme.coordinate;
        const double values[] = {p.*extreme.coordinate, q.*extreme.coordinate,
                                 r.*extreme.coordinate};
        // Ordering against not-a-number is false both ways, so with one among the coordinates only
        // the whole-copy rule above is applied.
        if (std::isnan(values[0]) || std::isnan(values[1]) || std::isnan(values[2])) {
            continue;
        }
        for (const double other : values) {
            // Equality is allowed because chosen is itself one of the values.
            FUZZ_CHECK(extreme.least ? chosen <= other : chosen >= other);
        }
    }
}

void checkNearest(FuzzInput& in) {
    const KyGePoint3d from = point(in);
    KyArray<KyGePoint3d> points;
    const unsigned count = in.below(kMaxArray);
    for (unsigned i = 0; i < count; ++i) {
        points.append(point(in));
    }
    const int index = Velto::getMinDistanceIndex(from, points);
    if (points.length() == 0) {
        FUZZ_CHECK(index == -1);
        return;
    }
    FUZZ_CHECK(index >= 0 && index < points.length());
    // No point with a lower index is at least as near, none with a higher one nearer.
    const double best = from.distanceTo(points[index]);
    for (int i = 0; i < points.length(); ++i) {
        const double d = from.distanceTo(points[i]);
        // Ties go to the lowest index: distances 5, 3, 3 must give index 1, since index 2 would
        // fail on the equal distance before it. The negated comparisons let a distance that is not
        // a number pass.
        FUZZ_CHECK(i < index ? !(d <= best) : !(d < best));
    }
}

// The documented lifting of one value: whole turns one at a time while it is below start.
// Returns false when that takes more than eight turns, where the last bits are not fixed.
bool liftOneTurnAtATime(double& angle, double start) {
    // These values stay as they are and still count as predictable: one not below start, one that
    // is not a number, minus infinity, one so large that a turn is lost in rounding, or any value
    // when start is infinite.
    if (!(angle < start) || angle == -INFINITY || angle + kTwoPi == angle || std::isinf(start)) {
        return true;
    }
    // With start 3, an angle of -10 becomes about -3.72, 2.57 and then 8.85, three turns. An angle
    // of -100 with start 0 is still negative after eight turns and is reported as unpredictable.
    for (int i = 0; i < 8 && angle < start; ++i) {
        angle += kTwoPi;
    }
    return !(angle < start);
}

// Exchanges of neighbours while an earlier value is strictly greater: the defining order.
void sortByNeighbourExchanges(std::vector<double>& values) {
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (std::size_t i = 1; i < values.size(); ++i) {
            // Not-a-number is never greater, so values are not exchanged across it: 3,
            // not-a-number, 1 stays in that order. Equal values keep their order too, which shows
            // in the bits when 0.0 meets -0.0.
            if (values[i - 1] > values[i]) {
                std::swap(values[i - 1], values[i]);
                exchanged = true;
            }
        }
    }
}

void checkSortBreaks(FuzzInput& in) {
    const double start = in.number();
    const double end = in.number();
    const unsigned count = in.below(kMaxArray);
    KyArray<double> breaks;
    std::vector<double> expected;
    for (unsigned i = 0; i < count; ++i) {
        const double value = in.number();
        breaks.append(value);
        expected.push_back(value);
    }
    // False if either bound is not a number, and then the breaks are expected in plain order,
    // neither lifted nor folded.
    const bool wraps = start > end;
    bool predictable = true;
    if (wraps) {
        for (double& value : expected) {
            // The call stands before the && so that each value is lifted, even after one has
            // proved unpredictable.
            predictable = liftOneTurnAtATime(value, start) && predictable;
        }
    }
    sortByNeighbourExchanges(expected);
    if (wraps) {
        for (double& value : expected) {
            // Folding comes after sorting, so the result follows the sweep from start and not the
            // size of the angles. With start 6 and end 1, breaks 0.5 and 6.1 are sorted as 6.1 and
            // about 6.78, then come back as 6.1 and about 0.5.
            value = Velto::fixAngle(value);
        }
    }

    Velto::sortBreaks(breaks, start, end);

    FUZZ_CHECK(breaks.length() == static_cast<int>(count));
    for (int i = 0; i < breaks.length(); ++i) {
        if (wraps) {
            // The range holds for unpredictable values as well; only the exact bits are given up
            // for them.
            FUZZ_CHECK(isNormalAngle(breaks[i]));
        }
        if (predictable) {
            FUZZ_CHECK(sameBits(breaks[i], expected[static_cast<std::size_t>(i)]));
        }
    }
}

void checkTransforms(FuzzInput& in, KyDbDatabase& database) {
    const bool withDatabase = in.flag();
    // The coordinate system is written to the database in both cases, but without a current
    // database the library calls must not depend on it.
    s_pServices->currentDatabase = withDatabase ? &database : nullptr;
    database.setUcsorg(point(in));
    database.setUcsxdir(vector(in));
    database.setUcsydir(vector(in));

    KyGeMatrix3d toWorld = markedMatrix();
    KyGeMatrix3d toUser = markedMatrix();
    FUZZ_CHECK(Velto::getUcs2Wcs(toWorld) == (withDatabase ? 1 : 0));
    FUZZ_CHECK(Velto::getWcs2Ucs(toUser) == (withDatabase ? 1 : 0));
    if (!withDatabase) {
        FUZZ_CHECK(sameBits(toWorld, markedMatrix()) && sameBits(toUser, markedMatrix()));
    }

    const KyGePoint3d p = point(in);
    const KyGeVector3d v = vector(in);
    const KyGeVector3d normal = vector(in);
    const KyGePoint3d inUser = Velto::xformWcs2Ucs(p);
    const KyGeVector3d vectorInUser = Velto::xformWcs2Ucs(v);
    if (!withDatabase) {
        // Carried by the identity: finite coordinates come back as they were (an infinite
        // one meets 0 · ∞ in the other rows and becomes not-a-number).
        FUZZ_CHECK(!isFinite(p) || (inUser.x == p.x && inUser.y == p.y && inUser.z == p.z));
        // The == operator is used rather than bits because a negative zero added to a positive one
        // gives a positive zero.
        FUZZ_CHECK(!isFinite(v) ||
                   (vectorInUser.x == v.x && vectorInUser.y == v.y && vectorInUser.z == v.z));
        FUZZ_CHECK(Velto::inCurrentUcsXY(normal) == 0);
    }
    // The results are dropped: the fuzzed normal may be of zero length or not finite, so no value
    // is predicted and the calls only have to return.
    Velto::xformEcs2Ucs(p, normal);
    Velto::xformEcs2Ucs(v, normal);
    Velto::inCurrentUcsXY(normal);

    FUZZ_CHECK(isNormalAngle(Velto::userToLocalAngle(matrix(in))));
    FUZZ_CHECK(isNormalAngle(Velto::userToLocalAngle(normal, v)));
    s_pServices->currentDatabase = nullptr;
}

void checkArcLayout(FuzzInput& in) {
    KyGePoint3d centre = point(in);
    KyGePoint3d first = point(in);
    KyGePoint3d second = point(in);
    KyGePoint3d arcPoint = point(in);
    const KyGePoint3d centreBefore = centre;
    const KyGePoint3d firstBefore = first;
    const KyGePoint3d secondBefore = second;
    const KyGePoint3d arcPointBefore = arcPoint;

    double start = in.number();
    double end = in.number();
    Velto::getAngles(centre, first, second, arcPoint, start, end);
    FUZZ_CHECK(isNormalAngle(start) && isNormalAngle(end));
    // The two points may be exchanged but not altered, and a mix of both fails because whole
    // points are compared.
    FUZZ_CHECK((sameBits(first, firstBefore) && sameBits(second, secondBefore)) ||
               (sameBits(first, secondBefore) && sameBits(second, firstBefore)));
    FUZZ_CHECK(sameBits(centre, centreBefore) && sameBits(arcPoint, arcPointBefore));

    KyGePoint3d moved = point(in);
    const double zBefore = moved.z;
    Velto::computeArcPoint(moved, centre, arcPoint);
    // The arc point is recomputed in x and y only; its z stays the caller's, bit for bit.
    FUZZ_CHECK(sameBits(moved.z, zBefore));
    FUZZ_CHECK(sameBits(centre, centreBefore) && sameBits(arcPoint, arcPointBefore));

    KyGePoint3d dimLine = point(in);
    const KyGePoint3d dimLineBefore = dimLine;
    const double arcStart = in.number();
    const double arcEnd = in.number();
    Velto::bumpDimLinePnt(arcStart, arcEnd, in.number(), dimLine, centre, point(in));
    FUZZ_CHECK(sameBits(dimLine.z, dimLineBefore.z));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Lives as long as the process. The transform check sets origin and both axes before using it,
    // so no coordinate system carries over from an earlier input.
    static KyDbDatabase database;
    FuzzInput in(data, size);
    const double defaultTolerance = KyGeContext::gTol.equalityTol;
    // Byte values divisible by 8 replace the tolerance, possibly by zero, a negative number or
    // not-a-number.
    if (in.byte() % 8 == 0) {
        KyGeContext::gTol.equalityTol = in.number();
    }
    // Each round takes at least the selecting byte, so the loop ends. A check that runs out of
    // bytes midway finishes on zeros.
    while (!in.empty()) {
        switch (in.below(6)) {
            case 0:
                checkScalars(in);
                break;
            case 1:
                checkPoints(in);
                break;
            case 2:
                checkNearest(in);
                break;
            case 3:
                checkSortBreaks(in);
                break;
            case 4:
                checkTransforms(in, database);
                break;
            default:
                checkArcLayout(in);
                break;
        }
    }
    // Without this the fuzzed tolerance would carry over, and a finding could depend on inputs run
    // before it.
    KyGeContext::gTol.equalityTol = defaultTolerance;
    return 0;
}
