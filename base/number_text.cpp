#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// The text without the blanks around it and without one leading '+', which
// from_chars does not take; empty when another sign follows it.
std::string_view Trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return {};
  }
  return text;
}

}  // namespace

NumberText ReadInteger(std::string_view text, int& value) {
  text = Trimmed(text);
  if (text.empty()) return NumberText::kNotANumber;
  int parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
  if (end != text.data() + text.size() || error == std::errc::invalid_argument) {
    return NumberText::kNotANumber;
  }
  if (error == std::errc::result_out_of_range) return NumberText::kOutOfRange;
  value = parsed;
  return NumberText::kOk;
}

NumberText ReadFloat(std::string_view text, float& value) {
  text = Trimmed(text);
  // from_chars also takes "inf", "nan" and their kin: only digits, a point,
  // a sign and an exponent may stand here.
  if (text.empty() || text.find_first_not_of("0123456789.-+eE") != std::string_view::npos) {
    return NumberText::kNotANumber;
  }
  // Read as a double first: from_chars gives no value for a float that
  // overflows or underflows, and a number too small for a float is zero,
  // not an error.
  double parsed = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (end != text.data() + text.size() || error == std::errc::invalid_argument) {
    return NumberText::kNotANumber;
  }
  if (error == std::errc::result_out_of_range) {
    // Beyond a double either way: tell overflow from underflow by the exponent.
    const std::size_t e = text.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && text.find('-', e) != std::string_view::npos;
    if (!tiny) return NumberText::kOutOfRange;
    value = text.front() == '-' ? -0.0f : 0.0f;
    return NumberText::kOk;
  }
  // The float nearest to the decimal, not to the double nearest to it: the
  // two differ when the double falls half way between two floats.
  float nearest = 0.0f;
  const auto [fend, ferror] = std::from_chars(text.data(), text.data() + text.size(), nearest);
  if (ferror == std::errc::result_out_of_range || !std::isfinite(nearest)) {
    if (std::fabs(parsed) >= 1.0) return NumberText::kOutOfRange;
    nearest = static_cast<float>(parsed);  // below the smallest float: its rounding
  }
  value = nearest;
  return NumberText::kOk;
}

std::string FloatText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

double TypedDouble(float value) {
  if (!std::isfinite(value)) return value;
  const std::string text = FloatText(value);
  double typed = value;
  std::from_chars(text.data(), text.data() + text.size(), typed);
  return typed;
}

std::string DoubleText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}
