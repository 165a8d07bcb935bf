// Inputs of the benchmarks: fixed-seed random values, so that every run measures the same
// data, and an index that walks them in a cycle too long for the processor to learn.
#ifndef VELTO_BENCHMARKS_INPUTS_H
#define VELTO_BENCHMARKS_INPUTS_H

#include <cstddef>
#include <random>
#include <vector>

namespace velto_bench {

// Benchmarks that take one input per iteration cycle through this many; a power of two.
// A branch predictor learns a cycle of a few thousand inputs, which would time branchy code
// on inputs it has already seen; 2^20 inputs repeat too seldom for that.
constexpr std::size_t kInputCount = std::size_t{1} << 20;

// The next index into kInputCount inputs, wrapping without a branch.
inline std::size_t nextInput(std::size_t& i) {
    return i++ & (kInputCount - 1);
}

// The generator of all inputs; the seed is fixed.
inline std::mt19937_64& generator() {
    static std::mt19937_64 engine(20240615);
    return engine;
}

// count values drawn evenly from [low, high).
inline std::vector<double> uniformValues(std::size_t count, double low, double high) {
    std::uniform_real_distribution<double> draw(low, high);
    std::vector<double> values(count);
    for (double& v : values) {
        v = draw(generator());
    }
    return values;
}

}  // namespace velto_bench

#endif  // VELTO_BENCHMARKS_INPUTS_H
