// fixAngle, inAngRange, angleTo and fuzzySignEq on random inputs against the same steps
// written without branches and against normalisations by std::fmod and std::remainder.
#include <benchmark/benchmark.h>

#include <kyhost/geometry.h>
#include <velto15/geometry.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "allocation_counter.h"
#include "inputs.h"

using velto_bench::AllocationCounter;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kTurnsPerRadian = 0.15915494309189535;
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;

// Angles of a few turns either way, so that both signs and both corrections occur at random.
const std::vector<double>& angles() {
    static const std::vector<double> a =
        velto_bench::uniformValues(velto_bench::kInputCount, -40.0, 40.0);
    return a;
}

// value when keep holds, +0.0 otherwise, by a mask on the bits: no branch, and a value that
// is not a number is masked away too.
double keepIf(bool keep, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits &= std::uint64_t{0} - static_cast<std::uint64_t>(keep);
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}

// The steps of fixAngle with every test turned into arithmetic: a mask for the unusable
// angles, a whole turn times 0 or 1 for the corrections.
double branchFreeFixAngle(double angle) {
    angle = keepIf((angle == angle) & (angle - 1.0 != angle), angle);
    const double turns = angle * kTurnsPerRadian;
    const double whole = std::copysign(static_cast<double>(static_cast<long long>(turns)), turns);
    double r = (turns - whole) * kTwoPi;
    r += kTwoPi * static_cast<double>(r < 0.0);
    r -= kTwoPi * static_cast<double>(r >= kTwoPi);
    return r;
}

double fmodFixAngle(double angle) {
    const double r = std::fmod(angle, kTwoPi);
    return r < 0.0 ? r + kTwoPi : r;
}

double remainderFixAngle(double angle) {
    const double r = std::remainder(angle, kTwoPi);
    return r < 0.0 ? r + kTwoPi : r;
}

// The steps of fuzzySignEq with every test turned into a selection; the tests of the value
// classes are comparisons, so that they combine without branches.
int branchFreeFuzzySignEq(double a, double b) {
    const double sum = a + b;
    const double difference = a - b;
    const bool overflowed =
        (std::fabs(sum) == HUGE_VAL) & (std::fabs(a) < HUGE_VAL) & (std::fabs(b) < HUGE_VAL);
    const double s = overflowed ? a * 0.5 + b * 0.5 : sum;
    const double d = overflowed ? a * 0.5 - b * 0.5 : difference;
    const bool equal =
        (a == b) | (a != a) | (b != b) | (std::fabs(s / d) > 2.0 / KyGeContext::gTol.equalityTol);
    const int sign = (a > b) - (a < b);
    return equal ? 0 : sign;
}

template <double (*Fix)(double)>
int inAngRangeBy(double angle, double start, double end) {
    double a = Fix(angle);
    const double s = Fix(start);
    double e = Fix(end);
    e += s > e ? kTwoPi : 0.0;
    a += s > a ? kTwoPi : 0.0;
    return branchFreeFuzzySignEq(a, s) == branchFreeFuzzySignEq(e, a);
}

// The direction of (dx, dy) as polarAngle takes it, its quadrant chosen by selections.
double branchFreePolarAngle(double dy, double dx) {
    const double onAxis = dy == 0.0 ? 0.0 : (dy > 0.0 ? kHalfPi : -kHalfPi);
    const double r = std::atan(dy / dx);
    const double turned = dx > 0.0 ? r : (dy < 0.0 ? r - kPi : r + kPi);
    return dx == 0.0 ? onAxis : turned;
}

template <double (*Fix)(double)>
double angleToBy(const KyGePoint3d& from, const KyGePoint3d& to) {
    return Fix(branchFreePolarAngle(to.y - from.y, to.x - from.x));
}

double atan2AngleTo(const KyGePoint3d& from, const KyGePoint3d& to) {
    return fmodFixAngle(std::atan2(to.y - from.y, to.x - from.x));
}

// Points of the plane for angleTo, pairs of values for fuzzySignEq: half of the pairs equal
// within the tolerance, half not.
struct Pair {
    double a;
    double b;
};

const std::vector<KyGePoint3d>& points() {
    static const std::vector<KyGePoint3d> p = [] {
        const std::vector<double> c =
            velto_bench::uniformValues(2 * velto_bench::kInputCount, -100.0, 100.0);
        std::vector<KyGePoint3d> result;
        for (std::size_t i = 0; i < velto_bench::kInputCount; ++i) {
            result.emplace_back(c[2 * i], c[2 * i + 1], 0.0);
        }
        return result;
    }();
    return p;
}

const std::vector<Pair>& pairs() {
    static const std::vector<Pair> p = [] {
        const std::vector<double> a =
            velto_bench::uniformValues(velto_bench::kInputCount, -100.0, 100.0);
        const std::vector<double> pick =
            velto_bench::uniformValues(velto_bench::kInputCount, 0.0, 1.0);
        std::vector<Pair> result;
        for (std::size_t i = 0; i < velto_bench::kInputCount; ++i) {
            const double relative = pick[i] < 0.5 ? 1e-12 : 1e-6;
            result.push_back(
                {a[i], a[i] * (1.0 + (pick[i] < 0.25 || pick[i] > 0.75 ? relative : -relative))});
        }
        return result;
    }();
    return p;
}

bool sameBits(double x, double y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// True when the branch-free steps give fixAngle's bits on the inputs and the special values.
bool branchFreeMatchesFixAngle() {
    std::vector<double> values = angles();
    const double special[] = {
        0.0,          -0.0,     kTwoPi,    -kTwoPi, 7.0, -kHalfPi, std::ldexp(1.0, 60),
        std::nan(""), INFINITY, -INFINITY, -1e-300};
    values.insert(values.end(), std::begin(special), std::end(special));
    for (double v : values) {
        if (!sameBits(branchFreeFixAngle(v), Velto::fixAngle(v))) {
            return false;
        }
    }
    return true;
}

// True when the branch-free inAngRange, angleTo and fuzzySignEq answer as the library's.
bool branchFreeMatchesLibrary() {
    const std::vector<double>& a = angles();
    const std::vector<KyGePoint3d>& p = points();
    constexpr std::size_t mask = velto_bench::kInputCount - 1;
    for (std::size_t i = 0; i < velto_bench::kInputCount; ++i) {
        const std::size_t j = (i + 1) & mask;
        const std::size_t k = (i + 2) & mask;
        if (inAngRangeBy<branchFreeFixAngle>(a[i], a[j], a[k]) !=
                Velto::inAngRange(a[i], a[j], a[k]) ||
            !sameBits(angleToBy<branchFreeFixAngle>(p[i], p[j]), Velto::angleTo(p[i], p[j])) ||
            branchFreeFuzzySignEq(pairs()[i].a, pairs()[i].b) !=
                Velto::fuzzySignEq(pairs()[i].a, pairs()[i].b)) {
            return false;
        }
    }
    return true;
}

// Runs one call per iteration on the inputs in turn.
template <class Call>
void runOverInputs(benchmark::State& state, Call call) {
    if (!branchFreeMatchesFixAngle() || !branchFreeMatchesLibrary()) {
        state.SkipWithError("the branch-free steps answer otherwise than the library");
        return;
    }
    std::size_t i = 0;
    AllocationCounter allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(velto_bench::nextInput(i)));
    }
    allocations.report(state);
}

template <double (*Fix)(double)>
void FixAngle(benchmark::State& state) {
    const std::vector<double>& in = angles();
    runOverInputs(state, [&](std::size_t i) { return Fix(in[i]); });
}
BENCHMARK_TEMPLATE(FixAngle, Velto::fixAngle)->Name("fixAngle/velto");
BENCHMARK_TEMPLATE(FixAngle, branchFreeFixAngle)->Name("fixAngle/branch_free");
BENCHMARK_TEMPLATE(FixAngle, fmodFixAngle)->Name("fixAngle/std_fmod");
BENCHMARK_TEMPLATE(FixAngle, remainderFixAngle)->Name("fixAngle/std_remainder");

template <int (*InRange)(double, double, double)>
void InAngRange(benchmark::State& state) {
    const std::vector<double>& in = angles();
    constexpr std::size_t mask = velto_bench::kInputCount - 1;
    runOverInputs(state, [&](std::size_t i) {
        return InRange(in[i], in[(i + 1) & mask], in[(i + 2) & mask]);
    });
}
BENCHMARK_TEMPLATE(InAngRange, Velto::inAngRange)->Name("inAngRange/velto");
BENCHMARK_TEMPLATE(InAngRange, inAngRangeBy<branchFreeFixAngle>)->Name("inAngRange/branch_free");
BENCHMARK_TEMPLATE(InAngRange, inAngRangeBy<fmodFixAngle>)->Name("inAngRange/std_fmod");
BENCHMARK_TEMPLATE(InAngRange, inAngRangeBy<remainderFixAngle>)->Name("inAngRange/std_remainder");

template <double (*Direction)(const KyGePoint3d&, const KyGePoint3d&)>
void AngleTo(benchmark::State& state) {
    const std::vector<KyGePoint3d>& in = points();
    constexpr std::size_t mask = velto_bench::kInputCount - 1;
    runOverInputs(state, [&](std::size_t i) { return Direction(in[i], in[(i + 1) & mask]); });
}
BENCHMARK_TEMPLATE(AngleTo, Velto::angleTo)->Name("angleTo/velto");
BENCHMARK_TEMPLATE(AngleTo, angleToBy<branchFreeFixAngle>)->Name("angleTo/branch_free");
BENCHMARK_TEMPLATE(AngleTo, atan2AngleTo)->Name("angleTo/std_atan2_fmod");

template <int (*Sign)(double, double)>
void FuzzySignEq(benchmark::State& state) {
    const std::vector<Pair>& in = pairs();
    runOverInputs(state, [&](std::size_t i) { return Sign(in[i].a, in[i].b); });
}
BENCHMARK_TEMPLATE(FuzzySignEq, Velto::fuzzySignEq)->Name("fuzzySignEq/velto");
BENCHMARK_TEMPLATE(FuzzySignEq, branchFreeFuzzySignEq)->Name("fuzzySignEq/branch_free");

}  // namespace
