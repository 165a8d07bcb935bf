// Turning a fuzz input into typed values, and the check that ends a run on a finding.
#ifndef VELTO_FUZZ_FUZZ_INPUT_H
#define VELTO_FUZZ_FUZZ_INPUT_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

// Stops the run with a report when condition is false; libFuzzer saves the input.
#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::velto_fuzz::fail(#condition, __FILE__, __LINE__))

namespace velto_fuzz {

[[noreturn]] inline void fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::fflush(stderr);
    __builtin_trap();
}

// Reads values from the front of the input. Past its end every read gives zeros, so a short
// input is still a complete, if dull, program.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}

    bool empty() const { return left_ == 0; }

    std::uint8_t byte() {
        if (left_ == 0) {
            return 0;
        }
        --left_;
        return *data_++;
    }

    bool flag() { return (byte() & 1) != 0; }

    std::int32_t int32() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits = (bits << 8) | byte();
        }
        std::int32_t value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // A value in [0, count); count must be positive.
    unsigned below(unsigned count) { return byte() % count; }

    // Mostly a small value in [low, high], sometimes any 32-bit value, so that both the
    // common cases and the extremes are reached.
    int smallOrAny(int low, int high) {
        const std::uint8_t tag = byte();
        if (tag >= 0xF0) {
            return int32();
        }
        return low + static_cast<int>(tag % static_cast<unsigned>(high - low + 1));
    }

    // A double of any kind: the raw bits of eight bytes, a value from a table of special
    // ones, a small multiple of a quarter, or a neighbour of the previous value, so that the
    // tolerance edges are met as often as not-a-number, infinities and subnormals.
    double number() {
        double value = 0.0;
        switch (byte() % 4) {
            case 0: {
                std::uint64_t bits = 0;
                for (int i = 0; i < 8; ++i) {
                    bits = (bits << 8) | byte();
                }
                std::memcpy(&value, &bits, sizeof value);
                break;
            }
            case 1:
                value = special(byte());
                break;
            case 2:
                value = static_cast<std::int8_t>(byte()) / 4.0;
                break;
            default:
                value = neighbour(previous_, byte());
                break;
        }
        previous_ = value;
        return value;
    }

  private:
    static double special(std::uint8_t index) {
        using limits = std::numeric_limits<double>;
        const double kPi = 3.141592653589793;
        const double table[] = {
            0.0,
            -0.0,
            1.0,
            -1.0,
            kPi,
            -kPi,
            2 * kPi,
            -2 * kPi,
            kPi / 2,
            3 * kPi / 2,
            limits::quiet_NaN(),
            -limits::quiet_NaN(),
            limits::infinity(),
            -limits::infinity(),
            limits::max(),
            -limits::max(),
            limits::min(),
            -limits::min(),
            limits::denorm_min(),
            -limits::denorm_min(),
            limits::epsilon(),
            9007199254740992.0,     // 2^53: from here subtracting 1 changes nothing
            1152921504606846976.0,  // 2^60
            -1152921504606846976.0,
            1e-10,
            1e-6,
            1e300,
            -1e300,
        };
        return table[index % (sizeof table / sizeof table[0])];
    }

    // A value a few units in the last place away from value, or its negation.
    static double neighbour(double value, std::uint8_t step) {
        const double target = (step & 0x80) != 0 ? -std::numeric_limits<double>::infinity()
                                                 : std::numeric_limits<double>::infinity();
        for (int i = 0; i < (step & 0x07); ++i) {
            value = std::nextafter(value, target);
        }
        return (step & 0x40) != 0 ? -value : value;
    }

    const std::uint8_t* data_;
    std::size_t left_;
    double previous_ = 0.0;
};

}  // namespace velto_fuzz

#endif  // VELTO_FUZZ_FUZZ_INPUT_H
