// The sort of numbers without zeros and not-a-number values behind sortBreaks, on the
// inputs that bring a quicksort down (equal values, runs already in order, few distinct
// values) and on infinities, which meet the padding of the networks. Without zeros or
// not-a-number, std::sort gives the one right result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/network_sort.h"

namespace {

// The order here is free, but a new pattern needs a case in patterned and an entry in kPatterns,
// or the tests will not run it.
enum class Pattern {
    kRandom,
    kEqual,
    kAscending,
    kDescending,
    kFewDistinct,
    kOrganPipe,
    kInfinities
};
constexpr Pattern kPatterns[] = {Pattern::kRandom,     Pattern::kEqual,       Pattern::kAscending,
                                 Pattern::kDescending, Pattern::kFewDistinct, Pattern::kOrganPipe,
                                 Pattern::kInfinities};

// The fixed patterns hold no zero, which the sorts under test do not take. Only kRandom,
// kFewDistinct and kInfinities draw from random, so the values of a later call depend on the calls
// before it with the same engine.
std::vector<double> patterned(Pattern pattern, size_t count, std::mt19937& random) {
    std::uniform_real_distribution<double> value(-100.0, 100.0);
    std::vector<double> values(count);
    for (size_t i = 0; i < count; ++i) {
        // Counting starts at 1 so that neither the ascending values nor their negatives contain a
        // zero.
        const double rising = 1.0 + static_cast<double>(i);
        switch (pattern) {
            case Pattern::kRandom:
                values[i] = value(random);
                break;
            case Pattern::kEqual:
                values[i] = 2.5;
                break;
            case Pattern::kAscending:
                values[i] = rising;
                break;
            case Pattern::kDescending:
                values[i] = -rising;
                break;
            case Pattern::kFewDistinct:
                values[i] = static_cast<double>(1 + random() % 4);
                break;
            case Pattern::kOrganPipe:
                values[i] = static_cast<double>(1 + std::min(i, count - i));
                // Rises to the middle and falls again: five values become 1, 2, 3, 3, 2. Adding 1
                // keeps the first value from being zero.
                break;
            case Pattern::kInfinities:
                values[i] = std::vector<double>{HUGE_VAL, -HUGE_VAL, 3.0, -0.5}[random() % 4];
                break;
        }
    }
    // The sizes include 0, and back() on an empty vector is undefined.
    if (pattern == Pattern::kRandom && count > 0) {
        values.back() = -values.back();  // negative and positive values alike
    }
    return values;
}

// The seed is fixed, so the draws repeat from run to run; adding a size or pattern shifts the
// random values of the combinations after it.
TEST(SortNonZeroNumbers, EveryPatternAndSizeAsStdSort) {
    std::mt19937 random(99);
    const size_t sizes[] = {0, 1, 2, 3, 127, 128, 129, 130, 300, 4097, 65536};
    for (const Pattern pattern : kPatterns) {
        for (size_t count : sizes) {
            SCOPED_TRACE(::testing::Message()
                         << "pattern " << static_cast<int>(pattern) << ", " << count << " values");
            std::vector<double> values = patterned(pattern, count, random);
            // The copy is taken before the sort, which works in place, so both sides start from
            // the same values.
            std::vector<double> expected = values;
            std::sort(expected.begin(), expected.end());
            velto_detail::sortNonZeroNumbers(values.data(), values.data() + values.size());
            EXPECT_EQ(values, expected);
        }
    }
}

// Counts start at 3, since shorter arrays are refused. Where the limit is 0 the loop body does not
// run and the test passes without a check.
TEST(SortedByNetwork, EveryPatternAndSizeAsStdSort) {
    // Every size takes its own mix of networks, padding, merges and runs copied alone.
    std::mt19937 random(7);
    for (const Pattern pattern : kPatterns) {
        for (long count = 3; count <= velto_detail::kNetworkSortLimit; ++count) {
            SCOPED_TRACE(::testing::Message()
                         << "pattern " << static_cast<int>(pattern) << ", " << count << " values");
            std::vector<double> values = patterned(pattern, static_cast<size_t>(count), random);
            std::vector<double> expected = values;
            std::sort(expected.begin(), expected.end());
            // ASSERT ends the whole test at the first wrong size, which keeps one broken network
            // from reporting a failure for each size and pattern.
            ASSERT_TRUE(velto_detail::sortedByNetwork(values.data(), values.data() + count));
            ASSERT_EQ(values, expected);
        }
    }
}

TEST(SortedByNetwork, SortsEveryArrayOfTwoValuesUpTo16) {
    // A network that sorts every array of two distinct values sorts every array.
    for (long count = 3; count <= std::min(16L, velto_detail::kNetworkSortLimit); ++count) {
        for (unsigned bits = 0; bits < (1u << count); ++bits) {
            std::vector<double> values;
            for (long i = 0; i < count; ++i) {
                // Bit i of the pattern chooses value i: with three values, bits = 5 gives 2, 1, 2.
                // The two values are 1 and 2, not 0 and 1, because an array with a zero is
                // refused.
                values.push_back((bits >> i) & 1 ? 2.0 : 1.0);
            }
            ASSERT_TRUE(velto_detail::sortedByNetwork(values.data(), values.data() + count));
            // This looks at the order alone; that the values themselves survive is shown by the
            // comparison with std::sort in the test above.
            ASSERT_TRUE(std::is_sorted(values.begin(), values.end()))
                << count << " values, pattern " << bits;
        }
    }
}

// A refusal is a false return. For the array with a zero the test also checks that its values are
// untouched, so a caller can still hand it to another sort.
TEST(SortedByNetwork, TakesOnlyNumbersWithoutZerosWithinItsLimit) {
    std::vector<double> withZero = {3.0, 0.0, -1.0};
    EXPECT_FALSE(velto_detail::sortedByNetwork(withZero.data(), withZero.data() + 3));
    EXPECT_EQ(withZero, (std::vector<double>{3.0, 0.0, -1.0}));
    std::vector<double> two = {2.0, 1.0};
    EXPECT_FALSE(velto_detail::sortedByNetwork(two.data(), two.data() + 2));
    // One value beyond the limit. With a limit of 0 this is a single value, which must be refused
    // as well.
    std::vector<double> many(velto_detail::kNetworkSortLimit + 1, 1.0);
    EXPECT_FALSE(velto_detail::sortedByNetwork(many.data(), many.data() + many.size()));
    // Within the limit the values come out sorted; without SSE2 (a limit of 0) untouched.
    const bool network = velto_detail::kNetworkSortLimit > 0;
    std::vector<double> three = {2.0, -1.0, 1.0};
    EXPECT_EQ(velto_detail::sortedByNetwork(three.data(), three.data() + 3), network);
    const std::vector<double> sortedThree = {-1.0, 1.0, 2.0};
    const std::vector<double> givenThree = {2.0, -1.0, 1.0};
    EXPECT_EQ(three, network ? sortedThree : givenThree);
    // With a limit of 0 the array would be empty and the call would return false, so this part
    // only makes sense where networks exist.
    if (network) {
        std::vector<double> atLimit(static_cast<size_t>(velto_detail::kNetworkSortLimit));
        for (size_t i = 0; i < atLimit.size(); ++i) {
            // Runs from the limit down to 1, the full reverse of the wanted order.
            atLimit[i] = static_cast<double>(atLimit.size() - i);  // descending, no zero
        }
        EXPECT_TRUE(velto_detail::sortedByNetwork(atLimit.data(), atLimit.data() + atLimit.size()));
        EXPECT_TRUE(std::is_sorted(atLimit.begin(), atLimit.end()));
    }
}

}  // namespace
