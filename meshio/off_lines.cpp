#include "meshio/off_lines.h"

const char* SkipEmptyLines(const char* p, const char* end) {
  for (;;) {
    p = SkipBlanks(p, end);
    if (p == end || (!IsLineEnd(*p) && *p != '#')) return p;
    p = SkipLine(p, end);
  }
}

// Lines are counted only when a notice needs a number, so a good text pays
// nothing for them.
std::int64_t LineNumberAt(const char* begin, const char* end, const char* at) {
  std::int64_t line = 1;
  for (const char* c = begin; c != at; ++c) {
    if (*c == '\n' || (*c == '\r' && (c + 1 == end || c[1] != '\n'))) ++line;
  }
  return line;
}
