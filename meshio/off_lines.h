#pragma once
// Lines of OFF text, walked in place in memory.
//
// Blanks are the space and the tab. A line ends at CR LF, at a line feed, or
// at a carriage return alone, wherever it stands; every line end counts as
// one line. Content is anything else, and a line whose first non-blank is '#'
// is a comment. Each step takes a position `p` in the text that ends at `end`
// and returns the position it moves to, never past `end` and never reading
// at it. Taking and returning positions by value keeps the reader's own
// position out of memory, so that its loops can hold it in a register.

#include <cstdint>

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The first position at or after p that is no blank.
inline const char* SkipBlanks(const char* p, const char* end) {
  while (p != end && IsBlank(*p)) ++p;
  return p;
}

// The start of the next line: past the rest of this one and its line end
// (`end` when the text ends first).
inline const char* SkipLine(const char* p, const char* end) {
  while (p != end && !IsLineEnd(*p)) ++p;
  if (p != end && *p++ == '\r' && p != end && *p == '\n') ++p;
  return p;
}

// NextContent when `p` is not already at content.
const char* SkipEmptyLines(const char* p, const char* end);

// The first content from p on: past blanks, and past the rest of the line
// when it holds no content or a comment, then over blank and comment lines;
// `end` when the text ends first.
inline const char* NextContent(const char* p, const char* end) {
  // Mostly `p` is there already, which is seen here without a call.
  if (p != end && !IsBlank(*p) && !IsLineEnd(*p) && *p != '#') [[likely]] {
    return p;
  }
  return SkipEmptyLines(p, end);
}

// The number of the line that `at` stands in, counted from 1 at `begin`. Only
// the text before `at` is read, and the byte after a carriage return there.
std::int64_t LineNumberAt(const char* begin, const char* end, const char* at);
