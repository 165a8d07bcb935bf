// Reading numbers from velto-host's arguments: the doubles that std::from_chars reads, with
// the same values, on every standard library and in every locale.
#include <arguments.h>

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using velto_host::ParsedNumber;
using velto_host::parseDouble;

struct DoubleCase {
    const char* text;
    double value;
};

TEST(ParseDouble, ReadsDecimalAndScientificNotation) {
    // Values are compared exactly, so a result one bit off fails. The edges of the range are
    // included: the largest double, the smallest normal and the smallest subnormal one. "0e-999"
    // is plain zero, in range whatever its exponent.
    const DoubleCase cases[] = {
        {"1.5", 1.5},
        {"-1.5", -1.5},
        {"0.1", 0.1},
        {"1e3", 1000.0},
        {"1E-3", 0.001},
        {"2.5e+2", 250.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"007", 7.0},
        {"0e-999", 0.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const DoubleCase& c : cases) {
        const ParsedNumber<double> parsed = parseDouble(c.text);
        // An assertion rather than an expectation, because the next line dereferences the
        // optional.
        ASSERT_TRUE(parsed.value.has_value()) << c.text;
        EXPECT_EQ(*parsed.value, c.value) << c.text;
        EXPECT_FALSE(parsed.outOfRange) << c.text;
    }
    // Kept out of the table because -0.0 == 0.0 holds: an equality check would not notice a lost
    // sign.
    const ParsedNumber<double> negativeZero = parseDouble("-0");
    ASSERT_TRUE(negativeZero.value.has_value());
    EXPECT_TRUE(*negativeZero.value == 0.0 && std::signbit(*negativeZero.value));
}

TEST(ParseDouble, ReadsInfinityAndNotANumberInAnyCase) {
    const char* const infinities[] = {"inf", "INF", "Infinity", "-inf", "-iNfInItY"};
    for (const char* text : infinities) {
        const ParsedNumber<double> parsed = parseDouble(text);
        ASSERT_TRUE(parsed.value.has_value()) << text;
        EXPECT_TRUE(std::isinf(*parsed.value)) << text;
        EXPECT_EQ(std::signbit(*parsed.value), text[0] == '-') << text;
    }
    const char* const notNumbers[] = {"nan", "NaN", "-nan", "nan()", "nan(0x7_ff)"};
    for (const char* text : notNumbers) {
        const ParsedNumber<double> parsed = parseDouble(text);
        ASSERT_TRUE(parsed.value.has_value()) << text;
        // A NaN is unequal even to itself, so it can only be classified, not compared. Its sign
        // and payload are left unchecked.
        EXPECT_TRUE(std::isnan(*parsed.value)) << text;
    }
}

TEST(ParseDouble, RejectsWhatIsNotWhollyANumber) {
    // Several of these begin with a readable number, such as "1e+", "1..2" and "infi", so stopping
    // at the first bad character is not enough. Others, such as "+1", " 1" and "0x10", are forms
    // that strtod would take.
    const char* const texts[] = {"",     "-",    "+1",   " 1",     "1 ",  "1e",    "1e+",
                                 ".",    "-.",   "e5",   "0x10",   "1,5", "1..2",  "1.2.3",
                                 "infi", "nan(", "nan)", "nan(-)", "--1", "1e5.0", "in"};
    for (const char* text : texts) {
        const ParsedNumber<double> parsed = parseDouble(text);
        EXPECT_FALSE(parsed.value.has_value()) << text;
        EXPECT_FALSE(parsed.outOfRange) << text;
    }
}

TEST(ParseDouble, TellsOutOfRangeFromMalformed) {
    // The last text is 1e-324 in all, less than half the smallest subnormal of about 4.9e-324, so
    // it would round to zero. Its exponent of -320 alone would still be representable.
    const char* const texts[] = {"1e309", "-1e309", "1e-400", "-2e-999", "0.0001e-320"};
    for (const char* text : texts) {
        const ParsedNumber<double> parsed = parseDouble(text);
        // No value is given here either, as for malformed text; only the flag tells the two apart.
        EXPECT_FALSE(parsed.value.has_value()) << text;
        EXPECT_TRUE(parsed.outOfRange) << text;
    }
}

// The C library's locale decides strtod's decimal point; the arguments are read alike in all.
TEST(ParseDouble, ReadsThePointInALocaleWithADecimalComma) {
    // Copied into a string because later setlocale calls may overwrite the storage behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252",
                                        "de-DE"};
    const char* chosen = nullptr;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    // The decimal point is checked too, since a locale can be accepted by name and still not use a
    // comma. The old locale is restored first because GTEST_SKIP leaves the function.
    if (chosen == nullptr || std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
        std::setlocale(LC_NUMERIC, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma on this system";
    }
    const ParsedNumber<double> point = parseDouble("1.25");
    const ParsedNumber<double> comma = parseDouble("1,25");
    // Both texts are parsed by now. Restoring the locale before the assertions keeps a failed one
    // from returning early with the comma locale still set for later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(point.value.has_value()) << chosen;
    EXPECT_EQ(*point.value, 1.25) << chosen;
    EXPECT_FALSE(comma.value.has_value()) << chosen;
}

#if defined(__cpp_lib_to_chars)
// Where the standard library reads doubles with from_chars, both agree to the bit: on the
// shortest and the longest text of random doubles, and on short random decimals.
TEST(ParseDouble, AgreesWithFromChars) {
    // The fixed seed yields the same bit patterns in each run, so a failure can be repeated.
    std::mt19937_64 random(20240917);
    auto expectSame = [](const std::string& text) {
        double expected = 0.0;
        const std::from_chars_result result =
            std::from_chars(text.data(), text.data() + text.size(), expected);
        const ParsedNumber<double> parsed = parseDouble(text);
        // Covers texts beyond the range, such as "7.5e310". Only the missing value is compared,
        // not the outOfRange flag.
        if (result.ec != std::errc()) {
            EXPECT_FALSE(parsed.value.has_value()) << text;
            return;
        }
        ASSERT_TRUE(parsed.value.has_value()) << text;
        // Comparing bytes also tells 0.0 from -0.0.
        EXPECT_EQ(std::memcmp(&expected, &*parsed.value, sizeof expected), 0) << text;
    };
    char buffer[64];
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread the values over all exponents, tiny and huge alike. Patterns that
        // form an infinity or a NaN are skipped below.
        const std::uint64_t bits = random();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        const std::to_chars_result shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
        // to_chars writes no terminator, so the text ends at the returned pointer.
        expectSame(std::string(buffer, shortest.ptr));
        // This gives 26 significant digits, more than the 17 that suffice to identify a double, so
        // the reader must round long input correctly.
        std::snprintf(buffer, sizeof buffer, "%.25e", value);
        expectSame(buffer);
    }
    std::uniform_int_distribution<int> digits(0, 99999);
    // The bounds pass both ends of the range: "12.5e-330" is too small and "99999.5e305" too
    // large, while "0.0e310" is still zero.
    std::uniform_int_distribution<int> exponents(-330, 310);
    for (int i = 0; i < 20000; ++i) {
        std::snprintf(buffer, sizeof buffer, "%d.%de%d", digits(random), digits(random),
                      exponents(random));
        expectSame(buffer);
    }
}
#endif

}  // namespace
