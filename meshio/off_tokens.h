#pragma once
// The two kinds of number in OFF text, read in place from memory.
//
// A token runs from `p` up to the first space, tab, carriage return or line
// feed, or up to `end`. Each scanner reads the one token at `p` and never looks
// at `end` or beyond; it does not allocate, throw or consult the C locale.
// On kOk it sets `value` and moves `p` to the token's end (the terminator is
// left for the caller). On any other result `p` and `value` are unchanged.

#include <cstdint>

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
TokenResult ScanIntToken(const char*& p, const char* end, std::int32_t& value);

// A coordinate: an optional sign ('+' or '-'), digits with at most one '.' and
// at least one digit, then optionally 'e' or 'E', an optional sign and at least
// one digit. The value is the double nearest to the decimal number, rounded
// to float: what atof and a cast give in the "C" locale. A magnitude too small
// for a double becomes a zero of the token's sign; one that would round to
// infinity is kTooLarge. "inf", "nan" and hexadecimal forms are kMalformed.
TokenResult ScanFloatToken(const char*& p, const char* end, float& value);
