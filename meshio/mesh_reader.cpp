#include "meshio/mesh_reader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "geometry/mesh.h"
#include "meshio/off_lines.h"
#include "meshio/off_tokens.h"
#include "base/notice.h"
#include "base/whole_file.h"

namespace {

constexpr std::string_view kCaption = "Cannot read mesh file";

struct Refusal {
  std::string_view caption;
  std::string text;  // without the file name
  MeshRefusal why;   // for the caller, whatever the notice says
};

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// A token as it may stand in a notice: cut short, with unprintable bytes
// spelled out, so that a binary file gives a readable message.
std::string Quote(const char* first, const char* last) {
  constexpr std::ptrdiff_t kShown = 24;
  std::string out = "\"";
  for (const char* c = first; c != last && c - first < kShown; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte >= 0x20 && byte < 0x7f) {
      out += *c;
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  if (last - first > kShown) out += "...";
  return out + "\"";
}

// One forward pass over the text. Every step reads from `p` on and leaves it
// after what it read, or records the refusal and returns false, so the first
// fault is the only one reported.
class OffParser {
 public:
  explicit OffParser(std::string_view text)
      : begin(text.data()), end(text.data() + text.size()) {}

  // The mesh the text describes, or null once GetRefusal() says why not.
  std::unique_ptr<Mesh> Run();
  const Refusal& GetRefusal() const { return refusal; }

 private:
  struct Counts {
    std::int32_t vertices = 0;
    std::int32_t faces = 0;
    const char* at = nullptr;  // where they begin
  };

  bool ReadHeader(const char*& p, bool& countsFollow);
  bool ReadCounts(const char*& p, Counts& counts, bool onHeaderLine);
  bool CheckRoom(const char* p, const Counts& counts);
  bool ReadVertices(const char*& p, VertexList& list, std::int32_t count);
  bool ReadFaces(const char*& p, FaceList& list, std::int32_t count, std::int32_t vertexCount);

  // A number and the blanks after it.
  bool ReadInt(const char*& p, std::string_view what, std::int32_t& value) {
    const TokenResult result = ScanIntToken(p, end, value);
    if (result != TokenResult::kOk) [[unlikely]] {
      return RefuseToken(p, what, result, false);
    }
    p = SkipBlanks(p, end);
    return true;
  }
  bool ReadFloat(const char*& p, std::string_view what, float& value) {
    const TokenResult result = ScanFloatToken(p, end, value);
    if (result != TokenResult::kOk) [[unlikely]] {
      return RefuseToken(p, what, result, true);
    }
    p = SkipBlanks(p, end);
    return true;
  }

  bool RefuseAt(const char* at, std::string text);
  bool RefuseAsFace(const char* at, std::string reason);
  bool RefuseToken(const char* at, std::string_view what, TokenResult result, bool isFloat);

  const char* const begin;
  const char* const end;
  bool colorsOrNormals = false;
  Refusal refusal;
  // The header's flag letters and keyword, once read, for the refusal that
  // comes after the counts.
  const char* header = nullptr;
  const char* headerEnd = nullptr;
};

std::unique_ptr<Mesh> OffParser::Run() {
  const char* p = begin;
  Counts counts;
  bool countsFollow = false;
  if (!ReadHeader(p, countsFollow) || !ReadCounts(p, counts, countsFollow)) return nullptr;
  // Colours and normals change what a vertex line holds, so the refusal comes
  // where the vertex lines begin, after the counts: a COFF file with a broken
  // counts line reports the counts first.
  if (colorsOrNormals) {
    RefuseAsFace(header, "the header " + Quote(header, headerEnd) +
                             " says that each vertex line holds colours or normals, which are not read.");
    return nullptr;
  }
  if (!CheckRoom(p, counts)) return nullptr;
  auto mesh = std::make_unique<Mesh>(counts.vertices, counts.faces);
  if (!ReadVertices(p, mesh->GetVertices(), counts.vertices) ||
      !ReadFaces(p, mesh->GetFaces(), counts.faces, counts.vertices)) {
    return nullptr;
  }
  return mesh;
}

// `countsFollow` is set when the counts stand on the header line itself.
bool OffParser::ReadHeader(const char*& p, bool& countsFollow) {
  p = NextContent(p, end);
  if (p == end) return true;  // no counts either: ReadCounts says so
  // Look ahead over flag letters and blanks: they are a header only if the
  // keyword follows, so that a counts line such as "40 10 0" keeps its 4.
  const char* q = p;
  int letters = 0;
  bool sawColorsOrNormals = false;
  for (; q != end; ++q) {
    if (*q == 'C' || *q == 'N') {
      sawColorsOrNormals = true;
    } else if (*q != '4' && !IsBlank(*q)) {
      break;
    }
    if (!IsBlank(*q) && letters < 5) ++letters;  // five is already too many
  }
  if (end - q < 3 || q[0] != 'O' || q[1] != 'F' || q[2] != 'F') return true;
  if (letters >= 5) {
    return RefuseAsFace(p, "the header " + Quote(p, q + 3) + " has more than four flag letters before OFF.");
  }
  colorsOrNormals = sawColorsOrNormals;
  header = p;
  headerEnd = q + 3;
  p = SkipBlanks(q + 3, end);
  // Counts may follow the keyword at once ("OFF8 6 12"), as some collections
  // write them; a digit is what tells them from other text.
  if (p != end && IsDigit(*p)) {
    countsFollow = true;
    return true;
  }
  if (p != end && !IsLineEnd(*p) && *p != '#') {
    return RefuseAt(p, "unexpected text " + Quote(p, TokenEnd(p, end)) + " after the keyword OFF.");
  }
  p = SkipLine(p, end);
  return true;
}

bool OffParser::ReadCounts(const char*& p, Counts& counts, bool onHeaderLine) {
  if (!onHeaderLine) p = NextContent(p, end);
  if (p == end) return RefuseAt(p, "the file ends before the counts line.");
  counts.at = p;
  if (!ReadInt(p, "vertex count", counts.vertices) || !ReadInt(p, "face count", counts.faces)) {
    return false;
  }
  // The edge count is checked like any count, then of no use; a comment may
  // take its place.
  std::int32_t edges = 0;
  if (p != end && !EndsToken(*p) && *p != '#' && !ReadInt(p, "edge count", edges)) return false;
  p = SkipLine(p, end);
  return true;
}

bool OffParser::CheckRoom(const char* p, const Counts& counts) {
  // The shortest vertex line is "0 0 0" and the shortest face line "0", each
  // with its line end, which the very last line may go without. Counts that
  // cannot fit are refused before any storage is taken for them.
  const std::int64_t needed = 6 * std::int64_t{counts.vertices} + 2 * std::int64_t{counts.faces};
  const std::int64_t left = end - p;
  if (needed <= left + 1) return true;
  return RefuseAt(counts.at, "the counts " + std::to_string(counts.vertices) + " and " +
                                 std::to_string(counts.faces) + " announce more lines than the " +
                                 std::to_string(left) + " bytes after the counts line can hold.");
}

bool OffParser::ReadVertices(const char*& p, VertexList& list, std::int32_t count) {
  // Written in place: the list was made with room for exactly `count`, and a
  // refused text takes the whole mesh with it.
  list.SetCount(count);
  Vector3* v = list.Points().data();
  const char* q = p;  // a local, so that it stays in a register
  for (std::int32_t i = 0; i < count; ++i, ++v) {
    q = NextContent(q, end);
    if (q == end) {
      return RefuseAt(q, "the file ends after " + std::to_string(i) + " of its " +
                             std::to_string(count) + " vertex lines.");
    }
    if (!ReadFloat(q, "x coordinate", v->x) || !ReadFloat(q, "y coordinate", v->y) ||
        !ReadFloat(q, "z coordinate", v->z)) {
      return false;
    }
    q = SkipLine(q, end);
  }
  p = q;
  return true;
}

bool OffParser::ReadFaces(const char*& p, FaceList& list, std::int32_t count,
                          std::int32_t vertexCount) {
  const char* q = p;  // a local, so that it stays in a register across the list's calls
  for (std::int32_t i = 0; i < count; ++i) {
    q = NextContent(q, end);
    if (q == end) {
      return RefuseAt(q, "the file ends after " + std::to_string(i) + " of its " +
                             std::to_string(count) + " face lines.");
    }
    std::int32_t corners = 0;
    if (!ReadInt(q, "corner count", corners)) return false;
    // Each index takes a digit and a blank at least: a corner count the rest
    // of the text cannot hold is refused before a face is made for it.
    if (2 * std::int64_t{corners} > (end - q) + 1) {
      return RefuseAt(q, "the corner count " + std::to_string(corners) +
                             " is more than the rest of the file can hold.");
    }
    // Built in place, never null: the list was made with room for `count`.
    Face& face = *list.AddNew(corners);
    for (std::int32_t k = 0; k < corners; ++k) {
      std::int32_t index = 0;
      const TokenResult result = ScanIntToken(q, end, index);
      if (result != TokenResult::kOk) [[unlikely]] {
        if (result != TokenResult::kMissing) return RefuseToken(q, "face index", result, false);
        return RefuseAt(q, "the face lists " + std::to_string(k) + " of its " +
                               std::to_string(corners) + " vertex indices.");
      }
      if (index >= vertexCount) [[unlikely]] {
        return RefuseAt(q, "the face index " + std::to_string(index) +
                               " is not below the vertex count " + std::to_string(vertexCount) +
                               ".");
      }
      face.Append(index);
      q = SkipBlanks(q, end);
    }
    q = SkipLine(q, end);
  }
  p = q;
  return true;
}

bool OffParser::RefuseToken(const char* at, std::string_view what, TokenResult result,
                            bool isFloat) {
  const std::string name = "the " + std::string(what);
  const std::string token = Quote(at, TokenEnd(at, end));
  switch (result) {
    case TokenResult::kMissing:
      return RefuseAt(at, at == end ? "the file ends before " + name + "." : name + " is missing.");
    case TokenResult::kNegative:
      return RefuseAt(at, name + " " + token + " is below 0.");
    case TokenResult::kTooLarge:
      return RefuseAt(at, name + " " + token +
                              (isFloat ? " is too large for a 32-bit float."
                                       : " is larger than 2147483647."));
    case TokenResult::kMalformed:
    case TokenResult::kOk:
      break;
  }
  return RefuseAt(at, name + " " + token +
                          (isFloat ? " is not a decimal number."
                                   : " is not an unsigned decimal integer."));
}

bool OffParser::RefuseAt(const char* at, std::string text) {
  const std::int64_t line = LineNumberAt(begin, end, at);
  refusal = {kCaption, "Line " + std::to_string(line) + ": " + text, {std::move(text), line}};
  return false;
}

bool OffParser::RefuseAsFace(const char* at, std::string reason) {
  refusal = {"face", "face", {std::move(reason), LineNumberAt(begin, end, at)}};
  return false;
}

// The one place a notice is shown and the slot written, so each refusal shows
// exactly one notice and a half-built mesh never reaches the caller.
bool ParseInto(std::string_view text, std::string_view fileName, Mesh*& slot, MeshRefusal* why) {
  OffParser parser(text);
  std::unique_ptr<Mesh> mesh = parser.Run();
  if (mesh == nullptr) {
    const Refusal& refusal = parser.GetRefusal();
    if (why != nullptr) *why = refusal.why;
    if (refusal.caption != kCaption || fileName.empty()) {
      ShowMessageBox(refusal.caption, refusal.text);
    } else {
      ShowMessageBox(refusal.caption, std::string(fileName) + ": " + refusal.text);
    }
    return false;
  }
  slot = mesh.release();
  return true;
}

}  // namespace

std::string MeshRefusal::Text() const {
  return line > 0 ? "Line " + std::to_string(line) + ": " + reason : reason;
}

bool MeshReader::Read(const std::string& fileName, Mesh*& slot, MeshRefusal* why) const {
  WholeFile file;
  switch (file.Load(fileName)) {
    case WholeFile::Result::kRead:
      break;
    case WholeFile::Result::kUnreadable:
      if (why != nullptr) *why = {file.Reason(), 0};
      ShowMessageBox("face", "face");
      return false;
    case WholeFile::Result::kTooLarge: {
      const std::string reason = "the file's " + std::to_string(file.FileSize()) + " bytes do not fit in memory.";
      if (why != nullptr) *why = {reason, 0};
      ShowMessageBox(kCaption, fileName + ": " + reason);
      return false;
    }
  }
  // An empty name cannot have opened, so it cannot be mistaken for Parse.
  return ParseInto(file.Text(), fileName, slot, why);
}

bool MeshReader::Parse(std::string_view text, Mesh*& slot, MeshRefusal* why) const {
  return ParseInto(text, {}, slot, why);
}

bool MeshReader::Parse(std::string_view text, std::string_view sourceName, Mesh*& slot,
                       MeshRefusal* why) const {
  return ParseInto(text, sourceName, slot, why);
}
