#include "meshio/iges_writer.h"

#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "meshio/cad_text.h"

namespace {

constexpr std::size_t kRecordWidth = 80;
// The free-format text of the Start and Global records ends at column 72,
// that of the Parameter Data at column 64.
constexpr std::size_t kGlobalWidth = 72;
constexpr std::size_t kParameterWidth = 64;
// Hollerith strings are kept short enough for one Global record.
constexpr std::size_t kLongestString = 64;

// `value` right-justified in `width` columns.
std::string Field(std::string_view value, std::size_t width) {
  return std::string(value.size() < width ? width - value.size() : 0, ' ') + std::string(value);
}

std::string Field(long value, std::size_t width) { return Field(std::to_string(value), width); }

// One record: `text` padded to column 72, then the section letter and the
// record's number in it.
class Section {
 public:
  explicit Section(char letter) : letter_(letter) {}

  void Add(std::string_view text) {
    records_ += text;
    records_.append(kGlobalWidth - text.size(), ' ');
    records_ += letter_;
    records_ += Field(static_cast<long>(++count_), 7);
    records_ += '\n';
  }
  int Count() const { return count_; }
  char Letter() const { return letter_; }
  const std::string& Records() const { return records_; }

 private:
  char letter_;
  int count_ = 0;
  std::string records_;
};

// Packs parameters, each with its delimiter, into lines of at most `width`
// columns without breaking one.
std::vector<std::string> Pack(const std::vector<std::string>& parameters, std::size_t width) {
  std::vector<std::string> lines(1);
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    const std::string item = parameters[k] + (k + 1 < parameters.size() ? "," : ";");
    if (lines.back().size() + item.size() > width) lines.emplace_back();
    lines.back() += item;
  }
  return lines;
}

std::string Real(double value) { return CadReal(value, 'D'); }

std::string Real(float value) { return CadReal(value, 'D'); }

std::string Digits(int value, std::size_t width) {
  std::string text = std::to_string(value < 0 ? -value : value);
  return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

// "15H20240501.123456": the date form of IGES 5.3, with a four-digit year.
std::string IgesTime(const CadTime& t) {
  return "15H" + Digits(t.year, 4) + Digits(t.month, 2) + Digits(t.day, 2) + "." +
         Digits(t.hour, 2) + Digits(t.minute, 2) + Digits(t.second, 2);
}

float LargestCoordinate(const PatchPoints& points) {
  float largest = 0.0f;
  for (const Vector3& p : points) {
    for (float c : {p.x, p.y, p.z}) largest = std::fmax(largest, std::fabs(c));
  }
  return largest;
}

std::vector<std::string> GlobalParameters(const PatchPoints& points, const CadFileHeader& header) {
  const std::string part = IgesString(header.partName, kLongestString);
  const std::string time = IgesTime(header.time);
  return {
      "1H,", "1H;",                                   // the delimiters
      part,                                           // the product, as we name it
      IgesString(header.fileName, kLongestString),
      "6HVeskel",                                     // the system that wrote it
      IgesString("Veskel " + header.programVersion, kLongestString),
      "32", "38", "6", "308", "15",                   // integer bits, float and double ranges
      part,                                           // the product, as the receiver names it
      "1.",                                           // model space scale
      "2", "2HMM",                                    // units: millimetres
      "1", "0.01",                                    // line weights: one, of 0.01 mm
      time,
      Real(CadUncertainty(points)),                   // the smallest distance that counts
      Real(LargestCoordinate(points)),
      "", "",                                         // author and organisation
      "11",                                           // IGES 5.3
      "0",                                            // no drafting standard
      time,                                           // the model's last change
  };
}

// Entity 128 with the patch's numbers.
std::vector<std::string> SurfaceParameters(const PatchPoints& points) {
  std::vector<std::string> p = {"128", "3", "3", "3", "3",
                                "0", "0",   // open both ways
                                "1",        // polynomial: all weights equal
                                "0", "0"};  // not periodic
  for (int direction = 0; direction < 2; ++direction) {
    for (const char* knot : {"0.", "0.", "0.", "0.", "1.", "1.", "1.", "1."}) p.emplace_back(knot);
  }
  for (int k = 0; k < 16; ++k) p.emplace_back("1.");
  for (std::size_t j = 0; j < 4; ++j) {
    for (std::size_t i = 0; i < 4; ++i) {
      const Vector3& point = points[4 * i + j];
      for (float c : {point.x, point.y, point.z}) p.push_back(Real(c));
    }
  }
  for (const char* bound : {"0.", "1.", "0.", "1."}) p.emplace_back(bound);
  return p;
}

}  // namespace

std::string FormatIges(const PatchPoints& points, const CadFileHeader& header) {
  Section start('S');
  start.Add(PrintableAscii("Bicubic Bezier patch written by Veskel " + header.programVersion,
                           kGlobalWidth));
  Section global('G');
  for (const std::string& line : Pack(GlobalParameters(points, header), kGlobalWidth)) global.Add(line);

  constexpr int kEntity = 1;  // the Directory Entry's first record
  Section parameters('P');
  for (const std::string& line : Pack(SurfaceParameters(points), kParameterWidth)) {
    parameters.Add(line + std::string(kParameterWidth - line.size(), ' ') + Field(kEntity, 8));
  }

  // Status 00000000: visible, independent, geometry, its own hierarchy.
  Section entries('D');
  entries.Add(Field(128, 8) + Field(1, 8) + Field(0, 8) + Field(0, 8) + Field(0, 8) + Field(0, 8) +
              Field(0, 8) + Field(0, 8) + "00000000");
  entries.Add(Field(128, 8) + Field(0, 8) + Field(0, 8) + Field(parameters.Count(), 8) +
              Field(0, 8) + Field("", 8) + Field("", 8) + Field("", 8) + Field(0, 8));

  Section terminate('T');
  // Built by appending: GCC 12 at -O3 warns falsely about "S" + std::string.
  std::string counts;
  for (const Section* s : {&start, &global, &entries, &parameters}) {
    counts += s->Letter();
    counts += Field(s->Count(), 7);
  }
  terminate.Add(counts);
  std::string out;
  out.reserve(kRecordWidth * 32);
  for (const Section* s : {&start, &global, &entries, &parameters, &terminate}) out += s->Records();
  return out;
}
