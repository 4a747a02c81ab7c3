#pragma once
// Builds a Mesh from a polygon mesh stored as OFF text.
//
// The text is 8-bit; blanks are space and tab. A line ends at CR LF, at a line
// feed or at a carriage return alone, so Unix, Windows and classic Mac files
// all read; a carriage return inside a line ends it as well.
//   [flags] OFF ...  optional header: up to four flag letters, with or without
//                  blanks between, then the keyword OFF. Only 4 is read (and
//                  means nothing); C and N refuse the text. Flag letters not
//                  followed by OFF are no header: "40 10 0" are counts. After
//                  the keyword, on the same line, may stand a '#' comment, or
//                  the counts (with or without a blank: "OFF 8 6 12",
//                  "OFF8 6 12", "4OFF 8 6"); any other text is refused.
//   V F [E]        counts of vertices and faces, on the header line or on a
//                  line of their own; an edge count may follow and is ignored,
//                  as is the rest of the line after it, or after a '#' that
//                  follows F
//   x y z ...      V vertex lines: three decimal numbers; the rest of the line
//                  is ignored
//   n i1 .. in ... F face lines: a corner count and n indices into the
//                  vertices, in boundary order; the rest of the line is ignored
// Blank lines and lines whose first non-blank character is '#' are passed over
// wherever a line is due, the header's included. Anything after the last face
// line is ignored, and the last line may go without its line end. Counts,
// corner counts and indices are plain decimal digits up to 2^31 - 1; numbers
// follow ScanFloatToken (meshio/off_tokens.h): the nearest double rounded to
// float, whatever the C locale says.
//
// Each call either stores a complete new Mesh in `slot`, created with exactly
// V vertices and F faces, and returns true; or refuses the text with exactly
// one notice (base/notice.h), returns false and leaves `slot` as it
// was. The new Mesh belongs to the caller. Whatever the slot held before is
// neither read nor deleted, so the caller deletes an old mesh itself.
//
// Notices:
//   "face" / "face"   the file cannot be opened or read (a directory counts as
//                     unreadable); a header with five or more flag letters; a
//                     header with the letter C or N, since neither colours nor
//                     normals are read (shown once the counts line has been
//                     read, where the vertex lines would begin)
//   "Cannot read mesh file" / "Line 7: the face index 16 is not below the
//                     vertex count 16."  every other refusal: a bad or missing
//                     number, an index out of range, other text after OFF, a
//                     vertex count alone on the header line, counts the rest
//                     of the text is too short to hold, or text that ends
//                     early. Lines are counted from 1, each line end above
//                     counting once; Read puts the file name and ": " in
//                     front.
//
// Whatever the notice says, a caller that passes a MeshRefusal gets the
// reason in words: for the "face" notices too (the file's own error, or the
// header that was refused, with its line).
//
// The reader holds nothing between calls; one object may read any number of
// texts.

#include <cstdint>
#include <string>
#include <string_view>

class Mesh;

// Why a text was refused: a sentence without the file name ("the face index
// 16 is not below the vertex count 16."), and the line it names, counted
// from 1 (0 when it names none).
struct MeshRefusal {
  std::string reason;
  std::int64_t line = 0;
  // "Line 7: " and the reason, or the reason alone.
  std::string Text() const;
};

class MeshReader {
 public:
  // Reads the whole file into memory, closes it, then parses it as Parse does.
  // The name goes to the system as it is (no encoding is assumed). Only a
  // regular file is read; one too large for memory is refused with
  // "<name>: the file's <size> bytes do not fit in memory."
  bool Read(const std::string& fileName, Mesh*& slot, MeshRefusal* why = nullptr) const;

  // Parses `text`, which need not end in a line feed or a NUL.
  bool Parse(std::string_view text, Mesh*& slot, MeshRefusal* why = nullptr) const;
  // The same, with the notices naming `sourceName` as Read names its file.
  bool Parse(std::string_view text, std::string_view sourceName, Mesh*& slot,
             MeshRefusal* why = nullptr) const;
};
