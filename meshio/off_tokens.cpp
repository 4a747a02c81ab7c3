#include "meshio/off_tokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// Compares as unsigned, so that one test also turns away every byte below '0'
// and every byte with the high bit set.
bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

const char* SkipDigits(const char* p, const char* end) {
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

// Why an integer token that is not all digits was turned away. Only the rare
// bad token comes here, so the happy path stays one loop.
TokenResult MisreadInt(const char* p, const char* end) {
  const char* last = TokenEnd(p, end);
  if (last == p) return TokenResult::kMissing;
  if (*p == '-' && last - p > 1 && SkipDigits(p + 1, last) == last) return TokenResult::kNegative;
  return TokenResult::kMalformed;
}

// Whether a well-formed decimal number whose double would be out of range is
// too small rather than too large. from_chars reports both alike; atof gives a
// zero for the first, so only the second refuses the token. The two ranges lie
// more than 600 decades apart, so the decade of the leading non-zero digit
// tells them apart. `digits` is the token after its sign.
bool IsTiny(const char* digits, const char* end) {
  std::int64_t integerDigits = 0;
  std::int64_t position = 0;  // counts mantissa digits, the point left out
  std::int64_t leading = -1;  // position of the first non-zero digit
  bool afterPoint = false;
  const char* q = digits;
  for (; q != end && *q != 'e' && *q != 'E'; ++q) {
    if (*q == '.') {
      afterPoint = true;
      continue;
    }
    if (leading < 0 && *q != '0') leading = position;
    ++position;
    if (!afterPoint) ++integerDigits;
  }
  if (leading < 0) return true;  // all zeros: no number is smaller
  std::int64_t exponent = 0;
  if (q != end) {
    ++q;  // the syntax check saw a digit after the 'e' and its sign
    const bool negative = q != end && *q == '-';
    if (q != end && (*q == '+' || *q == '-')) ++q;
    // Capped: past a few thousand decades the answer cannot change, and the
    // cap keeps the sum below from overflowing.
    constexpr std::int64_t kCap = std::int64_t{1} << 40;
    for (; q != end; ++q) exponent = std::min(kCap, exponent * 10 + (*q - '0'));
    if (negative) exponent = -exponent;
  }
  return integerDigits - 1 - leading + exponent < 0;
}

}  // namespace

const char* TokenEnd(const char* p, const char* end) {
  while (p != end && !EndsToken(*p)) ++p;
  return p;
}

TokenResult ScanIntToken(const char*& p, const char* end, std::int32_t& value) {
  constexpr std::uint32_t kMax = std::numeric_limits<std::int32_t>::max();
  std::uint32_t v = 0;
  bool tooLarge = false;
  const char* q = p;
  for (; q != end; ++q) {
    const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(*q - '0'));
    if (digit > 9) break;
    // Keep scanning after the value overflows: the whole token must still be
    // digits before "too large" is the right complaint.
    if (v > (kMax - digit) / 10) {
      tooLarge = true;
    } else {
      v = v * 10 + digit;
    }
  }
  if (q == p || (q != end && !EndsToken(*q))) return MisreadInt(p, end);
  if (tooLarge) return TokenResult::kTooLarge;
  value = static_cast<std::int32_t>(v);
  p = q;
  return TokenResult::kOk;
}

TokenResult ScanFloatToken(const char*& p, const char* end, float& value) {
  // The syntax is checked here rather than left to from_chars, which would
  // also take "inf", "nan" and, given the chance, a prefix of a longer token.
  const char* q = p;
  bool negative = false;
  if (q != end && (*q == '+' || *q == '-')) {
    negative = *q == '-';
    ++q;
  }
  const char* digits = q;
  q = SkipDigits(q, end);
  std::ptrdiff_t mantissaDigits = q - digits;
  if (q != end && *q == '.') {
    const char* fraction = ++q;
    q = SkipDigits(q, end);
    mantissaDigits += q - fraction;
  }
  bool wellFormed = mantissaDigits > 0;
  if (wellFormed && q != end && (*q == 'e' || *q == 'E')) {
    ++q;
    if (q != end && (*q == '+' || *q == '-')) ++q;
    const char* exponent = q;
    q = SkipDigits(q, end);
    wellFormed = q != exponent;
  }
  if (!wellFormed || (q != end && !EndsToken(*q))) {
    return TokenEnd(p, end) == p ? TokenResult::kMissing : TokenResult::kMalformed;
  }

  // from_chars gives the correctly rounded double whatever the locale; it
  // takes a '-' but not a '+', so the number starts at `digits` unless negative.
  double d = 0.0;
  const auto [stop, ec] = std::from_chars(negative ? p : digits, q, d);
  if (ec == std::errc::result_out_of_range) {
    if (!IsTiny(digits, q)) return TokenResult::kTooLarge;
    d = negative ? -0.0 : 0.0;
  } else if (ec != std::errc() || stop != q) {
    return TokenResult::kMalformed;
  }
  // The cast rounds to nearest; a finite double that becomes infinite lies
  // beyond float's range, where atof-and-cast would have stored an infinity.
  const auto f = static_cast<float>(d);
  if (std::isinf(f)) return TokenResult::kTooLarge;
  value = f;
  p = q;
  return TokenResult::kOk;
}
