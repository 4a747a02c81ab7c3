#include "meshio/cad_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

char* PutReal(char* p, double value, char exponent) {
  char text[kCadRealRoom];
  const char* begin = text;
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  const char* e = std::find(begin, end, 'e');
  const std::size_t mantissa = static_cast<std::size_t>(e - text);
  std::memcpy(p, text, mantissa);
  p += mantissa;
  // Both formats tell a real from an integer by its point: "1" would be an
  // integer, "1e-05" no number at all.
  if (std::memchr(text, '.', mantissa) == nullptr) *p++ = '.';
  if (e != end) {
    *p++ = exponent;
    const std::size_t rest = static_cast<std::size_t>(end - (e + 1));
    std::memcpy(p, e + 1, rest);
    p += rest;
  }
  return p;
}

struct CodePoint {
  std::uint32_t value;
  std::size_t length;  // bytes taken from the text
};

// The UTF-8 sequence at the start of `text`; a byte that does not start a
// valid, shortest sequence gives U+FFFD and is taken alone.
CodePoint NextCodePoint(std::string_view text) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  std::uint32_t value = 0;
  std::uint32_t least = 0;
  if ((lead & 0xe0) == 0xc0) {
    length = 2, value = lead & 0x1fu, least = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, value = lead & 0x0fu, least = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, value = lead & 0x07u, least = 0x10000;
  } else {
    return {0xfffd, 1};
  }
  if (text.size() < length) return {0xfffd, 1};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xc0) != 0x80) return {0xfffd, 1};
    value = value << 6 | (byte(k) & 0x3fu);
  }
  if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) {
    return {0xfffd, 1};
  }
  return {value, length};
}

bool IsPrintableAscii(std::uint32_t c) { return c >= 0x20 && c < 0x7f; }

void AppendHex(std::string& out, std::uint32_t value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xfu];
}

}  // namespace

char* PutCadReal(char* p, float value, char exponent) {
  return PutReal(p, static_cast<double>(value), exponent);
}

char* PutCadReal(char* p, double value, char exponent) { return PutReal(p, value, exponent); }

std::string StepString(std::string_view text) {
  std::string out = "'";
  // A run of characters outside printable ASCII shares one group (\X2\ or
  // \X4\ up to \X0\), as the encoding allows.
  int open = 0;  // 0, or the width of the open group: 2 or 4
  while (!text.empty()) {
    const CodePoint c = NextCodePoint(text);
    text.remove_prefix(c.length);
    const int width = IsPrintableAscii(c.value) ? 0 : c.value > 0xffff ? 4 : 2;
    if (width != open) {
      if (open != 0) out += "\\X0\\";
      if (width != 0) out += width == 2 ? "\\X2\\" : "\\X4\\";
      open = width;
    }
    if (width != 0) {
      AppendHex(out, c.value, 2 * width);
    } else {
      const char ascii = static_cast<char>(c.value);
      if (ascii == '\'' || ascii == '\\') out += ascii;
      out += ascii;
    }
  }
  if (open != 0) out += "\\X0\\";
  return out + "'";
}

std::string PrintableAscii(std::string_view text, std::size_t longest) {
  std::string kept;
  while (!text.empty() && kept.size() < longest) {
    const CodePoint c = NextCodePoint(text);
    text.remove_prefix(c.length);
    kept += IsPrintableAscii(c.value) ? static_cast<char>(c.value) : '_';
  }
  return kept;
}

std::string IgesString(std::string_view text, std::size_t longest) {
  if (text.empty()) return "";
  const std::string kept = PrintableAscii(text, longest);
  return std::to_string(kept.size()) + "H" + kept;
}

std::string CadReal(float value, char exponent) {
  char text[kCadRealRoom];
  return std::string(text, PutCadReal(text, value, exponent));
}

std::string CadReal(double value, char exponent) {
  char text[kCadRealRoom];
  return std::string(text, PutCadReal(text, value, exponent));
}
