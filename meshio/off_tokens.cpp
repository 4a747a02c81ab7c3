#include "meshio/off_tokens.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <limits>
#include <system_error>

namespace off_tokens_detail {
namespace {

bool IsDigit(char c) { return DigitOf(c) < 10; }

const char* SkipDigits(const char* p, const char* end) {
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

// Why an integer token that is not all digits was turned away.
TokenResult MisreadInt(const char* p, const char* end) {
  const char* last = TokenEnd(p, end);
  if (last == p) return TokenResult::kMissing;
  if (*p == '-' && last - p > 1 && SkipDigits(p + 1, last) == last) return TokenResult::kNegative;
  return TokenResult::kMalformed;
}

}  // namespace

TokenResult ScanIntTokenFully(const char*& p, const char* end, std::int32_t& value) {
  constexpr std::uint32_t kMax = std::numeric_limits<std::int32_t>::max();
  std::uint32_t v = 0;
  bool tooLarge = false;
  const char* q = p;
  for (; q != end; ++q) {
    const std::uint32_t digit = DigitOf(*q);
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

TokenResult ScanFloatTokenFully(const char*& p, const char* end, float& value) {
  // fast_float reads the decimal syntax alone once the sign is past and a
  // digit or '.' follows it: that rules out "inf" and "nan", which it would
  // take too. A '+' it does not take, so the number starts after it. Where
  // fast_float stops must be the token's end: "1e" or "0x1p3" stop early.
  const char* number = p;
  const char* digits = p;
  if (p != end && (*p == '+' || *p == '-')) {
    digits = p + 1;
    if (*p == '+') number = digits;
  }
  if (digits == end || (!IsDigit(*digits) && *digits != '.')) {
    return TokenEnd(p, end) == p ? TokenResult::kMissing : TokenResult::kMalformed;
  }
  double d = 0.0;
  const fast_float::from_chars_result result = fast_float::from_chars(number, end, d);
  // Out of range is an error code in some fast_float versions and not in
  // others; either way the value is the correctly signed zero or infinity.
  if ((result.ec != std::errc() && result.ec != std::errc::result_out_of_range) ||
      (result.ptr != end && !EndsToken(*result.ptr))) {
    return TokenResult::kMalformed;
  }
  // The cast rounds to nearest; a finite double that becomes infinite lies
  // beyond float's range, where atof-and-cast would have stored an infinity.
  const auto f = static_cast<float>(d);
  if (std::isinf(f)) return TokenResult::kTooLarge;
  value = f;
  p = result.ptr;
  return TokenResult::kOk;
}

}  // namespace off_tokens_detail

const char* TokenEnd(const char* p, const char* end) {
  while (p != end && !EndsToken(*p)) ++p;
  return p;
}
