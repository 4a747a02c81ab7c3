#pragma once
// Numbers as people type them and as the program writes them: one way to
// read a number, shared by the dialogs and the command line, and one way to
// write a coordinate.
//
// A number is read from decimal text with blanks (spaces, tabs) around it
// allowed and one sign before it ('+' or '-'); nothing else may stand in the
// text. Infinities, NaN and hexadecimal are not numbers here.

#include <string>
#include <string_view>

enum class NumberText {
  kOk,
  kNotANumber,  // empty, or not decimal digits with an optional sign, point and exponent
  kOutOfRange,  // a number, but beyond what the type holds (1e999 for a float)
};

// A decimal integer that fits 32 bits.
NumberText ReadInteger(std::string_view text, int& value);

// A decimal number, as the float nearest to it. Beyond the largest float (an
// infinity after rounding) it is out of range; numbers that round to zero or
// a subnormal are taken as they round.
NumberText ReadFloat(std::string_view text, float& value);

// The fewest decimal digits that read back as exactly `value` (0.55f is
// "0.55", 1/3 as a float "0.33333334"), in plain or exponent form, whichever
// is shorter; "inf", "-inf" or "nan" for values that are not finite.
std::string FloatText(float value);

// The double nearest to the decimal FloatText writes of `value`: a number
// as it was typed into a float field (0.1f gives 0.1, not 0.10000000149).
// Infinities and NaN stay as they are.
double TypedDouble(float value);

// The same for a double: the fewest digits that read back as exactly
// `value` ("0.1", 1/3 "0.3333333333333333", 2^-60 "8.673617379884035e-19").
std::string DoubleText(double value);
