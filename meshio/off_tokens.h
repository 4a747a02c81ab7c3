#pragma once
// The two kinds of number in OFF text, read in place from memory.
//
// A token runs from `p` up to the first space, tab, carriage return or line
// feed, or up to `end`. Each scanner reads the one token at `p` and never looks
// at `end` or beyond; it does not allocate, throw or consult the C locale.
// On kOk it sets `value` and moves `p` to the token's end (the terminator is
// left for the caller). On any other result `p` and `value` are unchanged.
//
// The scanners are inline because the reader calls them millions of times a
// file: the common short token is read here, and anything else (long tokens,
// large exponents, every refusal) goes to the full scan in off_tokens.cpp,
// which decides alone what is refused and why.

#include <bit>
#include <cstdint>
#include <cstring>

enum class TokenResult {
  kOk,
  kMissing,    // no token: `p` is at a terminator or at `end`
  kNegative,   // an integer written as '-' and digits
  kMalformed,  // any other text that is not a number of the kind asked for
  kTooLarge,   // an integer above 2^31 - 1, or a number beyond float's range
};

inline bool EndsToken(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One past the last character of the token that starts at p (p itself when
// there is none).
const char* TokenEnd(const char* p, const char* end);

// A count or an index: the digits 0-9 alone, as many as there are, with a
// value of at most 2^31 - 1.
inline TokenResult ScanIntToken(const char*& p, const char* end, std::int32_t& value);

// A coordinate: an optional sign ('+' or '-'), digits with at most one '.' and
// at least one digit, then optionally 'e' or 'E', an optional sign and at least
// one digit. The value is the double nearest to the decimal number, rounded
// to float: what atof and a cast give in the "C" locale. A magnitude too small
// for a double becomes a zero of the token's sign; one that would round to
// infinity is kTooLarge. "inf", "nan" and hexadecimal forms are kMalformed.
inline TokenResult ScanFloatToken(const char*& p, const char* end, float& value);

// ---------------------------------------------------------------------------
// Inline parts. Nothing below adds to the contract above.

namespace off_tokens_detail {

// The full scans: the same contract as the public scanners, for any token.
TokenResult ScanIntTokenFully(const char*& p, const char* end, std::int32_t& value);
TokenResult ScanFloatTokenFully(const char*& p, const char* end, float& value);

// Calls a full scan on copies of the caller's position and value: what never
// has its address taken can stay in a register in the caller's loops.
template <typename Value>
inline TokenResult ScanFully(TokenResult (*scan)(const char*&, const char*, Value&),
                             const char*& p, const char* end, Value& value) {
  const char* position = p;
  Value read = value;
  const TokenResult result = scan(position, end, read);
  p = position;
  value = read;
  return result;
}

// Compares as unsigned, so that one test also turns away every byte below '0'
// and every byte with the high bit set.
inline std::uint32_t DigitOf(char c) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(c - '0'));
}

// Powers of ten that a double holds exactly.
inline constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Eight ASCII characters at once, the first in the lowest byte: whether all
// are digits, and the value they spell.
inline bool AreEightDigits(std::uint64_t v) {
  return (((v + 0x4646464646464646) | (v - 0x3030303030303030)) & 0x8080808080808080) == 0;
}
inline std::uint64_t EightDigitsValue(std::uint64_t v) {
  v -= 0x3030303030303030;
  v = v * 10 + (v >> 8);
  return ((v & 0x000000FF000000FF) * 0x000F424000000064 +
          ((v >> 16) & 0x000000FF000000FF) * 0x0000271000000001) >>
         32;
}

}  // namespace off_tokens_detail

inline TokenResult ScanIntToken(const char*& p, const char* end, std::int32_t& value) {
  using namespace off_tokens_detail;
  // Digits gather in 64 bits, where eleven cannot overflow and a longer run
  // merely wraps: a token of more than ten digits, above 2^31 - 1 or without
  // a terminator is read again in full, which then decides.
  std::uint64_t v = 0;
  const char* q = p;
  if (end - p > 10) [[likely]] {
    // Eleven bytes are there to look at, so the loop needs no test of `end`
    // and unrolls into a chain of predictable branches.
    int n = 0;
#pragma GCC unroll 11
    for (; n < 11; ++n) {
      const std::uint32_t digit = DigitOf(p[n]);
      if (digit > 9) break;
      v = v * 10 + digit;
    }
    q = p + n;
  } else {
    for (std::uint32_t digit = 0; q != end && (digit = DigitOf(*q)) < 10; ++q) v = v * 10 + digit;
  }
  if (q == p || q - p > 10 || v > 0x7fffffff || (q != end && !EndsToken(*q))) [[unlikely]] {
    return ScanFully(ScanIntTokenFully, p, end, value);
  }
  value = static_cast<std::int32_t>(v);
  p = q;
  return TokenResult::kOk;
}

inline TokenResult ScanFloatToken(const char*& p, const char* end, float& value) {
  using namespace off_tokens_detail;
  // Up to 19 digits fit the 64-bit mantissa. When that mantissa is at most
  // 2^53 and the decimal exponent within 22, both are exact doubles and one
  // division or multiplication rounds once, to the nearest double (Clinger's
  // fast path; the program never leaves the default rounding to nearest).
  // Every other token takes the full scan.
  const char* q = p;
  bool negative = false;
  if (q != end && (*q == '-' || *q == '+')) {
    negative = *q == '-';
    ++q;
  }
  std::uint64_t mantissa = 0;
  const char* const digits = q;
  for (std::uint32_t digit = 0; q != end && (digit = DigitOf(*q)) < 10; ++q) {
    mantissa = mantissa * 10 + digit;
  }
  std::int64_t exponent = 0;
  std::ptrdiff_t digitCount = q - digits;
  if (q != end && *q == '.') {
    const char* const fraction = ++q;
    if constexpr (std::endian::native == std::endian::little) {
      while (end - q >= 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, q, 8);
        if (!AreEightDigits(eight)) break;
        mantissa = mantissa * 100000000 + EightDigitsValue(eight);
        q += 8;
      }
    }
    for (std::uint32_t digit = 0; q != end && (digit = DigitOf(*q)) < 10; ++q) {
      mantissa = mantissa * 10 + digit;
    }
    exponent = fraction - q;
    digitCount += q - fraction;
  }
  if (q != end && (*q == 'e' || *q == 'E')) {
    ++q;
    bool negativeExponent = false;
    if (q != end && (*q == '-' || *q == '+')) {
      negativeExponent = *q == '-';
      ++q;
    }
    const char* const written = q;
    std::int64_t e = 0;
    for (std::uint32_t digit = 0; q != end && (digit = DigitOf(*q)) < 10; ++q) {
      if (e < 100000) e = e * 10 + digit;  // beyond, only the full scan can tell
    }
    if (q == written) return ScanFully(ScanFloatTokenFully, p, end, value);
    exponent += negativeExponent ? -e : e;
  }
  if (digitCount == 0 || digitCount > 19 || mantissa > (std::uint64_t{1} << 53) ||
      exponent < -22 || exponent > 22 || (q != end && !EndsToken(*q))) [[unlikely]] {
    return ScanFully(ScanFloatTokenFully, p, end, value);
  }
  double d = static_cast<double>(mantissa);
  d = exponent < 0 ? d / kExactPowers[-exponent] : d * kExactPowers[exponent];
  value = static_cast<float>(negative ? -d : d);
  p = q;
  return TokenResult::kOk;
}
