// Every combination of the corner values of a few record fields, for the tests that sweep the
// dimension-style entries over the fields each one reads.
#ifndef VELTO_TESTS_RULES_CORNER_COMBINATIONS_H
#define VELTO_TESTS_RULES_CORNER_COMBINATIONS_H

#include <cstddef>
#include <vector>

namespace velto_test {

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
