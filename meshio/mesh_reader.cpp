#include "meshio/mesh_reader.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "geometry/mesh.h"
#include "meshio/off_tokens.h"
#include "platform/message_box.h"
#include "platform/whole_file.h"

namespace {

constexpr std::string_view kCaption = "Cannot read mesh file";

struct Refusal {
  std::string_view caption;
  std::string text;  // without the file name
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

// One forward pass over the text. Every step either moves on or records the
// refusal and returns false, so the first fault is the only one reported.
class OffParser {
 public:
  explicit OffParser(std::string_view text) : p(text.data()), end(text.data() + text.size()) {}

  // The mesh the text describes, or null once GetRefusal() says why not.
  std::unique_ptr<Mesh> Run();
  const Refusal& GetRefusal() const { return refusal; }

 private:
  struct Counts {
    std::int32_t vertices = 0;
    std::int32_t faces = 0;
    std::int64_t line = 0;  // where they stand
  };

  bool ReadHeader();
  bool ReadCounts(Counts& counts);
  bool CheckRoom(const Counts& counts);
  bool ReadVertices(VertexList& list, std::int32_t count);
  bool ReadFaces(FaceList& list, std::int32_t count, std::int32_t vertexCount);

  bool StartLine();
  void SkipBlanks() {
    while (p != end && IsBlank(*p)) ++p;
  }
  void SkipLine();
  bool ReadInt(std::string_view what, std::int32_t& value);
  bool ReadFloat(std::string_view what, float& value);

  bool Refuse(std::string text) { return RefuseAt(line, std::move(text)); }
  bool RefuseAt(std::int64_t at, std::string text);
  bool RefuseAsFace();
  bool RefuseToken(std::string_view what, TokenResult result, bool isFloat);

  const char* p;
  const char* const end;
  std::int64_t line = 1;  // of the character at p
  bool colorsOrNormals = false;
  Refusal refusal;
};

std::unique_ptr<Mesh> OffParser::Run() {
  Counts counts;
  if (!ReadHeader() || !ReadCounts(counts)) return nullptr;
  // Refused where the vertex lines would begin, as the format's first reader
  // did, so that a broken counts line is what a COFF file reports first.
  if (colorsOrNormals) {
    RefuseAsFace();
    return nullptr;
  }
  if (!CheckRoom(counts)) return nullptr;
  auto mesh = std::make_unique<Mesh>(counts.vertices, counts.faces);
  if (!ReadVertices(mesh->GetVertices(), counts.vertices) ||
      !ReadFaces(mesh->GetFaces(), counts.faces, counts.vertices)) {
    return nullptr;
  }
  return mesh;
}

bool OffParser::ReadHeader() {
  if (!StartLine()) return true;  // no counts either: ReadCounts says so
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
  const bool keyword = end - q >= 3 && q[0] == 'O' && q[1] == 'F' && q[2] == 'F' &&
                       (end - q == 3 || EndsToken(q[3]));
  if (!keyword) return true;
  if (letters >= 5) return RefuseAsFace();
  colorsOrNormals = sawColorsOrNormals;
  p = q + 3;
  SkipBlanks();
  if (p != end && *p != '\r' && *p != '\n') {
    return Refuse("unexpected text " + Quote(p, TokenEnd(p, end)) + " after the keyword OFF.");
  }
  SkipLine();
  return true;
}

bool OffParser::ReadCounts(Counts& counts) {
  if (!StartLine()) return Refuse("the file ends before the counts line.");
  counts.line = line;
  if (!ReadInt("vertex count", counts.vertices) || !ReadInt("face count", counts.faces)) {
    return false;
  }
  std::int32_t edges = 0;  // checked like any count, then of no use
  if (p != end && !EndsToken(*p) && !ReadInt("edge count", edges)) return false;
  SkipLine();
  return true;
}

bool OffParser::CheckRoom(const Counts& counts) {
  // The shortest vertex line is "0 0 0" and the shortest face line "0", each
  // with its line feed, which the very last line may go without. Counts that
  // cannot fit are refused before any storage is taken for them.
  const std::int64_t needed = 6 * std::int64_t{counts.vertices} + 2 * std::int64_t{counts.faces};
  const std::int64_t left = end - p;
  if (needed <= left + 1) return true;
  return RefuseAt(counts.line, "the counts " + std::to_string(counts.vertices) + " and " +
                                   std::to_string(counts.faces) + " announce more lines than the " +
                                   std::to_string(left) + " bytes after the counts line can hold.");
}

bool OffParser::ReadVertices(VertexList& list, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (!StartLine()) {
      return Refuse("the file ends after " + std::to_string(i) + " of its " +
                    std::to_string(count) + " vertex lines.");
    }
    Vector3 v;
    if (!ReadFloat("x coordinate", v.x) || !ReadFloat("y coordinate", v.y) ||
        !ReadFloat("z coordinate", v.z)) {
      return false;
    }
    SkipLine();
    list.Append(v);
  }
  return true;
}

bool OffParser::ReadFaces(FaceList& list, std::int32_t count, std::int32_t vertexCount) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (!StartLine()) {
      return Refuse("the file ends after " + std::to_string(i) + " of its " +
                    std::to_string(count) + " face lines.");
    }
    std::int32_t corners = 0;
    if (!ReadInt("corner count", corners)) return false;
    // Each index takes a digit and a blank at least: a corner count the rest
    // of the text cannot hold is refused before a face is made for it.
    if (2 * std::int64_t{corners} > (end - p) + 1) {
      return Refuse("the corner count " + std::to_string(corners) +
                    " is more than the rest of the file can hold.");
    }
    Face face(corners);
    for (std::int32_t k = 0; k < corners; ++k) {
      if (p == end || EndsToken(*p)) {
        return Refuse("the face lists " + std::to_string(k) + " of its " + std::to_string(corners) +
                      " vertex indices.");
      }
      std::int32_t index = 0;
      if (!ReadInt("face index", index)) return false;
      if (index >= vertexCount) {
        return Refuse("the face index " + std::to_string(index) +
                      " is not below the vertex count " + std::to_string(vertexCount) + ".");
      }
      face.Append(index);
    }
    list.AddCopy(face);
    SkipLine();
  }
  return true;
}

// Passes over blank and comment lines and the blanks that open the next line;
// false when the text ends first. A carriage return where content should
// begin makes the line blank, as it ends every token.
bool OffParser::StartLine() {
  for (;;) {
    SkipBlanks();
    if (p == end) return false;
    if (*p != '\r' && *p != '\n' && *p != '#') return true;
    SkipLine();
  }
}

void OffParser::SkipLine() {
  if (p == end) return;  // an empty view may have no storage for memchr
  const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
  if (feed == nullptr) {
    p = end;
    return;
  }
  p = static_cast<const char*>(feed) + 1;
  ++line;
}

bool OffParser::ReadInt(std::string_view what, std::int32_t& value) {
  const TokenResult result = ScanIntToken(p, end, value);
  if (result != TokenResult::kOk) [[unlikely]] {
    return RefuseToken(what, result, false);
  }
  SkipBlanks();
  return true;
}

bool OffParser::ReadFloat(std::string_view what, float& value) {
  const TokenResult result = ScanFloatToken(p, end, value);
  if (result != TokenResult::kOk) [[unlikely]] {
    return RefuseToken(what, result, true);
  }
  SkipBlanks();
  return true;
}

bool OffParser::RefuseToken(std::string_view what, TokenResult result, bool isFloat) {
  const std::string name = "the " + std::string(what);
  const std::string token = Quote(p, TokenEnd(p, end));
  switch (result) {
    case TokenResult::kMissing:
      return Refuse(p == end ? "the file ends before " + name + "." : name + " is missing.");
    case TokenResult::kNegative:
      return Refuse(name + " " + token + " is below 0.");
    case TokenResult::kTooLarge:
      return Refuse(
          name + " " + token +
          (isFloat ? " is too large for a 32-bit float." : " is larger than 2147483647."));
    case TokenResult::kMalformed:
    case TokenResult::kOk:
      break;
  }
  return Refuse(name + " " + token +
                (isFloat ? " is not a decimal number." : " is not an unsigned decimal integer."));
}

bool OffParser::RefuseAt(std::int64_t at, std::string text) {
  refusal = {kCaption, "Line " + std::to_string(at) + ": " + std::move(text)};
  return false;
}

bool OffParser::RefuseAsFace() {
  refusal = {"face", "face"};
  return false;
}

// The one place a notice is shown and the slot written, so each refusal shows
// exactly one notice and a half-built mesh never reaches the caller.
bool ParseInto(std::string_view text, std::string_view fileName, Mesh*& slot) {
  OffParser parser(text);
  std::unique_ptr<Mesh> mesh = parser.Run();
  if (mesh == nullptr) {
    const Refusal& refusal = parser.GetRefusal();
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

bool MeshReader::Read(const std::string& fileName, Mesh*& slot) const {
  WholeFile file;
  switch (file.Load(fileName)) {
    case WholeFile::Result::kRead:
      break;
    case WholeFile::Result::kUnreadable:
      ShowMessageBox("face", "face");
      return false;
    case WholeFile::Result::kTooLarge:
      ShowMessageBox(kCaption, fileName + ": the file's " + std::to_string(file.FileSize()) +
                                   " bytes do not fit in memory.");
      return false;
  }
  // An empty name cannot have opened, so it cannot be mistaken for Parse.
  return ParseInto(file.Text(), fileName, slot);
}

bool MeshReader::Parse(std::string_view text, Mesh*& slot) const {
  return ParseInto(text, {}, slot);
}

bool MeshReader::Parse(std::string_view text, std::string_view sourceName, Mesh*& slot) const {
  return ParseInto(text, sourceName, slot);
}
