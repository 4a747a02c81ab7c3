#pragma once
// Numbers and strings as the CAD formats (STEP, IGES) write them.

#include <cstddef>
#include <string>
#include <string_view>

// Ample for any float written by PutCadReal ("-1.1754943508222875E-38").
constexpr std::size_t kCadRealRoom = 32;

// Writes `value` at p as the shortest decimal text that reads back as the
// double equal to the float (std::to_chars of the double), in the form a STEP
// or IGES real takes: a decimal point always ("1.", "-0.", "0.5") and an
// exponent, where there is one, after `exponent` ('E' or 'D'): "1.E-05",
// "3.4028234663852886E+38". Read as a double it is the float's exact value,
// read as a float the float itself. The value must be finite. Returns the end
// of what it wrote, at most kCadRealRoom bytes on.
char* PutCadReal(char* p, float value, char exponent);

// The same for a double that is exact in few digits (knots, the tolerance).
char* PutCadReal(char* p, double value, char exponent);

// PutCadReal's text as a string.
std::string CadReal(float value, char exponent);
std::string CadReal(double value, char exponent);

// `text` (UTF-8) as a STEP string literal with its quotes: an apostrophe
// doubled, a backslash doubled, every character outside printable ASCII
// (controls and code points from U+0080 on) as \X2\hhhh...\X0\ (\X4\ for
// those beyond U+FFFF). A byte that does not begin a valid UTF-8 sequence
// stands for U+FFFD.
std::string StepString(std::string_view text);

// The first `longest` characters of `text` (UTF-8) in printable ASCII: every
// other character (each UTF-8 sequence, each control) as one '_'.
std::string PrintableAscii(std::string_view text, std::size_t longest);

// `text` (UTF-8) as an IGES Hollerith string, "5Hpatch", of
// PrintableAscii(text, longest). An empty text gives "", which IGES
// reads as a parameter left to its default.
std::string IgesString(std::string_view text, std::size_t longest);
