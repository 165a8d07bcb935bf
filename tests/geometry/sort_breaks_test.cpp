// Ordering of break angles along an arc, against the plain pass sort it replaces.
#include <velto15.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "geometry_test_support.h"

namespace {

using namespace velto_test;

KyArray<double> arrayOf(const std::vector<double>& values) {
    KyArray<double> array;
    for (double v : values) {
        array.append(v);
    }
    return array;
}

std::vector<double> valuesOf(const KyArray<double>& array) {
    std::vector<double> values;
    for (int i = 0; i < array.length(); ++i) {
        values.push_back(array[i]);
    }
    return values;
}

std::vector<double> sorted(const std::vector<double>& values, double start, double end) {
    KyArray<double> array = arrayOf(values);
    Velto::sortBreaks(array, start, end);
    return valuesOf(array);
}

// The straightforward steps: lift one turn at a time, exchange neighbours in passes until a
// pass exchanges nothing, normalise. Ends only for values a finite number of turns below
// start.
std::vector<double> passSorted(std::vector<double> values, double start, double end) {
    const bool wraps = start > end;
    if (wraps) {
        for (double& v : values) {
            while (v < start) {
                v += kTwoPi;
            }
        }
    }
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (size_t i = 0; i + 1 < values.size(); ++i) {
            if (values[i] > values[i + 1]) {
                Velto::rSwap(values[i], values[i + 1]);
                exchanged = true;
            }
        }
    }
    if (wraps) {
        for (double& v : values) {
            v = Velto::fixAngle(v);
        }
    }
    return values;
}

void expectSameBits(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(sameBits(actual[i], expected[i])) << "element " << i;
    }
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                double tol = kTol) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tol) << "element " << i;
    }
}

// The normal form of a negative angle, exactly as far as the double 2π goes.
double normalOfNegative(double angle) {
    return std::fmod(angle, kTwoPi) + kTwoPi;
}

TEST(SortBreaks, Examples) {
    expectSameBits(sorted({3, 1, 2}, 0, 4), {1, 2, 3});
    // No normalising and no clipping while the arc does not pass through 0.
    expectSameBits(sorted({7, -1, 2}, 1, 2), {-1, 2, 7});
    // Across 0: the lifted angles come back small, after the larger ones.
    const std::vector<double> across = sorted({0.5, 5.5, 0.2}, 5.0, 1.0);
    ASSERT_EQ(across.size(), 3u);
    EXPECT_NEAR(across[0], 5.5, kTol);
    EXPECT_NEAR(across[1], 0.2, kTol);
    EXPECT_NEAR(across[2], 0.5, kTol);
    expectSameBits(across, passSorted({0.5, 5.5, 0.2}, 5.0, 1.0));
    expectSameBits(sorted({}, 5.0, 1.0), {});
}

TEST(SortBreaks, KeepsTheOrderOfSignedZerosAndNotANumbers) {
    // Zeros of both signs compare equal: a stable sort keeps their order. A not-a-number
    // value stays in place and nothing passes it. Long enough for the non-insertion path.
    std::vector<double> values;
    for (int i = 0; i < 40; ++i) {
        values.push_back(i % 3 == 0 ? -0.0 : i % 3 == 1 ? 0.0 : 40.0 - i);
    }
    values[20] = kNaN;
    expectSameBits(sorted(values, 0, 1), passSorted(values, 0, 1));
    expectSameBits(sorted({-0.0, 1.0, 0.0, -1.0, -0.0}, 0, 1), {-1.0, -0.0, 0.0, -0.0, 1.0});
    expectSameBits(sorted({3.0, kNaN, 2.0, 1.0}, 0, 1), {3.0, kNaN, 1.0, 2.0});
}

TEST(SortBreaks, ThreeValuesThatTheShortPathHandsOn) {
    // Three values are sorted in registers unless one needs more than a turn or is a zero or
    // not a number once lifted; those take the general steps, with the same result.
    struct Row {
        const char* name;
        std::vector<double> values;
        double start;
        double end;
    };
    const Row rows[] = {
        {"in order", {1.0, 2.0, 3.0}, 0.0, 4.0},
        {"three turns below", {0.5, 0.2 - 3 * kTwoPi, 5.5}, 5.0, 1.0},
        {"twenty turns below", {-20 * kTwoPi, 5.5, 0.5}, 5.0, 1.0},
        {"lifted to zero", {1.0, -kTwoPi, -2.0}, 0.0, -1.0},
        {"zeros", {0.0, 1.0, -0.0}, 0.0, 4.0},
        {"zero across 0", {0.0, 5.5, 0.5}, 5.0, 1.0},
        {"not a number", {2.0, kNaN, 1.0}, 0.0, 4.0},
        {"not a number across 0", {5.5, 0.5, kNaN}, 5.0, 1.0},
        {"infinities", {kInf, 0.5, -kInf}, 0.0, 4.0},
        {"infinity across 0", {kInf, 0.5, 5.5}, 5.0, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectSameBits(sorted(row.values, row.start, row.end),
                       passSorted(row.values, row.start, row.end));
    }
}

// Angles within a few turns of the arc, duplicates, zeros of both signs, infinities and
// not-a-number values.
std::vector<double> randomBreaks(std::mt19937& random, size_t count, bool wraps) {
    std::uniform_real_distribution<double> angle(-4 * kPi, 4 * kPi);
    std::uniform_int_distribution<int> kind(0, 19);
    std::vector<double> values;
    for (size_t i = 0; i < count; ++i) {
        switch (kind(random)) {
            case 0:
                values.push_back(0.0);
                break;
            case 1:
                values.push_back(-0.0);
                break;
            case 2:
                values.push_back(kNaN);
                break;
            case 3:
                values.push_back(wraps ? kInf : -kInf);  // minus infinity cannot be lifted
                break;
            case 4:
            case 5:
                values.push_back(values.empty() ? 1.0 : values[random() % values.size()]);
                break;
            default:
                values.push_back(angle(random));
        }
    }
    return values;
}

TEST(SortBreaks, SmallArraysInEveryOrder) {
    // Every order of up to 8 values, with a duplicate and infinity, plain and across 0: small
    // arrays without zeros take another way through the sort than longer ones.
    const std::vector<double> values = {3.5, -7.0, 0.25, 6.0, 3.5, kInf, -2.0, 5.5};
    for (size_t count = 1; count <= values.size(); ++count) {
        std::vector<double> order(values.begin(), values.begin() + count);
        std::sort(order.begin(), order.end());
        do {
            for (const bool wraps : {false, true}) {
                const double start = wraps ? 5.0 : 0.0;
                const double end = wraps ? 1.0 : 6.0;
                SCOPED_TRACE(::testing::Message() << count << " values, wraps " << wraps);
                expectSameBits(sorted(order, start, end), passSorted(order, start, end));
                if (HasFailure()) {
                    return;
                }
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// count values of one kind: angles over the arc (no zero, no not-a-number: the network and
// merge path), a few values repeated, values that differ in the last bits or by less than the
// tolerance, or every special value (the other paths).
enum class Kind { kAngles, kRepeated, kWithinTolerance, kSpecial };
std::vector<double> valuesOfKind(std::mt19937& random, Kind kind, size_t count, bool wraps) {
    std::uniform_real_distribution<double> angle(-4 * kPi, 4 * kPi);
    std::vector<double> values;
    for (size_t i = 0; i < count; ++i) {
        switch (kind) {
            case Kind::kAngles:
                values.push_back(angle(random));
                break;
            case Kind::kRepeated:
                values.push_back(std::vector<double>{1.5, -2.25, 4.0}[random() % 3]);
                break;
            case Kind::kWithinTolerance: {
                const double base = 2.0 + static_cast<double>(random() % 3);
                const double near[] = {base, std::nextafter(base, 0.0), std::nextafter(base, 9.0),
                                       base + kTol / 4, base - kTol / 4};
                values.push_back(near[random() % 5]);
                break;
            }
            case Kind::kSpecial:
                return randomBreaks(random, count, wraps);
        }
    }
    return values;
}

TEST(SortBreaks, EverySizeUpTo130OfEveryKindAsThePassSort) {
    std::mt19937 random(4321);
    for (size_t count = 0; count <= 130; ++count) {
        for (const Kind kind :
             {Kind::kAngles, Kind::kRepeated, Kind::kWithinTolerance, Kind::kSpecial}) {
            for (const bool wraps : {false, true}) {
                const double start = wraps ? 5.0 : -13.0;
                const double end = wraps ? 1.0 : 13.0;
                const std::vector<double> values = valuesOfKind(random, kind, count, wraps);
                SCOPED_TRACE(::testing::Message() << count << " values of kind "
                                                  << static_cast<int>(kind) << ", wraps " << wraps);
                expectSameBits(sorted(values, start, end), passSorted(values, start, end));
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

TEST(SortBreaks, SameAsThePassSortOnRandomArrays) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> arcAngle(-kPi, 3 * kPi);
    const size_t largeSizes[] = {17, 100, 1000, 3000};
    for (int round = 0; round < 2000; ++round) {
        const size_t count = round < 1996 ? round % 41 : largeSizes[round - 1996];
        const double a = arcAngle(random);
        const double b = arcAngle(random);
        const bool wraps = round % 2 == 0;
        const double start = wraps ? std::max(a, b) : std::min(a, b);
        const double end = wraps ? std::min(a, b) : std::max(a, b);
        const std::vector<double> values = randomBreaks(random, count, start > end);
        SCOPED_TRACE(::testing::Message() << "round " << round << ", " << count << " values");
        expectSameBits(sorted(values, start, end), passSorted(values, start, end));
        if (HasFailure()) {
            return;
        }
    }
}

TEST(SortBreaks, LiftsUpTo1024TurnsLikeThePassSort) {
    // Adding the turns one by one rounds at every step; a value lifted by all its turns at
    // once differs in the last bits from about 11 turns on.
    for (double start : {2.0, 5.5}) {
        for (double turns = 0.3; turns <= 1024; turns += 0.25) {
            const std::vector<double> value = {start - turns * kTwoPi};
            SCOPED_TRACE(::testing::Message() << "start " << start << ", " << turns << " turns");
            expectSameBits(sorted(value, start, 1.0), passSorted(value, start, 1.0));
            if (HasFailure()) {
                return;
            }
        }
    }
}

TEST(SortBreaks, StartEqualToEndSortsTheValuesAsTheyAre) {
    // Such an arc does not pass through 0: nothing is lifted and nothing normalised.
    expectSameBits(sorted({7.5, -1.0, 2.0, -20.0, 2.0 + kTwoPi}, 3.0, 3.0),
                   {-20.0, -1.0, 2.0, 7.5, 2.0 + kTwoPi});
}

TEST(SortBreaks, LiftsFarValuesByWholeTurnsAtOnce) {
    // -7000, about 1115 turns below the start, is 5.7516… in normal form: above the start,
    // so it comes first. A lift a turn too far or too short would move it behind 0.5 or
    // before the start.
    expectNear(sorted({0.5, 6.0, -7000.0}, 5.0, 1.0), {normalOfNegative(-7000.0), 6.0, 0.5}, 1e-11);
    expectNear(sorted({-1e9, 0.5}, 0.0, -1.0), {0.5, normalOfNegative(-1e9)}, 1e-6);
    // 4.13… in normal form, below the start: it goes round once more, behind 2.0.
    // At 1e15 a double holds an angle to 1/8 only.
    expectNear(sorted({-1e15, 2.0}, 5.0, 1.0), {2.0, normalOfNegative(-1e15)}, 0.125);
}

TEST(SortBreaks, NormalisesValuesOfManyTurnsAsThePassSort) {
    // Across 0, values above the start are not lifted; normalising one of 2^31 turns or more
    // takes other steps than one of fewer. Each prefix puts the large values at other places
    // among the pairs and the last odd value.
    const double manyTurns = 0x1p31 * kTwoPi;
    const std::vector<double> values = {6.0,
                                        std::nextafter(manyTurns, 0.0),
                                        0.5,
                                        manyTurns,
                                        1e12,
                                        5.5,
                                        std::nextafter(manyTurns, kInf),
                                        2.5e9,
                                        1e300,
                                        0.25,
                                        -3.0,
                                        5.75};
    for (size_t count = 1; count <= values.size(); ++count) {
        const std::vector<double> prefix(values.begin(), values.begin() + count);
        SCOPED_TRACE(::testing::Message() << count << " values");
        expectSameBits(sorted(prefix, 5.0, 1.0), passSorted(prefix, 5.0, 1.0));
    }
}

TEST(SortBreaks, LeavesWhatCannotBeLiftedAndEnds) {
    // Minus infinity and not-a-number are left, sorted as they compare, and normalised to 0.
    const double lifted = Velto::fixAngle(0.5 + kTwoPi);
    expectSameBits(sorted({0.5, -kInf}, 5.0, 1.0), {0.0, lifted});
    const std::vector<double> withNaN = sorted({kNaN, 0.5, 5.5}, 5.0, 1.0);
    EXPECT_TRUE(sameBits(withNaN[0], 0.0));
    EXPECT_NEAR(withNaN[1], 5.5, kTol);
    EXPECT_TRUE(sameBits(withNaN[2], lifted));
    // So far below that adding a turn changes nothing.
    expectSameBits(sorted({0.5, -1e300}, 5.0, 1.0), {0.0, lifted});
    // No value can be lifted to an infinite start: they are sorted and normalised.
    expectNear(sorted({3.0, 1.0, 2.0}, kInf, 0.0), {1.0, 2.0, 3.0});
    // A huge start: the turns cannot be counted exactly, but it ends in normal form.
    for (double v : sorted({1.0, 2.0}, 1e300, 0.0)) {
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, kTwoPi);
    }
    // Not-a-number ends never make the arc wrap.
    expectSameBits(sorted({3.0, 1.0}, kNaN, 0.0), {1.0, 3.0});
}

}  // namespace
