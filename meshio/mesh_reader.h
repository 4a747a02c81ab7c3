#pragma once
// Builds a Mesh from a polygon mesh stored as OFF text.
//
// The text, 8-bit, lines ending in LF or CR LF, blanks being space and tab:
//   [flags] OFF    optional header: the keyword OFF alone, after up to four
//                  flag letters with or without blanks between; only 4 is
//                  read (and means nothing), C and N refuse the text. Flag
//                  letters not followed by OFF are no header: "40 10 0" are
//                  counts.
//   V F [E]        counts of vertices and faces; an edge count may follow and
//                  is ignored, as is anything after it
//   x y z ...      V vertex lines: three decimal numbers; the rest is ignored
//   n i1 .. in ... F face lines: a corner count and n indices into the
//                  vertices, in boundary order; the rest is ignored
// Blank lines and lines whose first non-blank character is '#' are passed over
// wherever a line is due, the header's included. Anything after the last face
// line is ignored, and the last line may end without its line feed. Counts,
// corner counts and indices are plain decimal digits up to 2^31 - 1; numbers
// follow ScanFloatToken (meshio/off_tokens.h): the nearest double rounded to
// float, whatever the C locale says.
//
// Each call either stores a complete new Mesh in `slot`, created with exactly
// V vertices and F faces, and returns true; or refuses the text with exactly
// one notice (platform/message_box.h), returns false and leaves `slot` as it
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
//                     number, an index out of range, text after OFF, counts
//                     the rest of the text is too short to hold, or text that
//                     ends early. Lines are counted from 1; Read puts the file
//                     name and ": " in front.
//
// The reader holds nothing between calls; one object may read any number of
// texts.

#include <string>
#include <string_view>

class Mesh;

class MeshReader {
 public:
  // Reads the whole file into memory, closes it, then parses it as Parse does.
  // The name goes to the system as it is (no encoding is assumed). Only a
  // regular file is read; one too large for memory is refused with
  // "<name>: the file's <size> bytes do not fit in memory."
  bool Read(const std::string& fileName, Mesh*& slot) const;

  // Parses `text`, which need not end in a line feed or a NUL.
  bool Parse(std::string_view text, Mesh*& slot) const;
  // The same, with the notices naming `sourceName` as Read names its file.
  bool Parse(std::string_view text, std::string_view sourceName, Mesh*& slot) const;
};
