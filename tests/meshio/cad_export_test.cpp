// The exact patch as STEP and IGES: read back by OpenCASCADE, an independent
// reader, and pinned byte for byte by golden files.

#include <BRepCheck_Analyzer.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Reader.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPControl_Reader.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/cad_header.h"
#include "model/patch_model.h"
#include "geometry/mesh.h"
#include "meshio/cad_text.h"
#include "meshio/iges_writer.h"
#include "meshio/mesh_reader.h"
#include "meshio/patch_export.h"
#include "meshio/step_writer.h"
#include "tests/support/message_log.h"
#include "tests/support/printers.h"

namespace {

PatchPoints PointsOf(const Mesh& net) { return PatchPointsOf(net).value(); }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The nets every read-back runs on: the start-up net, the example net and
// a degenerate form of it, and 20 random ones whose coordinates span several orders of magnitude, so that
// every number form (fixed, exponent, negative, zero) is written.
struct Net {
  std::string name;
  PatchPoints points;
};

std::vector<Net> TestNets() {
  std::vector<Net> nets = {{"start-up net", PointsOf(*MakeStartupNet())}};
  Mesh* example = nullptr;
  MessageLog log;
  EXPECT_TRUE(MeshReader().Parse(ReadText(VESKEL_SOURCE_DIR "/docs/example.off"), example));
  if (example != nullptr) {
    nets.push_back({"docs/example.off", PointsOf(*example)});
    delete example;
    // A side shrunk to a point, as in a three-sided patch: an edge that a
    // reader must take as degenerate. (A patch closed on itself is read
    // back, but as a periodic surface with other poles.)
    PatchPoints collapsed = nets.back().points;
    for (std::size_t k = 1; k < 4; ++k) collapsed[k] = collapsed[0];
    nets.push_back({"example with row 0 at one point", collapsed});
  }
  std::mt19937 random(20240501);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_int_distribution<int> exponent(-6, 6);
  std::uniform_int_distribution<int> farExponent(-30, 30);
  for (int n = 0; n < 20; ++n) {
    PatchPoints points;
    const float scale = std::ldexp(1.0f, exponent(random));
    for (Vector3& p : points) {
      p = {scale * unit(random), scale * unit(random), scale * unit(random)};
      if (n % 5 == 0) p.x = std::ldexp(p.x, farExponent(random));  // far apart in size
    }
    nets.push_back({"random net " + std::to_string(n), points});
  }
  return nets;
}

// The patch in double from the float control points, in Bernstein form.
gp_Pnt Evaluate(const PatchPoints& points, double u, double v) {
  auto bernstein = [](double t, double b[4]) {
    const double s = 1.0 - t;
    b[0] = s * s * s;
    b[1] = 3.0 * s * s * t;
    b[2] = 3.0 * s * t * t;
    b[3] = t * t * t;
  };
  double bu[4], bv[4];
  bernstein(u, bu);
  bernstein(v, bv);
  double x = 0, y = 0, z = 0;
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      const Vector3& p = points[4 * r + c];
      const double w = bu[r] * bv[c];
      x += w * p.x;
      y += w * p.y;
      z += w * p.z;
    }
  }
  return {x, y, z};
}

double LargestCoordinate(const PatchPoints& points) {
  double largest = 0;
  for (const Vector3& p : points) {
    largest = std::max({largest, std::fabs(double(p.x)), std::fabs(double(p.y)), std::fabs(double(p.z))});
  }
  return largest;
}

CadFileHeader FixedHeader(const std::string& fileName) {
  CadFileHeader header;
  header.fileName = fileName;
  header.partName = fileName.substr(0, fileName.rfind('.'));
  header.time = {2024, 5, 1, 12, 34, 56, 120};
  header.programVersion = "9.8.7";
  return header;
}

// A file of its own per test, removed when the test ends.
class TempFile {
 public:
  TempFile(const std::string& suffix, const std::string& bytes)
      : path_(testing::TempDir() + "veskel_cad_" + std::to_string(::getpid()) + suffix) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// OpenCASCADE's readers print their progress; the tests need only the shape.
void QuietOpenCascade() {
  const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
  messenger->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
}

TopoDS_Shape ReadWithOpenCascade(ExportFormat format, const std::string& path) {
  if (format == ExportFormat::kStep) {
    STEPControl_Reader reader;
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return {};
    reader.TransferRoots();
    return reader.OneShape();
  }
  IGESControl_Reader reader;
  if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return {};
  reader.TransferRoots();
  return reader.OneShape();
}

// Which side of the parameter square a pcurve runs along: 0 for v = 0, 1 for
// u = 1, 2 for v = 1, 3 for u = 0, -1 for none.
int SideOf(const Handle(Geom2d_Curve)& curve, double first, double last) {
  int side = -1;
  for (int k = 0; k <= 4; ++k) {
    const gp_Pnt2d p = curve->Value(first + (last - first) * k / 4);
    int here = -1;
    if (std::fabs(p.Y()) < 1e-9) here = 0;
    else if (std::fabs(p.X() - 1) < 1e-9) here = 1;
    else if (std::fabs(p.Y() - 1) < 1e-9) here = 2;
    else if (std::fabs(p.X()) < 1e-9) here = 3;
    // The corners lie on two sides: the middle samples decide.
    if (k == 2) side = here;
    if (here < 0) return -1;
  }
  return side;
}

// OpenCASCADE finds one valid face on our surface: degree 3 by 3, our 16
// poles to the bit, Bezier knots, the boundary on the square's four sides,
// and the same points as our patch across a 50 by 50 grid.
TEST(CadExport, OpenCascadeReadsThePatchBack) {
  QuietOpenCascade();
  int exponents = 0;  // files with a real in exponent form, which must be among them
  for (const Net& net : TestNets()) {
    for (ExportFormat format : {ExportFormat::kStep, ExportFormat::kIges}) {
      SCOPED_TRACE(net.name + " as " + std::string(ExportFormatName(format)));
      const std::string suffix(ExportFormatSuffix(format));
      std::string bytes;
      ASSERT_EQ(WritePatch(format, net.points, FixedHeader("patch" + suffix),
                           [&](std::string_view b) {
                             bytes += b;
                             return true;
                           }),
                ExportResult::kOk);
      if (bytes.find(format == ExportFormat::kStep ? "E-" : "D-") != std::string::npos) ++exponents;
      const TempFile file(suffix, bytes);
      const TopoDS_Shape shape = ReadWithOpenCascade(format, file.path());
      ASSERT_FALSE(shape.IsNull()) << "OpenCASCADE read nothing";
      EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());

      std::vector<TopoDS_Face> faces;
      for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) faces.push_back(TopoDS::Face(f.Current()));
      ASSERT_EQ(faces.size(), 1u);
      const TopoDS_Face& face = faces[0];
      Handle(Geom_Surface) geometry = BRep_Tool::Surface(face);
      if (auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(geometry)) {
        geometry = trimmed->BasisSurface();
      }
      const auto surface = Handle(Geom_BSplineSurface)::DownCast(geometry);
      ASSERT_FALSE(surface.IsNull()) << "the face's surface is a " << geometry->DynamicType()->Name();

      ASSERT_EQ(surface->UDegree(), 3);
      ASSERT_EQ(surface->VDegree(), 3);
      ASSERT_EQ(surface->NbUPoles(), 4);
      ASSERT_EQ(surface->NbVPoles(), 4);
      EXPECT_FALSE(surface->IsURational() || surface->IsVRational());
      for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
          const gp_Pnt pole = surface->Pole(r + 1, c + 1);
          const Vector3& ours = net.points[std::size_t(4 * r + c)];
          EXPECT_TRUE(pole.X() == double(ours.x) && pole.Y() == double(ours.y) && pole.Z() == double(ours.z))
              << "pole " << 4 * r + c << ": (" << pole.X() << ", " << pole.Y() << ", " << pole.Z() << ")";
        }
      }
      for (bool u : {true, false}) {
        const int count = u ? surface->NbUKnots() : surface->NbVKnots();
        ASSERT_EQ(count, 2);
        for (int k = 1; k <= 2; ++k) {
          EXPECT_EQ(u ? surface->UKnot(k) : surface->VKnot(k), k - 1.0);
          EXPECT_EQ(u ? surface->UMultiplicity(k) : surface->VMultiplicity(k), 4);
        }
      }

      // The face covers the whole square, bounded by its four sides.
      double u0, u1, v0, v1;
      BRepTools::UVBounds(face, u0, u1, v0, v1);
      EXPECT_NEAR(u0, 0, 1e-12);
      EXPECT_NEAR(u1, 1, 1e-12);
      EXPECT_NEAR(v0, 0, 1e-12);
      EXPECT_NEAR(v1, 1, 1e-12);
      std::multiset<int> sides;
      for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        double first, last;
        const Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(TopoDS::Edge(e.Current()), face, first, last);
        ASSERT_FALSE(pcurve.IsNull());
        sides.insert(SideOf(pcurve, first, last));
      }
      EXPECT_EQ(sides, (std::multiset<int>{0, 1, 2, 3}));

      // The face's normal is the patch's, Su x Sv.
      if (format == ExportFormat::kStep) {
        EXPECT_EQ(face.Orientation(), TopAbs_FORWARD);
      }

      const double tolerance = 1e-12 * LargestCoordinate(net.points);
      for (int i = 0; i < 50; ++i) {
        for (int j = 0; j < 50; ++j) {
          const double u = i / 49.0, v = j / 49.0;
          const gp_Pnt theirs = surface->Value(u, v);
          const gp_Pnt ours = Evaluate(net.points, u, v);
          ASSERT_LE(theirs.Distance(ours), tolerance) << "at (" << u << ", " << v << ")";
        }
      }
    }
  }
  EXPECT_GE(exponents, 4);
}

// The tolerance either file states follows the net's size, and OpenCASCADE
// keeps all 16 poles of a valid face from 1e-6 mm up to the largest net the
// program computes (2^100); a smaller net is refused before a byte.
TEST(CadExport, TheToleranceSuitsTheNetAndTooSmallANetIsRefused) {
  QuietOpenCascade();
  // The example's shape, with 1 unit across its bounding box: its points
  // times `extent` span `extent`.
  const PatchPoints example = TestNets()[1].points;
  const double across = CadExtent(example);
  const auto scaled = [&](double extent) {
    PatchPoints points = example;
    for (Vector3& p : points) {
      p = {float(p.x / across * extent), float(p.y / across * extent), float(p.z / across * extent)};
    }
    return points;
  };
  struct Case {
    double extent;
    bool written;
  };
  const Case cases[] = {
      {1e-20, false}, {1e-9, false}, {0.999e-6, false}, {1.001e-6, true}, {1e-3, true},
      {1.0, true},    {1e3, true},   {1e6, true},
      {1.5e30, true},  // coordinates up to 2^100
  };
  for (const Case& c : cases) {
    const PatchPoints points = scaled(c.extent);
    for (ExportFormat format : {ExportFormat::kStep, ExportFormat::kIges}) {
      SCOPED_TRACE(std::to_string(c.extent) + " mm as " + std::string(ExportFormatName(format)));
      const std::string suffix(ExportFormatSuffix(format));
      std::string bytes;
      const ExportResult result = WritePatch(format, points, FixedHeader("patch" + suffix), [&](std::string_view b) {
        bytes += b;
        return true;
      });
      if (!c.written) {
        EXPECT_EQ(result, ExportResult::kPatchTooSmall);
        EXPECT_EQ(bytes, "");
        continue;
      }
      ASSERT_EQ(result, ExportResult::kOk);
      EXPECT_LE(LargestCoordinate(points), 0x1p100);
      const double tolerance = std::min(1e-7, 1e-7 * CadExtent(points));
      EXPECT_EQ(CadUncertainty(points), tolerance);
      // Written where each format states it: STEP's entity joined from its
      // lines, IGES's parameter whole in one record.
      const std::string stated = CadReal(tolerance, format == ExportFormat::kStep ? 'E' : 'D');
      std::string joined = bytes;
      for (std::size_t at; (at = joined.find("\n  ")) != std::string::npos;) joined.erase(at, 3);
      EXPECT_NE(joined.find(format == ExportFormat::kStep ? "LENGTH_MEASURE(" + stated + ")" : stated + ","),
                std::string::npos)
          << stated;
      if (c.extent >= 1.0) {
        EXPECT_EQ(tolerance, kCadTolerance) << "a net of 1 mm and more: as before";
      }
      const TempFile file(suffix, bytes);
      const TopoDS_Shape shape = ReadWithOpenCascade(format, file.path());
      ASSERT_FALSE(shape.IsNull());
      EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
      TopExp_Explorer f(shape, TopAbs_FACE);
      ASSERT_TRUE(f.More());
      Handle(Geom_Surface) geometry = BRep_Tool::Surface(TopoDS::Face(f.Current()));
      if (auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(geometry)) {
        geometry = trimmed->BasisSurface();
      }
      const auto surface = Handle(Geom_BSplineSurface)::DownCast(geometry);
      ASSERT_FALSE(surface.IsNull());
      ASSERT_EQ(surface->NbUPoles() * surface->NbVPoles(), 16);
      for (int k = 0; k < 16; ++k) {
        const gp_Pnt pole = surface->Pole(k / 4 + 1, k % 4 + 1);
        const Vector3& ours = points[std::size_t(k)];
        EXPECT_TRUE(pole.X() == double(ours.x) && pole.Y() == double(ours.y) && pole.Z() == double(ours.z))
            << "pole " << k;
      }
    }
  }
}

// What a layout change does to the file shows as a diff against these.
// VESKEL_UPDATE_GOLDEN=1 rewrites them from the writers.
TEST(CadExport, SmallFilesMatchTheirGoldenBytes) {
  // Every number form: zero and its negative, an exponent either way, a
  // third, the float extremes, a whole number past 2^24.
  PatchPoints points;
  for (std::size_t k = 0; k < 16; ++k) {
    points[k] = {float(k / 4) / 3.0f, 0.0f, float(k % 4) / 3.0f};
  }
  points[5].y = -0.0f;
  points[6].y = 1e-5f;
  points[9].y = -2.5e7f;
  points[10].y = FLT_MAX;
  points[15].y = std::bit_cast<float>(std::uint32_t{1});  // the smallest float
  points[0].x = 16777216.0f;
  for (ExportFormat format : {ExportFormat::kStep, ExportFormat::kIges}) {
    const std::string suffix(ExportFormatSuffix(format));
    SCOPED_TRACE(suffix);
    CadFileHeader header = FixedHeader("patch" + suffix);
    header.partName = "Fläche 'A'";
    const std::string bytes =
        format == ExportFormat::kStep ? FormatStep(points, header) : FormatIges(points, header);
    const std::string golden = VESKEL_SOURCE_DIR "/tests/meshio/golden/patch" + suffix;
    if (const char* update = std::getenv("VESKEL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      std::ofstream(golden, std::ios::binary) << bytes;
    }
    const std::string expected = ReadText(golden);
    if (bytes != expected) {
      const std::string actual = testing::TempDir() + "patch" + suffix;
      std::ofstream(actual, std::ios::binary) << bytes;
      ADD_FAILURE() << "differs from " << golden << "; written: " << actual;
    }
  }
}

// The fixed columns of IGES, checked on every file the read-back writes too.
void ExpectIgesLayout(const std::string& iges) {
  std::vector<std::string> records;
  for (std::size_t at = 0; at < iges.size();) {
    const std::size_t end = iges.find('\n', at);
    ASSERT_NE(end, std::string::npos) << "the last record ends in LF";
    records.push_back(iges.substr(at, end - at));
    at = end + 1;
  }
  std::string letters;
  int count[128] = {};
  for (const std::string& r : records) {
    ASSERT_EQ(r.size(), 80u) << r;
    const char letter = r[72];
    if (letters.empty() || letters.back() != letter) letters += letter;
    const int number = ++count[int(letter)];
    EXPECT_EQ(r.substr(73), std::string(7 - std::to_string(number).size(), ' ') + std::to_string(number)) << r;
    if (letter == 'P') {
      EXPECT_EQ(r[64], ' ') << r;
      EXPECT_EQ(r.substr(64, 8), "       1") << "the Directory Entry it belongs to: " << r;
    }
  }
  EXPECT_EQ(letters, "SGDPT");
  char terminate[33];
  std::snprintf(terminate, sizeof terminate, "S%7dG%7dD%7dP%7d", count['S'], count['G'], count['D'], count['P']);
  EXPECT_EQ(records.back().substr(0, 32), terminate);
  // The entry's count of parameter records.
  const std::string& entry2 = records[std::size_t(count['S'] + count['G'] + 1)];
  EXPECT_EQ(std::stoi(entry2.substr(24, 8)), count['P']);
}

TEST(CadExport, IgesRecordsKeepTheirColumnsAndSteppedLinesStayShort) {
  for (const Net& net : TestNets()) {
    SCOPED_TRACE(net.name);
    ExpectIgesLayout(FormatIges(net.points, FixedHeader("patch.igs")));
    const std::string step = FormatStep(net.points, FixedHeader("patch.step"));
    std::size_t longest = 0;
    for (std::size_t at = 0; at < step.size();) {
      const std::size_t end = step.find('\n', at);
      longest = std::max(longest, end - at);
      at = end + 1;
    }
    EXPECT_LE(longest, 80u);
  }
  // Long names: the Global section holds them within its records.
  CadFileHeader header = FixedHeader(std::string(200, 'n') + ".igs");
  header.partName = std::string(150, 'p');
  const std::string iges = FormatIges(TestNets()[0].points, header);
  ExpectIgesLayout(iges);
  EXPECT_NE(iges.find("64H" + std::string(64, 'p') + ","), std::string::npos);
}

// Reals: a decimal point always, the shortest digits that give back the
// float's value as a double, and so the float itself.
TEST(CadText, RealsReadBackToTheFloatsValue) {
  struct Case {
    float value;
    const char* step;
  };
  const Case cases[] = {
      {0.0f, "0."},
      {-0.0f, "-0."},
      {1.0f, "1."},
      {-3.0f, "-3."},
      {0.5f, "0.5"},
      {0.1f, "0.10000000149011612"},
      {1.0f / 3.0f, "0.3333333432674408"},
      {1e-5f, "9.999999747378752E-06"},
      {16777216.0f, "16777216."},
      {1e20f, "100000002004087734272."},
      {FLT_MAX, "3.4028234663852886E+38"},
      {-FLT_MIN, "-1.1754943508222875E-38"},
      {std::bit_cast<float>(std::uint32_t{1}), "1.401298464324817E-45"},
  };
  for (const Case& c : cases) {
    char text[kCadRealRoom + 1];
    const std::string step(text, PutCadReal(text, c.value, 'E'));
    EXPECT_EQ(step, c.step);
    std::string iges(text, PutCadReal(text, c.value, 'D'));
    std::replace(iges.begin(), iges.end(), 'D', 'E');
    EXPECT_EQ(iges, step) << "IGES differs only in its exponent letter";
    double asDouble = NAN;
    float asFloat = NAN;
    std::from_chars(step.data(), step.data() + step.size(), asDouble);
    std::from_chars(step.data(), step.data() + step.size(), asFloat);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(asDouble), std::bit_cast<std::uint64_t>(double(c.value))) << step;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(asFloat), std::bit_cast<std::uint32_t>(c.value)) << step;
  }
}

TEST(CadText, StringsInEachFormatsOwnAlphabet) {
  struct Case {
    std::string text;
    std::string step;
    std::string iges;
  };
  const Case cases[] = {
      {"patch", "'patch'", "5Hpatch"},
      {"", "''", ""},
      {"it's a\\b", "'it''s a\\\\b'", "8Hit's a\\b"},
      {"Fläche", "'Fl\\X2\\00E4\\X0\\che'", "6HFl_che"},
      {"日本", "'\\X2\\65E5672C\\X0\\'", "2H__"},
      {"a😀b", "'a\\X4\\0001F600\\X0\\b'", "3Ha_b"},
      {"tab\there", "'tab\\X2\\0009\\X0\\here'", "8Htab_here"},
      {std::string("bad\xff") + "\xc3", "'bad\\X2\\FFFDFFFD\\X0\\'", "5Hbad__"},
      {std::string(70, 'x'), "'" + std::string(70, 'x') + "'", "64H" + std::string(64, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StepString(c.text), c.step);
    EXPECT_EQ(IgesString(c.text, 64), c.iges);
  }
}

TEST(CadExport, RefusesBeforeWritingAByteAndStopsWhenTheSinkFails) {
  PatchPoints points = PointsOf(*MakeStartupNet());
  const CadFileHeader header = FixedHeader("patch.step");
  int calls = 0;
  const ByteSink counting = [&calls](std::string_view) { return ++calls > 0; };
  struct Case {
    std::string name;
    ExportFormat format;
    float bad;
    ExportResult expected;
  };
  const Case cases[] = {
      {"STEP with a NaN", ExportFormat::kStep, std::nanf(""), ExportResult::kNotFinite},
      {"IGES with an infinity", ExportFormat::kIges, -INFINITY, ExportResult::kNotFinite},
      {"a mesh format", ExportFormat::kObj, 0.0f, ExportResult::kWrongFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatchPoints bad = points;
    bad[9].z = c.bad;
    calls = 0;
    EXPECT_EQ(WritePatch(c.format, bad, header, counting), c.expected);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ExportResultMessage(c.expected).empty());
  }
  // A net gathered at one point makes a face no reader takes.
  PatchPoints collapsed;
  collapsed.fill(Vector3(0.25f, -1.5f, 3.0f));
  for (ExportFormat format : {ExportFormat::kStep, ExportFormat::kIges}) {
    calls = 0;
    EXPECT_EQ(WritePatch(format, collapsed, header, counting), ExportResult::kCollapsedPatch);
    EXPECT_EQ(calls, 0);
  }
  // The mesh writer does not take the patch formats.
  const auto net = MakeStartupNet();
  for (ExportFormat format : {ExportFormat::kStep, ExportFormat::kIges}) {
    calls = 0;
    EXPECT_EQ(WriteSurface(format, *net, {}, counting), ExportResult::kWrongFormat);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(WritePatch(format, points, header, [](std::string_view) { return false; }),
              ExportResult::kSinkFailed);
  }
}

TEST(CadExport, FormatsByTheirSuffixes) {
  struct Case {
    std::string path;
    std::optional<ExportFormat> expected;
  };
  const Case cases[] = {
      {"a.step", ExportFormat::kStep}, {"A.STP", ExportFormat::kStep}, {"dir.igs/a.Step", ExportFormat::kStep},
      {"a.igs", ExportFormat::kIges},  {"a.IGES", ExportFormat::kIges}, {"a.st", std::nullopt},
      {"a.stepx", std::nullopt},       {"a.ig", std::nullopt},          {"step", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ExportFormatForPath(c.path), c.expected) << c.path;
}

// The header of a file written now: names from the path, the program's
// version, and the time, fixed by SOURCE_DATE_EPOCH where it is whole
// seconds.
TEST(CadExport, HeaderNamesThePartAfterTheFile) {
  struct Case {
    const char* epoch;  // nullptr: unset
    bool fixed;
  };
  const Case cases[] = {{"1700000000", true}, {"0", true}, {"", false}, {"17e8", false}, {"-5", false},
                        {"253402300800", false}, {nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.epoch ? c.epoch : "unset");
    if (c.epoch) setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
    else unsetenv("SOURCE_DATE_EPOCH");
    const CadFileHeader header = CadHeaderFor("/home/me/Wing Panel.v2.STP");
    EXPECT_EQ(header.fileName, "Wing Panel.v2.STP");
    EXPECT_EQ(header.partName, "Wing Panel.v2");
    EXPECT_FALSE(header.programVersion.empty());
    const CadTime& t = header.time;
    if (c.fixed && std::string(c.epoch) == "0") {
      EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second, t.utcOffsetMinutes}),
                (std::vector<int>{1970, 1, 1, 0, 0, 0, 0}));
    } else if (c.fixed) {
      EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second, t.utcOffsetMinutes}),
                (std::vector<int>{2023, 11, 14, 22, 13, 20, 0}));
    } else {
      EXPECT_GE(t.year, 2024) << "the clock's time";
    }
  }
  unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(CadHeaderFor("/tmp/.step").partName, ".step") << "a dot file's stem is its name";
}

}  // namespace
