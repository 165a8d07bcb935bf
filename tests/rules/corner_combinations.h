// The corner values of the record fields and families, and every combination of them, for the
// tests that ask the dimension-style entries about the fields each one reads.
#ifndef VELTO_TESTS_RULES_CORNER_COMBINATIONS_H
#define VELTO_TESTS_RULES_CORNER_COMBINATIONS_H

#include <climits>
#include <cstddef>
#include <limits>
#include <vector>

namespace velto_test {

// Families and record codes: the codes 1 to 6 that the rules single out, their neighbours
// and the ends of int.
inline constexpr int kIntCorners[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 6, 7, INT_MAX};
// Record values: where tests for zero, sign, equality and not-a-number can go wrong.
inline constexpr double kDoubleCorners[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -0.0,
    0.0,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    1.0,
    -1.0,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
};
inline constexpr std::size_t kIntCornerCount = sizeof(kIntCorners) / sizeof(kIntCorners[0]);
inline constexpr std::size_t kDoubleCornerCount =
    sizeof(kDoubleCorners) / sizeof(kDoubleCorners[0]);

// Calls visit(corner) once for every corner with 0 <= corner[i] < counts[i], the first field
// counting fastest; once with an empty corner when counts is empty. Every count is at least 1.
template <class Visit>
void forEachCorner(const std::vector<std::size_t>& counts, Visit visit) {
    std::vector<std::size_t> corner(counts.size(), 0);
    for (;;) {
        visit(corner);
        std::size_t i = 0;
        while (i < counts.size() && ++corner[i] == counts[i]) {
            corner[i++] = 0;
        }
        if (i == counts.size()) {
            return;
        }
    }
}

}  // namespace velto_test

#endif  // VELTO_TESTS_RULES_CORNER_COMBINATIONS_H
