/*
 * Checks the two scanners that turn one token of text into a number, ScanIntToken and
 * ScanFloatToken. Both take a position, an end and a value to fill; on kOk the position moves just
 * past the token and the value is set, and on any other result neither changes. Integers are
 * checked against a table. Floats are compared bit for bit with strtod followed by a cast, over
 * chosen edge cases and a large set of random decimals, each with several endings.
 */
#include "meshio/off_tokens.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The scanners must stop at the terminator, never read at `end`, and leave
// both the position and the value alone when they refuse.
TEST(OffTokens, IntegerTokens) {
  // For a refused text the length is 0, which states that the position must not move, and the
  // value field is not used.
  struct Case {
    std::string text;
    TokenResult result;
    std::int32_t value;
    std::size_t length;  // of the token, when read
  };
  // Size is judged by value and not by digits: "02147483647" has eleven digits and fits.
  // 4294967296 is 2^32 and 18446744073709551617 is 2^64 + 1, which would wrap to 0 and 1 in 32 and
  // 64 bits. A stray letter outranks size, so the long run of nines ending in x is malformed. A
  // leading blank means a missing token, as the scanner does not skip blanks.
  const std::vector<Case> cases = {
      {"0", TokenResult::kOk, 0, 1},
      {"17 4", TokenResult::kOk, 17, 2},
      {"2147483647\r\n", TokenResult::kOk, 2147483647, 10},
      {"0000000000000000000000000042\t", TokenResult::kOk, 42, 28},
      {"1234567890 1", TokenResult::kOk, 1234567890, 10},
      {"02147483647", TokenResult::kOk, 2147483647, 11},
      {"2147483648", TokenResult::kTooLarge, 0, 0},
      {"4294967296\n", TokenResult::kTooLarge, 0, 0},
      {"18446744073709551617", TokenResult::kTooLarge, 0, 0},
      {"99999999999999999999", TokenResult::kTooLarge, 0, 0},
      {"99999999999999999999x", TokenResult::kMalformed, 0, 0},
      {"-1", TokenResult::kNegative, 0, 0},
      {"-99999999999", TokenResult::kNegative, 0, 0},
      {"-", TokenResult::kMalformed, 0, 0},
      {"-x", TokenResult::kMalformed, 0, 0},
      {"+1", TokenResult::kMalformed, 0, 0},
      {"1.0", TokenResult::kMalformed, 0, 0},
      {"0x10", TokenResult::kMalformed, 0, 0},
      {"\xb9", TokenResult::kMalformed, 0, 0},
      {"", TokenResult::kMissing, 0, 0},
      {" 1", TokenResult::kMissing, 0, 0},
      {"\n", TokenResult::kMissing, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    // A copy of exactly the text's size, so that ASan sees any read past it.
    const std::vector<char> text(c.text.begin(), c.text.end());
    // For the empty text this pointer may be null and equals the end, so the scanner has to
    // compare before it reads.
    const char* begin = text.data();
    const char* p = begin;
    // No case expects -7, so finding it afterwards proves that a refusal wrote nothing.
    std::int32_t value = -7;
    EXPECT_EQ(ScanIntToken(p, begin + text.size(), value), c.result);
    EXPECT_EQ(value, c.result == TokenResult::kOk ? c.value : -7);
    EXPECT_EQ(p, begin + c.length);
  }
}

// What atof and a cast to float give in the "C" locale, which the tests run
// under: the yardstick the reader is held to.
TokenResult Reference(const std::string& text, float& value) {
  const double d = std::strtod(text.c_str(), nullptr);
  // Two limits apply: 1e309 is already infinite as a double, while 3.5e38 is an ordinary double
  // that becomes infinite only as a float. Numbers too small for a float are no error and become
  // zero or a subnormal.
  if (std::isinf(d) || std::isinf(static_cast<float>(d))) return TokenResult::kTooLarge;
  value = static_cast<float>(d);
  return TokenResult::kOk;
}

// Builds a random token that is always valid: optional sign, digits with or without a point, and
// an exponent in two of three cases.
std::string RandomDecimal(std::mt19937_64& random) {
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Gives between 0 and `most` digits, so the result may be empty. A third of the digits are
  // forced to 0, which makes runs of zeros common at either end.
  auto digits = [&](int most) {
    std::string out(static_cast<std::size_t>(pick(most + 1)), '0');
    for (char& c : out) c = static_cast<char>('0' + (pick(3) == 0 ? 0 : pick(10)));
    return out;
  };
  std::string text = std::vector<std::string>{"", "+", "-"}[static_cast<std::size_t>(pick(3))];
  const std::string whole = digits(24);
  const std::string fraction = digits(24);
  text += whole;
  // Without whole digits the point is always written, giving forms like ".25". With them, an empty
  // fraction gives "12.", which is valid too.
  if (pick(2) == 0 || whole.empty()) text += "." + fraction;
  // With neither part the text would be a bare point, which is malformed; the added 0 turns it
  // into ".0".
  if (whole.empty() && fraction.empty()) text += "0";
  if (pick(3) != 0) {
    text += pick(2) == 0 ? "e" : "E";
    text += std::vector<std::string>{"", "+", "-"}[static_cast<std::size_t>(pick(3))];
    // Mostly near float's range and double's edges, sometimes far beyond.
    const int exponent = pick(10) == 0 ? pick(100000) : pick(360);
    text += std::to_string(exponent);
  }
  return text;
}

TEST(OffTokens, FloatTokensConvertLikeAtofThenCast) {
  // Several entries sit beside a rounding limit. 3.4028235e38 still rounds to the largest float,
  // while 3.40282357e38 is just past the halfway mark and too large. 7e-46 is slightly under half
  // of the smallest float, about 1.4e-45, and becomes 0.
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "+0.0e0",
                                    "1",
                                    "-2.5",
                                    ".5",
                                    "5.",
                                    "1e-45",
                                    "7e-46",
                                    "-1e-400",
                                    "3.4028235e38",
                                    "3.40282357e38",
                                    "-3.4028236e38",
                                    "1.7976931348623157e308",
                                    "1.8e308",
                                    "2.4703282292062328e-324",
                                    "2.4703282292062327e-324",
                                    "1.0000000596046447753906251",
                                    "0.000000000000000000000001e1000",
                                    "100000000000000000000000000000000000000000000000e-340",
                                    "1e99999999999999999999",
                                    "1e-99999999999999999999",
                                    // Where the exact double path gives way
                                    // to the full conversion.
                                    "9007199254740992",
                                    "9007199254740993",
                                    "1234567890123456789",
                                    "12345678901234567890",
                                    "1e22",
                                    "1e23",
                                    "-1e-22",
                                    "1e-23",
                                    "123.456e-20",
                                    "0.12345678",
                                    "0.123456789",
                                    "0.1234567890123456789",
                                    ".00000000000000000000001"};
  // The fixed seed produces the same texts on each run, so a failure can be repeated.
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 200000; ++i) texts.push_back(RandomDecimal(random));
  for (const std::string& text : texts) {
    float expected = 0;
    // Computed from the bare text, since the endings added below must make no difference to the
    // result.
    const TokenResult reference = Reference(text, expected);
    // Alone, and followed by a terminator and more digits, which a scan that
    // reads several bytes at once must leave alone.
    for (const std::string suffix : {"", " 123456789", "\r\n0.5"}) {
      const std::string line = text + suffix;
      // A heap copy of exactly the line's size has no terminating zero, so a memory checker can
      // catch a read beyond the end.
      const std::vector<char> copy(line.begin(), line.end());
      const char* p = copy.data();
      float value = -7;
      const TokenResult result = ScanFloatToken(p, copy.data() + copy.size(), value);
      ASSERT_EQ(result, reference) << line;
      if (result == TokenResult::kOk) {
        // Compared as bits because == would accept 0 where -0 is due.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(expected))
            << line << " gave " << value << " instead of " << expected;
        // The position must stop at the length of the bare text, in front of whatever ending was
        // added.
        ASSERT_EQ(p, copy.data() + text.size()) << line;
      } else {
        ASSERT_EQ(p, copy.data()) << line;
        ASSERT_EQ(value, -7) << line;
      }
    }
  }
}

TEST(OffTokens, FloatTokenEndsAtItsTerminator) {
  for (const char* text : {"1.5 2", "1.5\t2", "1.5\r\n", "1.5\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    const char* p = text;
    float value = 0;
    EXPECT_EQ(ScanFloatToken(p, text + std::char_traits<char>::length(text), value),
              TokenResult::kOk);
    EXPECT_EQ(value, 1.5f);
    // "1.5" is three characters long, so the position must rest on the blank, tab, CR or LF itself
    // and not behind it.
    EXPECT_EQ(p, text + 3);
  }
}

}  // namespace
