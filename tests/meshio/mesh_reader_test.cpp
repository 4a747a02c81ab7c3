/*
 * Feeds texts and files to MeshReader and checks both outcomes: the mesh it hands over, down to
 * the bits of its coordinates, or the notice it shows, down to the words and the line number.
 * Helpers build the texts from lists of lines, so that the header or the kind of line end can vary
 * around one small triangle. A MessageLog declared before the call under test collects the notices
 * without being passed to the reader. The slot carries the mesh out: an accepted text puts a new
 * mesh there, which the test must delete, and a refused one leaves the pointer as it was.
 */
#include "meshio/mesh_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "geometry/mesh.h"
#include "meshio/off_writer.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/message_log.h"
#include "tests/support/printers.h"

namespace {

// Each line followed by `eol`.
std::string Lines(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
  // The last line gets its `eol` too, so a case about a text that stops in the middle of a line
  // has to spell out its bytes instead of calling this.
  std::string text;
  for (const std::string& line : lines) text += line + eol;
  return text;
}

// The expected side of a comparison. An inner list of `faces` holds one face's vertex indices in
// file order, and an empty inner list stands for a face with no corners.
struct MeshContents {
  std::vector<Vector3> vertices;
  std::vector<std::vector<int>> faces;
};

// Vertices compare by their bits, so that -0 and 0 differ.
void ExpectMesh(const Mesh& mesh, const MeshContents& expected) {
  const VertexList& v = mesh.GetVertices();
  // The counts must match before the loop indexes `expected.vertices`. A failing ASSERT returns
  // from this helper alone, so the calling test goes on.
  ASSERT_EQ(v.GetCount(), static_cast<int>(expected.vertices.size()));
  EXPECT_EQ(v.GetCapacity(), v.GetCount()) << "created with exactly the vertex count";
  for (int i = 0; i < v.GetCount(); ++i) {
    const Vector3 got = v.GetPoint(i);
    const Vector3& want = expected.vertices[static_cast<std::size_t>(i)];
    EXPECT_TRUE(std::bit_cast<std::uint32_t>(got.x) == std::bit_cast<std::uint32_t>(want.x) &&
                std::bit_cast<std::uint32_t>(got.y) == std::bit_cast<std::uint32_t>(want.y) &&
                std::bit_cast<std::uint32_t>(got.z) == std::bit_cast<std::uint32_t>(want.z))
        << "vertex " << i << ": " << testing::PrintToString(got) << " instead of "
        << testing::PrintToString(want);
  }
  const FaceList& f = mesh.GetFaces();
  // As for the vertices, this keeps the loop from indexing past the end of `expected.faces`.
  ASSERT_EQ(f.GetCount(), static_cast<int>(expected.faces.size()));
  EXPECT_EQ(f.GetCapacity(), f.GetCount()) << "created with exactly the face count";
  for (int i = 0; i < f.GetCount(); ++i) {
    const Face& face = *f.GetFace(i);
    EXPECT_EQ(Corners(face), expected.faces[static_cast<std::size_t>(i)]) << "face " << i;
    EXPECT_EQ(face.GetCapacity(), face.GetCount()) << "face " << i << " sized to its corners";
  }
}

// Notices as text, so that a failure prints them readably.
std::vector<std::string> Shown(const std::vector<Notice>& notices) {
  // One string per notice, in the order shown, so comparing two such lists checks the number of
  // notices as well as their words. ExpectRefused spells out the same " | " between caption and
  // text, so the two must change together.
  std::vector<std::string> out;
  for (const Notice& n : notices) out.push_back(n.caption + " | " + n.text);
  return out;
}
std::vector<std::string> Shown(const MessageLog& log) { return Shown(log.notices); }

// The mesh that `kTriangleBody` describes; the two must stay in step, since many cases read the
// one and expect the other.
const MeshContents kTriangle = {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 2}}};
// The counts line comes first: 3 vertices, 1 face, 0 edges. The tests of counts on the header line
// drop this first entry and rely on its place. The last line is the face: 3 corners, then the
// indices 0, 1 and 2.
const std::vector<std::string> kTriangleBody = {"3 1 0", "0 0 0", "1 0 0", "0 0 1", "3 0 1 2"};

std::vector<std::string> WithHeader(const std::string& header) {
  std::vector<std::string> lines = {header};
  lines.insert(lines.end(), kTriangleBody.begin(), kTriangleBody.end());
  return lines;
}

// "40 10 0" and the 40 vertex and 10 face lines it announces.
std::string FortyTenText(MeshContents& contents) {
  // There is no header, and the first character is a 4, which may also stand as a flag before OFF.
  // The reader has to see that here it begins the vertex count 40.
  std::vector<std::string> lines = {"40 10 0"};
  for (int i = 0; i < 40; ++i) {
    lines.push_back(std::to_string(i) + " 0 0");
    contents.vertices.push_back({static_cast<float>(i), 0, 0});
  }
  for (int i = 0; i < 10; ++i) {
    // Face i joins vertices i, i + 1 and i + 2, so the largest index is 9 + 2 = 11, well below 40.
    lines.push_back("3 " + std::to_string(i) + " " + std::to_string(i + 1) + " " +
                    std::to_string(i + 2));
    // Entries are appended and nothing is cleared, so the caller must pass an empty `contents`.
    contents.faces.push_back({i, i + 1, i + 2});
  }
  return Lines(lines);
}

TEST(MeshReader, ReadsWellFormedTexts) {
  struct Case {
    std::string name;
    std::string text;
    MeshContents expected;
  };
  MeshContents fortyTen;
  // This call fills `fortyTen`, so it has to come before the table below copies it.
  const std::string fortyTenText = FortyTenText(fortyTen);
  const MeshContents cube = {
      {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
      {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}}};
  // The smallest positive float, 2^-149 or about 1.4e-45. The text "1e-45" is nearer to it than to
  // zero and must give exactly these bits.
  const float tiniest = std::bit_cast<float>(std::uint32_t{1});
  // Besides the layouts of lines, the table pins the edges of the number range: "1E-50" is too
  // small for a float and gives 0, while "-1e-400" is too small even for a double and must still
  // keep its sign as -0. Numbers after z, after the last index or after the counts do not reach
  // the mesh, as the 255 in "1 0 0 255 0 0" shows.
  const std::vector<Case> cases = {
      {"six lines, CR LF", Lines(WithHeader("OFF")), kTriangle},
      {"six lines, LF", Lines(WithHeader("OFF"), "\n"), kTriangle},
      {"no header", Lines(kTriangleBody), kTriangle},
      {"4OFF", Lines(WithHeader("4OFF")), kTriangle},
      {"4 OFF, blanks around", Lines(WithHeader(" \t4 OFF \t")), kTriangle},
      {"40 10 0 without a header keeps its 4", fortyTenText, fortyTen},
      {"counts 8 6 without an edge count",
       Lines({"OFF", "8 6", "0 0 0", "1 0 0", "1 1 0", "0 1 0", "0 0 1", "1 0 1", "1 1 1", "0 1 1",
              "4 0 3 2 1", "4 4 5 6 7", "4 0 1 5 4", "4 1 2 6 5", "4 2 3 7 6", "4 3 0 4 7"}),
       cube},
      {"numbers after z and after the last index are passed over",
       Lines({"OFF", "3 1 0 ignored", "1.5 -2 3e1 0.2 0.3 0.4", "1 0 0 255 0 0", "0 0 1",
              "3 0 1 2 7"}),
       {{{1.5f, -2, 30}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 2}}}},
      {"comments and blank lines wherever a line is due",
       Lines({"# written by hand", "", "OFF", " # counts next", "  \t", "3 1 0", "0 0 0", "\r",
              "#1 0 0 is next", "1 0 0", "\t0 0 1", "", "  3 0 1 2"}),
       kTriangle},
      {"last face line without its line feed", "OFF\r\n3 1 0\r\n0 0 0\r\n1 0 0\r\n0 0 1\r\n3 0 1 2",
       kTriangle},
      {"text after the last face line", Lines(WithHeader("OFF")) + "3 9 9 9 and more\r\n",
       kTriangle},
      {"tabs and runs of blanks", Lines({"3\t1", "0 \t 0\t0", "1  0  0", "0 0 1", "3\t0  1\t2"}),
       kTriangle},
      {"faces of every size, the empty one included",
       Lines({"OFF", "6 4 0", "0 0 0", "1 0 0", "2 0 0", "3 0 0", "4 0 0", "5 0 0", "0", "1 5",
              "6 0 1 2 3 4 5", "5 5 4 3 2 1"}),
       {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}},
        {{}, {5}, {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}}}},
      {"no vertices and no faces", Lines({"OFF", "0 0 0"}), {}},
      {"long tokens",
       Lines({"0000000000000000000001 0000000000000000000000 0",
              "0.000000000000000000000000000000000000000001e42 "
              "100000000000000000000000000000000000000e-38 -0.5000000000000000000"}),
       {{{1, 1, -0.5f}}, {}}},
      {"signs, points and exponents",
       Lines({"OFF", "3 0", "+1.5 .5 5.", "-0 1E-50 -1e-400", "3.4028235e38 1e-45 +1.e+2"}),
       {{{1.5f, 0.5f, 5}, {-0.0f, 0, -0.0f}, {FLT_MAX, tiniest, 100}}, {}}},
      // 1 + 2^-24 lies halfway between two floats; the digits after it put
      // this number a hair above, yet its nearest double is the halfway point
      // itself, which rounds to even. Converting straight to float gives
      // 1.00000012 instead.
      {"rounded through the nearest double",
       Lines({"1 0", "1.0000000596046447753906251 0 0"}),
       {{{1, 0, 0}}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog log;
    Mesh* slot = nullptr;
    // An ASSERT in the test body ends the whole test, so the cases after a refused one do not run.
    ASSERT_TRUE(MeshReader().Parse(c.text, slot));
    ASSERT_NE(slot, nullptr);
    // Parse has handed the mesh over, so the test owns it from here and frees it even when a check
    // below fails.
    const std::unique_ptr<Mesh> mesh(slot);
    ExpectMesh(*mesh, c.expected);
    EXPECT_TRUE(log.notices.empty());
  }
}

TEST(MeshReader, RefusalShowsOneNoticeAndLeavesTheSlot) {
  // Refused headers show this bare notice; the detailed reason reaches the caller through
  // MeshRefusal instead.
  const Notice face = {"face", "face"};
  auto refused = [](const std::string& text) -> Notice { return {"Cannot read mesh file", text}; };
  struct Case {
    std::string name;
    std::string text;
    Notice notice;
  };
  const std::vector<Case> cases = {
      {"COFF", Lines(WithHeader("COFF")), face},
      {"NOFF", Lines(WithHeader("NOFF")), face},
      {"CNOFF", Lines(WithHeader("CNOFF")), face},
      {"N 4 OFF", Lines(WithHeader("N 4 OFF")), face},
      {"five flag letters", Lines(WithHeader("4444 4OFF")), face},
      {"empty text", "", refused("Line 1: the file ends before the counts line.")},
      {"header alone", "OFF\r\n", refused("Line 2: the file ends before the counts line.")},
      {"comment alone", "# nothing\n\n", refused("Line 3: the file ends before the counts line.")},
      {"flag letters without the keyword", Lines({"4C", "3 1 0"}),
       refused("Line 1: the vertex count \"4C\" is not an unsigned decimal integer.")},
      {"face count missing", Lines({"OFF", "3", "0 0 0"}),
       refused("Line 2: the face count is missing.")},
      {"text ends in the counts", "OFF\n3 ",
       refused("Line 2: the file ends before the face count.")},
      {"negative count", Lines({"-3 1 0"}), refused("Line 1: the vertex count \"-3\" is below 0.")},
      {"signed count", Lines({"+3 1 0"}),
       refused("Line 1: the vertex count \"+3\" is not an unsigned decimal integer.")},
      {"fractional count", Lines({"3 1.0 0"}),
       refused("Line 1: the face count \"1.0\" is not an unsigned decimal integer.")},
      {"bad edge count", Lines({"OFF", "3 1 x"}),
       refused("Line 2: the edge count \"x\" is not an unsigned decimal integer.")},
      {"count beyond 32 bits", Lines({"2147483648 0 0"}),
       refused("Line 1: the vertex count \"2147483648\" is larger than 2147483647.")},
      {"count of many digits", Lines({"0 99999999999999999999999999999999"}),
       refused(
           "Line 1: the face count \"999999999999999999999999...\" is larger than 2147483647.")},
      {"counts the text cannot hold", Lines({"OFF", "# big", "3 1 0", "0 0 0", "1 0 0"}),
       refused("Line 3: the counts 3 and 1 announce more lines than the 14 bytes after the "
               "counts line can hold.")},
      {"largest counts", Lines({"2147483647 2147483647"}),
       refused("Line 1: the counts 2147483647 and 2147483647 announce more lines than the 0 "
               "bytes after the counts line can hold.")},
      {"binary bytes", std::string("\x01\xff\0 1 0\r\n", 9),
       refused("Line 1: the vertex count \"\\x01\\xff\\x00\" is not an unsigned decimal integer.")},
      {"z missing", Lines({"1 0", "0 0\t\t\t"}), refused("Line 2: the z coordinate is missing.")},
      {"text ends before z", "1 0\n1.5 2.5",
       refused("Line 2: the file ends before the z coordinate.")},
      {"decimal comma", Lines({"1 0", "0 0 1,5"}),
       refused("Line 2: the z coordinate \"1,5\" is not a decimal number.")},
      {"float beyond float", Lines({"1 0", "0 -3.5e38 0"}),
       refused("Line 2: the y coordinate \"-3.5e38\" is too large for a 32-bit float.")},
      {"float beyond double", Lines({"1 0", "1e309 0 0"}),
       refused("Line 2: the x coordinate \"1e309\" is too large for a 32-bit float.")},
      {"vertex lines run out",
       Lines({"OFF", "3 0 0", "0 0 0", "1 0 0", "# a comment is no vertex"}),
       refused("Line 6: the file ends after 2 of its 3 vertex lines.")},
      {"face lines run out", Lines({"1 3", "0 0 0", "1 0", "# one face, then none"}),
       refused("Line 5: the file ends after 1 of its 3 face lines.")},
      {"index equal to the vertex count",
       Lines({"OFF", "3 1 0", "0 0 0", "1 0 0", "0 0 1", "3 0 3 1"}),
       refused("Line 6: the face index 3 is not below the vertex count 3.")},
      {"negative index", Lines({"3 1", "0 0 0", "1 0 0", "0 0 1", "3 0 -1 2"}),
       refused("Line 5: the face index \"-1\" is below 0.")},
      {"index beyond 32 bits", Lines({"3 1", "0 0 0", "1 0 0", "0 0 1", "3 0 1 4294967296"}),
       refused("Line 5: the face index \"4294967296\" is larger than 2147483647.")},
      {"index missing", Lines({"3 1", "0 0 0", "1 0 0", "0 0 1", "3 0 1", "more text"}),
       refused("Line 5: the face lists 2 of its 3 vertex indices.")},
      {"index missing at the end", "3 1\n0 0 0\n1 0 0\n0 0 1\n3 0 1   ",
       refused("Line 5: the face lists 2 of its 3 vertex indices.")},
      {"corner count the text cannot hold", Lines({"1 1", "0 0 0", "1000000 0 0 0 0"}),
       refused("Line 3: the corner count 1000000 is more than the rest of the file can hold.")},
      {"fractional corner count", Lines({"3 1", "0 0 0", "1 0 0", "0 0 1", "3.0 0 1 2"}),
       refused("Line 5: the corner count \"3.0\" is not an unsigned decimal integer.")},
      // After the keyword only a comment or the counts may follow.
      {"a word after the keyword", Lines({"OFF x", "3 1 0"}),
       refused("Line 1: unexpected text \"x\" after the keyword OFF.")},
      {"a word joined to the keyword", Lines({"OFFSET", "3 1 0"}),
       refused("Line 1: unexpected text \"SET\" after the keyword OFF.")},
      {"a signed count after the keyword", Lines({"OFF -3 1 0"}),
       refused("Line 1: unexpected text \"-3\" after the keyword OFF.")},
      {"a vertex count alone after the keyword", Lines({"OFF 8", "6 12"}),
       refused("Line 1: the face count is missing.")},
      {"the text ends after a vertex count on the header line", "OFF 8",
       refused("Line 1: the file ends before the face count.")},
      {"a bad edge count on the header line", Lines({"OFF 3 1 x"}),
       refused("Line 1: the edge count \"x\" is not an unsigned decimal integer.")},
      {"letters in a count on the header line", Lines({"OFF3x 1 0"}),
       refused("Line 1: the vertex count \"3x\" is not an unsigned decimal integer.")},
      {"counts on the header line the text cannot hold", Lines({"# first", "OFF 3 1 0", "0 0 0"}),
       refused("Line 2: the counts 3 and 1 announce more lines than the 7 bytes after the "
               "counts line can hold.")},
      {"COFF with counts on the header line", Lines({"COFF 3 1 0", "0 0 0 1 1 1 1"}), face},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog log;
    // A mesh on the stack that the slot points to beforehand. The reader may neither replace nor
    // delete it, and comparing the pointer afterwards shows that the slot was left alone.
    Mesh sentinel(0, 0);
    Mesh* slot = &sentinel;
    MeshRefusal why;
    EXPECT_FALSE(MeshReader().Parse(c.text, slot, &why));
    EXPECT_EQ(slot, &sentinel);
    // Exactly one notice, checked with ASSERT because the next lines read element 0.
    ASSERT_EQ(log.notices.size(), 1u);
    EXPECT_EQ(log.notices[0].caption, c.notice.caption);
    EXPECT_EQ(log.notices[0].text, c.notice.text);
    // The caller's reason is the notice's words, for the "face" notices too.
    if (c.notice.caption != "face") {
      EXPECT_EQ(why.Text(), c.notice.text);
    }
    // Checked for every case, the "face" ones included: a caller that shows its own message needs
    // a line and a reason even where the notice gives neither.
    EXPECT_GT(why.line, 0);
    EXPECT_FALSE(why.reason.empty());
  }
}

// Behind the "face" notices: which header was refused, and on which line.
TEST(MeshReader, TheFaceNoticesReasonSaysWhichHeader) {
  struct Case {
    std::string name;
    std::string text;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"COFF", Lines(WithHeader("COFF")),
       "Line 1: the header \"COFF\" says that each vertex line holds colours or normals, which are not read."},
      {"N 4 OFF after a comment", "# normals\n\nN 4 OFF\n3 1 0\n",
       "Line 3: the header \"N 4 OFF\" says that each vertex line holds colours or normals, which are not read."},
      {"COFF with counts on the header line", Lines({"COFF 3 1 0", "0 0 0 1 1 1 1"}),
       "Line 1: the header \"COFF\" says that each vertex line holds colours or normals, which are not read."},
      {"five flag letters", Lines(WithHeader("4444 4OFF")),
       "Line 1: the header \"4444 4OFF\" has more than four flag letters before OFF."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog log;
    Mesh* slot = nullptr;
    MeshRefusal why;
    EXPECT_FALSE(MeshReader().Parse(c.text, slot, &why));
    EXPECT_EQ(why.Text(), c.why);
    EXPECT_EQ(Shown(log), Shown({{"face", "face"}})) << "the notice itself stays as it is";
  }
  // A file that cannot be read says the system's reason.
  MessageLog log;
  Mesh* slot = nullptr;
  MeshRefusal why;
  EXPECT_FALSE(MeshReader().Read("/nonexistent/net.off", slot, &why));
  // A failure to open the file belongs to no line, so the text has no "Line N: " in front. The
  // words are the system's own message for a missing file.
  EXPECT_EQ(why.Text(), "No such file or directory");
}

void ExpectRead(const std::string& text, const MeshContents& expected) {
  MessageLog log;
  Mesh* slot = nullptr;
  // Failing here leaves just this helper, so a caller's loop goes on with its other cases. The
  // notices are printed because they say why the text was refused.
  ASSERT_TRUE(MeshReader().Parse(text, slot)) << testing::PrintToString(Shown(log));
  const std::unique_ptr<Mesh> mesh(slot);
  ExpectMesh(*mesh, expected);
  EXPECT_TRUE(log.notices.empty());
}

void ExpectRefused(const std::string& text, const std::string& notice) {
  MessageLog log;
  Mesh sentinel(0, 0);
  Mesh* slot = &sentinel;
  EXPECT_FALSE(MeshReader().Parse(text, slot));
  EXPECT_EQ(slot, &sentinel);
  // Comparing the whole list with a list of one also fails when a second notice is shown. The text
  // is compared in full, line number included.
  EXPECT_EQ(Shown(log), std::vector<std::string>{"Cannot read mesh file | " + notice});
}

// Header lines as other tools write them: a comment after the keyword, or the
// counts on the header line itself, with or without a blank after OFF.
TEST(MeshReader, ReadsEveryFormOfTheHeaderLine) {
  // The triangle's vertex and face lines without "3 1 0", because in these cases the header line
  // carries the counts itself.
  const std::vector<std::string> afterCounts(kTriangleBody.begin() + 1, kTriangleBody.end());
  auto countsOnHeader = [&afterCounts](const std::string& header, const std::string& eol = "\r\n") {
    std::vector<std::string> lines = {header};
    lines.insert(lines.end(), afterCounts.begin(), afterCounts.end());
    return Lines(lines, eol);
  };
  struct Case {
    std::string name;
    std::string text;
  };
  // Every text here describes the same triangle, so the table needs no expected mesh. "OFF3 1 0"
  // must split after the keyword into the counts 3, 1 and 0, and in "OFF 3 1 0 12 13" the last two
  // numbers are passed over.
  const std::vector<Case> cases = {
      {"comment after the keyword", Lines(WithHeader("OFF # made by hand"))},
      {"comment after blanks and a tab", Lines(WithHeader("OFF  \t# made by hand"))},
      {"comment joined to the keyword", Lines(WithHeader("OFF#"))},
      {"comment after a flag", Lines(WithHeader("4OFF # four"))},
      {"comment after the counts on their own line",
       Lines({"OFF", "3 1 0 # three, one", "0 0 0", "1 0 0", "0 0 1", "3 0 1 2"})},
      {"comment in place of the edge count", Lines({"3 1 # no edges", "0 0 0", "1 0 0", "0 0 1",
                                                     "3 0 1 2"})},
      {"counts after a blank", countsOnHeader("OFF 3 1 0")},
      {"counts joined to the keyword", countsOnHeader("OFF3 1 0")},
      {"two counts", countsOnHeader("OFF 3 1")},
      {"counts between tabs", countsOnHeader("\tOFF\t3\t1\t0\t")},
      {"counts after a flag", countsOnHeader("4OFF 3 1 0")},
      {"counts joined after a flag and blanks", countsOnHeader(" 4 OFF3 1 0")},
      {"counts and a comment", countsOnHeader("OFF 3 1 0 # made by hand")},
      {"two counts and a comment", countsOnHeader("OFF 3 1 # no edges")},
      {"counts and more numbers", countsOnHeader("OFF 3 1 0 12 13")},
      {"counts with LF line ends", countsOnHeader("OFF 3 1 0", "\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRead(c.text, kTriangle);
  }
}

// A carriage return ends a line wherever it stands, alone or before a line
// feed, as files from classic Mac tools end every line, so that no number
// after one is passed over as the rest of a line.
TEST(MeshReader, ACarriageReturnAloneEndsALine) {
  // Six different coordinates, none of them zero, so a line that was skipped or joined to another
  // shows up in the values.
  const MeshContents two = {{{1, 2, 3}, {4, 5, 6}}, {}};
  // The second face runs the other way round, so reading the first one twice would not pass.
  const MeshContents twoFaces = {kTriangle.vertices, {{0, 1, 2}, {2, 1, 0}}};
  struct Case {
    std::string name;
    std::string text;
    MeshContents expected;
  };
  // Take "2 0\n1 2 3\r4 5 6\n": if the CR counted as a mere blank, 4 5 6 would be passed over as
  // extra numbers after z, and the second vertex would be missing.
  const std::vector<Case> cases = {
      {"CR only", Lines(WithHeader("OFF"), "\r"), kTriangle},
      {"CR only, no header", Lines(kTriangleBody, "\r"), kTriangle},
      {"CR, LF and CR LF mixed", "OFF\r3 1 0\n0 0 0\r\n1 0 0\r0 0 1\n3 0 1 2\r", kTriangle},
      {"in the header's comment", "OFF # by hand\r2 0\n1 2 3\n4 5 6\n", two},
      {"on the counts line", "2 0\r1 2 3\n4 5 6\n", two},
      {"on the counts line, after the keyword", "OFF 2 0\r1 2 3\n4 5 6\n", two},
      {"after the edge count", "2 0 0\r1 2 3\n4 5 6\n", two},
      {"in a vertex line", "2 0\n1 2 3\r4 5 6\n", two},
      {"after numbers that are passed over", "2 0\n1 2 3 255 0 0\r4 5 6\n", two},
      {"in a face line", "3 2\n0 0 0\n1 0 0\n0 0 1\n3 0 1 2\r3 2 1 0\n", twoFaces},
      {"after an index that is passed over", "3 2\n0 0 0\n1 0 0\n0 0 1\n3 0 1 2 7\r3 2 1 0",
       twoFaces},
      {"ending a comment line", "# a comment\r2 0\r1 2 3\r4 5 6\r", two},
      {"ending blank lines", "2 0\r\r \t\r1 2 3\r\r\n4 5 6", two},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRead(c.text, c.expected);
  }
}

// Lines are counted as they end: CR LF once, and a CR or LF alone once each.
TEST(MeshReader, NoticesCountLinesByEveryKindOfEnd) {
  struct Case {
    std::string name;
    std::string text;
    std::string notice;
  };
  const std::vector<Case> cases = {
      {"CR only", "OFF\r3 1 0\r0 0 0\r1 0 0\r0 0 1\r3 0 1 5\r",
       "Line 6: the face index 5 is not below the vertex count 3."},
      {"mixed, with blank lines", "OFF\r\n3 1 0\r0 0 0\n1 0 0\r\n\r0 0 1\n\r\n3 0 1 x",
       "Line 8: the face index \"x\" is not an unsigned decimal integer."},
      {"CR CR LF is two ends", "2 0\r\r\n1 2 3\r\r\n4 5",
       "Line 5: the file ends before the z coordinate."},
      {"a CR inside a vertex line", "2 0\n1.5 2 3\r4 5\n", "Line 3: the z coordinate is missing."},
      {"vertex lines run out", "3 0\r1.0 2.0 3.0\r4.0 5.0 6.0\r",
       "Line 4: the file ends after 2 of its 3 vertex lines."},
      {"a CR inside a face line", "3 2\r0 0 0\r1 0 0\r0 0 1\r3 0 1 2\r3 0 1\r\n",
       "Line 6: the face lists 2 of its 3 vertex indices."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(c.text, c.notice);
  }
}

TEST(MeshReader, RefusesNumbersOutsideTheDecimalSyntax) {
  // Some of these are numbers to strtod, such as "inf", "nan" and "0x1p3"; others begin with a
  // valid number, such as "1.2.3" and "1e5x", and would slip through if the reader did not check
  // that the whole token was used.
  for (const char* token : {"inf", "-inf", "nan", "NAN", "0x1p3", "1e", "1e+", "e5", ".", "-", "+",
                            "1.2.3", "1e5x", "--1", "+-1", "1..", "1e2.5", "1_000", "\x80"}) {
    SCOPED_TRACE(token);
    MessageLog log;
    Mesh* slot = nullptr;
    EXPECT_FALSE(MeshReader().Parse(Lines({"1 0", std::string("0 0 ") + token}), slot));
    EXPECT_EQ(slot, nullptr);
    ASSERT_EQ(log.notices.size(), 1u);
    // rfind with position 0 tests for a prefix. The start and the end of the notice are compared
    // and the token between them is left out.
    EXPECT_EQ(log.notices[0].text.rfind("Line 2: the z coordinate \"", 0), 0u)
        << log.notices[0].text;
    EXPECT_TRUE(log.notices[0].text.ends_with("\" is not a decimal number."))
        << log.notices[0].text;
  }
}

// Makes a German locale, whose decimal mark is a comma, current for numbers:
// one the system has, or else one compiled here from the system's locale
// sources (Debian's package "locales", which ./test.sh installs) into a
// folder of the test's own, `made`. False when neither can be had.
bool UseDecimalCommaLocale(std::filesystem::path& made) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
    // A successful setlocale takes effect at once for the whole process, so the caller has to put
    // the old locale back.
    if (std::setlocale(LC_NUMERIC, name) != nullptr) return true;
  }
  // The process id in the name keeps test processes running at the same time out of each other's
  // folders.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("veskel-locale-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Set before anything below can fail, so that the caller can remove the folder in every case. It
  // stays empty when the system already had the locale, and then there is nothing to remove.
  made = folder;
  const std::string command = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() +
                              "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  ::setenv("LOCPATH", folder.c_str(), 1);
  // LOCPATH has to be set before this call, since that is where the C library looks for the locale
  // just compiled.
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

// The editor runs under the user's locale, where printf and strtod would
// take "0,5" for a half.
// A file of more lines than a 32-bit count holds (several gigabytes of
// them) keeps its line number whole in the reason.
TEST(MeshReader, ARefusalsLineNumberIsNotCutTo32Bits) {
  // 3000000000 is above 2147483647, the largest signed 32-bit value; squeezed into one it would
  // come out as 3000000000 - 4294967296 = -1294967296.
  const MeshRefusal far{"the face names vertex 9 of 8", 3'000'000'000};
  EXPECT_EQ(far.Text(), "Line 3000000000: the face names vertex 9 of 8");
  // Without a line number Text() gives the reason alone.
  EXPECT_EQ(MeshRefusal{"no header"}.Text(), "no header");
}

TEST(MeshReader, IgnoresTheDecimalCommaOfTheLocale) {
  // Copied into a string because a later setlocale call may overwrite the buffer it returned.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  std::filesystem::path made;
  const bool comma = UseDecimalCommaLocale(made);
  // Removes the compiled locale's folder on every way out of the test, the skip below included. It
  // holds a reference to `made`, which is declared earlier and so outlives it.
  struct Cleanup {
    const std::filesystem::path& folder;
    ~Cleanup() {
      // The overload with an error code does not throw for a failed removal, which matters inside
      // a destructor.
      std::error_code ec;
      if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
  } cleanup{made};
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma can be had";
  // Makes sure that the comma is really in force; under a locale with a point the rest would prove
  // nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  MessageLog log;
  Mesh* slot = nullptr;
  // Reading and writing both happen while the comma is current, and their results are kept for the
  // checks after the locale is restored. Under this locale strtod would stop at the point in "0.5"
  // and return 0.
  const bool read = MeshReader().Parse(Lines({"1 0", "0.5 -1.25 2e-1"}), slot);
  const std::unique_ptr<Mesh> mesh(slot);
  // A refused text leaves the slot null, so the mesh is written out only after a successful read.
  const std::string written = read ? FormatOff(*mesh) : "";
  // Restored before the next ASSERT, which could leave the test and let the ones after it run with
  // a decimal comma.
  std::setlocale(LC_NUMERIC, previous.c_str());
  ASSERT_TRUE(read);
  EXPECT_EQ(mesh->GetVertices().GetPoint(0), Vector3(0.5f, -1.25f, 0.2f));
  // The writer must use a point too, and the shortest digits that give back the float: 0.2, not
  // 0.200000003.
  EXPECT_EQ(written, "OFF\n1 0 0\n0.5 -1.25 0.2\n");
}

// Gives each test a folder of its own on disk, created before the test body and removed with its
// contents after it, also when an ASSERT has cut the body short.
class MeshReaderFile : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id together keep tests and parallel runs from sharing files.
    dir = std::filesystem::temp_directory_path() /
          (std::string("veskel_meshio_") + test->name() + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = dir / name;
    // Binary mode keeps the CR LF pairs as they are. The unnamed stream is closed at the end of
    // this statement, so the bytes are in the file before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  std::filesystem::path dir;
};

TEST_F(MeshReaderFile, ReadsAFileAndNamesItInRefusals) {
  const std::string good = Write("triangle.off", Lines(WithHeader("OFF")));
  const std::string empty = Write("empty.off", "");
  const std::string broken =
      Write("broken.off", Lines({"OFF", "3 1 0", "0 0 0", "1 0 0", "0 0 1", "3 0 1 3"}));
  struct Case {
    std::string name;
    std::string file;
    std::vector<Notice> notices;
  };
  const std::vector<Case> cases = {
      {"a well-formed file", good, {}},
      {"a file that does not exist", (dir / "missing.off").string(), {{"face", "face"}}},
      {"a directory", dir.string(), {{"face", "face"}}},
      {"an empty name", "", {{"face", "face"}}},
      {"an empty file",
       empty,
       {{"Cannot read mesh file", empty + ": Line 1: the file ends before the counts line."}}},
      {"a refused file",
       broken,
       {{"Cannot read mesh file",
         broken + ": Line 6: the face index 3 is not below the vertex count 3."}}},
  };
  // Sharing one reader also shows that a refusal leaves nothing behind in it that would change the
  // next read.
  const MeshReader reader;  // one reader for every file
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog log;
    Mesh sentinel(0, 0);
    Mesh* slot = &sentinel;
    const bool read = reader.Read(c.file, slot);
    EXPECT_EQ(Shown(log), Shown(c.notices));
    // The expected result follows from the table: a read succeeds exactly when no notice is due.
    EXPECT_EQ(read, c.notices.empty());
    if (!read) {
      EXPECT_EQ(slot, &sentinel);
      // The slot still points to the stack mesh here, which must not reach the unique_ptr below.
      continue;
    }
    // Guards the same danger after a read that reports success: if the slot had not changed, the
    // unique_ptr would delete an object on the stack.
    ASSERT_NE(slot, &sentinel);
    const std::unique_ptr<Mesh> mesh(slot);
    ExpectMesh(*mesh, kTriangle);
  }
}

}  // namespace
