// The command line: what it asks for, and the program's answers without a
// display.

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "base/number_text.h"
#include "base/version.h"
#include "model/cad_header.h"
#include "model/export_surface.h"
#include "model/net_properties.h"
#include "model/patch_model.h"
#include "geometry/grid.h"
#include "geometry/mesh.h"
#include "meshio/off_writer.h"
#include "meshio/patch_export.h"
#include "meshio/surface_export.h"
#include "surface/bezier.h"
#include "surface/normals.h"
#include "tests/support/run_program.h"

namespace {

using Mode = CommandLineRequest::Mode;

// Calls ParseArguments in this process, so no program runs. Each row checks the mode and the
// mistake text together; a row that parses must leave the mistake empty. The checks after the loop
// look at what the request keeps of the options' values.
TEST(CommandLineTest, OptionsAreTheProgramsOwnOrTheWindowSystems) {
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    // Compared whole, so a change of wording in the parser needs the same change here; "" in the
    // rows where the parse succeeds.
    std::string mistake;
  };
  // The rows pin how arguments pair up. In "-style fusion net.off" the word after -style is its
  // value, so net.off is the only file; in "-style fusion a.off -- -b.off" the first file is
  // a.off, and "-b.off", taken as a name after "--", is the second and is refused.
  const Case cases[] = {
      {{}, Mode::kWindow, ""},
      {{"net.off"}, Mode::kWindow, ""},
      {{"-"}, Mode::kWindow, ""},
      {{"--", "--help"}, Mode::kWindow, ""},  // a file called "--help"
      {{"-h"}, Mode::kHelp, ""},
      {{"net.off", "--help"}, Mode::kHelp, ""},
      {{"--version"}, Mode::kVersion, ""},
      {{"-style", "fusion", "net.off"}, Mode::kWindow, ""},
      {{"--platform", "offscreen"}, Mode::kWindow, ""},
      {{"-style=fusion", "-reverse"}, Mode::kWindow, ""},
      {{"--versoin"}, Mode::kMistake, "unknown option '--versoin'"},
      {{"-v"}, Mode::kMistake, "unknown option '-v'"},
      {{"net.off", "--help=1"}, Mode::kMistake, "unknown option '--help=1'"},
      {{"-reverse=1"}, Mode::kMistake, "unknown option '-reverse=1'"},
      {{"-style"}, Mode::kMistake, "option '-style' needs a value"},
      {{"--export", "s.obj"}, Mode::kExport, ""},
      {{"--export=s.obj", "--points", "40x30", "net.off"}, Mode::kExport, ""},
      {{"--render", "p.png", "--turn", "-0.5,0.2", "--camera", "-3"}, Mode::kRender, ""},
      {{"--export"}, Mode::kMistake, "option '--export' needs a file name"},
      {{"--export", "s.obj", "--render", "p.png"}, Mode::kMistake,
       "options '--export' and '--render' go alone"},
      {{"--export", "s.obj", "--size", "9x9"}, Mode::kMistake, "option '--size' goes with '--render'"},
      {{"--points", "9"}, Mode::kMistake, "option '--points' goes with '--export' or '--render'"},
      {{"--export", "s.obj", "a.off", "b.off"}, Mode::kMistake, "more than one control net named: 'b.off'"},
      {{"a.off", "extra.off"}, Mode::kMistake, "more than one file named: 'extra.off'"},
      {{"-style", "fusion", "a.off", "--", "-b.off"}, Mode::kMistake, "more than one file named: '-b.off'"},
      {{"--render", "p.png", "--points"}, Mode::kMistake, "option '--points' needs a value"},
      {{"--render", "p.png", "--shade", "zebra", "--zebra=8,vertical"}, Mode::kRender, ""},
      {{"--render", "p.png", "--shade"}, Mode::kMistake, "option '--shade' needs a value"},
      {{"--export", "s.obj", "--shade", "mean"}, Mode::kMistake, "option '--shade' goes with '--render'"},
      {{"--zebra", "8"}, Mode::kMistake, "option '--zebra' goes with '--export' or '--render'"},
      {{"--render", "p.png", "--frame", "--handles", "--turn", "1,2"}, Mode::kRender, ""},
      {{"--render", "p.png", "--frame", "--camera", "-3"}, Mode::kMistake,
       "options '--frame' and '--camera' do not go together"},
      {{"--render", "p.png", "--frame=yes"}, Mode::kMistake, "option '--frame' takes no value"},
      {{"--export", "s.obj", "--handles"}, Mode::kMistake, "option '--handles' goes with '--render'"},
      {{"--frame"}, Mode::kMistake, "option '--frame' goes with '--export' or '--render'"},
      {{"--properties", "net.off"}, Mode::kProperties, ""},
      {{"--properties"}, Mode::kProperties, ""},
      {{"--properties=1"}, Mode::kMistake, "option '--properties' takes no value"},
      {{"--properties", "--export", "s.obj"}, Mode::kMistake, "option '--properties' goes alone"},
      {{"--render", "p.png", "--properties"}, Mode::kMistake, "option '--properties' goes alone"},
      {{"--properties", "--points", "9"}, Mode::kMistake, "option '--points' does not go with '--properties'"},
      {{"--properties", "--frame"}, Mode::kMistake, "option '--frame' does not go with '--properties'"},
      {{"--properties", "a.off", "b.off"}, Mode::kMistake, "more than one control net named: 'b.off'"},
      {{"--render", "p.png", "--overlay", "net", "--iso=8"}, Mode::kRender, ""},
      {{"--render", "p.png", "--iso"}, Mode::kMistake, "option '--iso' needs a value"},
      {{"--export", "s.obj", "--overlay", "net"}, Mode::kMistake, "option '--overlay' goes with '--render'"},
      {{"--iso", "4"}, Mode::kMistake, "option '--iso' goes with '--export' or '--render'"},
      {{"--render", "p.png", "--select=4,5"}, Mode::kRender, ""},
      {{"--export", "s.obj", "--select", "4"}, Mode::kMistake, "option '--select' goes with '--render'"},
  };
  for (const Case& c : cases) {
    // The joined arguments name the failing row, since the rows share the same two checks; the row
    // without arguments gives an empty trace.
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const CommandLineRequest r = ParseArguments(c.args);
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.mistake, c.mistake);
  }
  // The values are kept as the text given: "320x200" stays a string here, and a bad size or range
  // is refused later, when the program acts on it. An option left out is nullopt, as points shows,
  // which is not the same as an empty value. The net's name may begin with "-" because it follows
  // "--".
  const CommandLineRequest r =
      ParseArguments({"--render=p.png", "--size", "320x200", "--turn", "-0.5,0.2", "--", "-net.off"});
  EXPECT_EQ(r.output, "p.png");
  EXPECT_EQ(r.size, "320x200");
  EXPECT_EQ(r.turn, "-0.5,0.2");
  EXPECT_EQ(r.points, std::nullopt);
  EXPECT_EQ(r.net, "-net.off");
  EXPECT_FALSE(r.frame);
  EXPECT_FALSE(r.handles);
  // A flag counts whether it stands before or after the option it goes with: --handles comes
  // before --render here, --frame after it.
  const CommandLineRequest flags = ParseArguments({"--handles", "--render", "p.png", "--frame"});
  EXPECT_TRUE(flags.frame);
  EXPECT_TRUE(flags.handles);
}

// Runs the built program itself and checks what a shell would see: status 0 for an answer, 2 for a
// mistake on the command line with the usage text after the message, and 1 when the command is
// sound but no window can be opened.
TEST(CommandLineTest, TheProgramAnswersWithoutADisplay) {
  struct Case {
    std::vector<std::string> args;
    int status;
    // Only the beginning of standard output is compared with this, so "" accepts whatever was
    // printed; err below is compared whole.
    std::string outStart;
    std::string err;
  };
  // Built from the same program path as the runs use, because the expected messages name the
  // program by that path.
  const std::string usage = UsageText(VESKEL_PROGRAM);
  const Case cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"-h"}, 0, usage, ""},
      {{"--version"}, 0, std::string("Veskel ") + kVeskelVersion + "\n", ""},
      {{"--versoin"}, 2, "", VESKEL_PROGRAM ": unknown option '--versoin'\n" + usage},
      {{"net.off", "-x"}, 2, "", VESKEL_PROGRAM ": unknown option '-x'\n" + usage},
      {{"a.off", "extra.off"}, 2, "", VESKEL_PROGRAM ": more than one file named: 'extra.off'\n" + usage},
      {{}, 1, "", VESKEL_PROGRAM ": there is no display to open a window on (DISPLAY is not set).\n"},
  };
  for (const Case& c : cases) {
    // The row without arguments needs its own name: front() of an empty vector is undefined.
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.front());
    const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, c.args);
    EXPECT_EQ(run.status, c.status);
    // A substring starting at 0 never throws, so output shorter than expected simply fails the
    // comparison.
    EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart);
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, with a shaped control net in it.
class HeadlessTest : public ::testing::Test {
 protected:
  // Prepares what the tests of this fixture share: an empty folder and net.off in it, written from
  // the same net the member holds. Tests can therefore give the program the file and compute the
  // expected result from the member.
  void SetUp() override {
    // The process's number in the name: two runs of the suite at once (two
    // build folders) must not share a folder.
    folder = fs::temp_directory_path() /
             ("veskel-cli-" + std::to_string(::getpid()) + "-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears anything left under this name by a run that ended before its TearDown; process
    // numbers are reused, and some tests count the folder's entries.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The start-up net is a flat unit square. Raising its four inner points (5, 6, 9 and 10 of the
    // 4 by 4 grid) bends the surface while its border stays flat, so a program that ignored the
    // file and used the start-up net would give different output.
    net = MakeStartupNet();
    for (int k : {5, 6, 9, 10}) {
      Vector3 p = net->GetVertices().GetPoint(k);
      p.y = 0.75f;
      net->GetVertices().SetPoint(k, p);
    }
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before a test starts the program.
    std::ofstream(folder / "net.off", std::ios::binary) << FormatOff(*net);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Path(const std::string& name) const { return (folder / name).string(); }
  // Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives "",
  // so a test that must tell missing from empty also asks fs::exists.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // What the export of the net at x by z samples must hold, computed here.
  std::string Expected(ExportFormat format, int x, int z) const {
    // The grid and the evaluators take their sample counts as floats, while the normals' vector
    // needs the integer product: 7 by 5 samples give 35 normals, one for each vertex.
    const auto fx = static_cast<float>(x), fz = static_cast<float>(z);
    std::unique_ptr<Mesh> surface = MakeGrid(fx, fz);
    EvaluateBezierSurface(*surface, *net, fx, fz);
    std::vector<Vector3> normals(static_cast<std::size_t>(x * z));
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a string cannot do. A failure here is recorded and the function goes on.
    EXPECT_TRUE(EvaluateBezierNormals(*net, fx, fz, normals));
    std::string bytes;
    // The writer hands its output to a sink; this one appends the pieces in the order they come,
    // so the result can be compared with a whole file.
    EXPECT_EQ(WriteSurface(format, *surface, normals,
                           [&](std::string_view b) {
                             bytes += b;
                             return true;
                           }),
              ExportResult::kOk);
    return bytes;
  }

  fs::path folder;
  // Also the input of Expected. A test that wants the expected bytes of another net must put that
  // net here for the call.
  std::unique_ptr<Mesh> net;
};

// For each format, compares the program's file with the bytes the writer gives in this process,
// and its one output line with the counts worked out by hand.
TEST_F(HeadlessTest, ExportWritesEachFormatWithoutADisplay) {
  struct Case {
    std::string file;
    // Empty leaves --points out, so that row checks the default of 20 by 20 samples.
    std::string points;
    ExportFormat format;
    int x, z;
    std::string said;
  };
  // An x by z grid has x*z vertices and (x-1)*(z-1) faces: 7x5 gives 35 and 6*4 = 24, 3X12 gives
  // 36 and 2*11 = 22. One number means both ways, so "9" gives 81 and 64. The capitals in ".STL"
  // and "3X12" check that case does not matter in either.
  const Case cases[] = {
      {"s.obj", "7x5", ExportFormat::kObj, 7, 5, "Wavefront OBJ, 35 vertices and 24 faces, the surface at 7 by 5 points."},
      {"s.STL", "9", ExportFormat::kStl, 9, 9, "STL (binary), 81 vertices and 64 faces, the surface at 9 by 9 points."},
      {"s.ply", "3X12", ExportFormat::kPly, 3, 12, "PLY (binary), 36 vertices and 22 faces, the surface at 3 by 12 points."},
      {"s.off", "", ExportFormat::kOff, 20, 20, "OFF, 400 vertices and 361 faces, the surface at 20 by 20 points."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> args = {"--export", Path(c.file)};
    if (!c.points.empty()) args.insert(args.end(), {"--points", c.points});
    args.push_back(Path("net.off"));
    const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote " + Path(c.file) + ": " + c.said + "\n");
    EXPECT_EQ(run.err, "");
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the bytes of two
    // whole files.
    EXPECT_TRUE(Read(Path(c.file)) == Expected(c.format, c.x, c.z)) << "the file holds the surface";
  }
  // Without a net: the start-up net, a flat patch.
  const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, {"--export", Path("flat.obj")});
  EXPECT_EQ(run.status, 0) << run.err;
  // The newlines on both sides make this a whole vertex line: the flat net has a corner at the
  // origin, and no longer number such as "0.5" can match in part.
  EXPECT_NE(Read(Path("flat.obj")).find("\nv 0 0 0\n"), std::string::npos);
}

// These commands parse, so they fail while being carried out: status 1 and one line on standard
// error, without the usage text that follows a parsing mistake.
TEST_F(HeadlessTest, ExportRefusalsSayWhyAndExitWithStatusOne) {
  // A well-formed file with too few points: it passes the reader and is refused by the check for
  // 16 points.
  std::ofstream(folder / "ten.off", std::ios::binary) << [] {
    std::string t = "OFF\n10 0 0\n";
    for (int i = 0; i < 10; ++i) t += "0 0 0\n";
    return t;
  }();
  // The bad word stands on the third line, "1 2 x", as its z coordinate; the expected message
  // names both.
  std::ofstream(folder / "broken.off", std::ios::binary) << "OFF\n1 0 0\n1 2 x\n";
  std::ofstream(folder / "colours.off", std::ios::binary) << "# with colours\nCOFF\n16 0 0\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;  // after the program's name and ": "
  };
  // Two kinds of refusal for --points: text that is no count, such as "30x", is "bad", while a
  // readable count out of range is repeated with the reason. 4097x2 is refused although the
  // product is small, since the limit holds for each direction.
  const Case cases[] = {
      {{"--export", Path("s.txt")},
       "cannot tell the format of \"" + Path("s.txt") +
           "\": its name must end in .obj, .stl, .ply, .off, .step, .stp, .igs or .iges"},
      {{"--export", Path("s.obj"), Path("missing.off")},
       "cannot read \"" + Path("missing.off") + "\": No such file or directory"},
      {{"--export", Path("s.obj"), Path("broken.off")},
       "cannot read \"" + Path("broken.off") + "\": Line 3: the z coordinate \"x\" is not a decimal number."},
      {{"--export", Path("s.obj"), Path("colours.off")},
       "cannot read \"" + Path("colours.off") +
           "\": Line 2: the header \"COFF\" says that each vertex line holds colours or normals, which are not read."},
      {{"--export", Path("s.obj"), Path("ten.off")},
       "\"" + Path("ten.off") + "\" does not hold a control net. A control net has 16 points; this file has 10."},
      {{"--export", Path("s.obj"), "--points", "abc"}, "bad --points 'abc'"},
      {{"--export", Path("s.obj"), "--points", "30x"}, "bad --points '30x'"},
      {{"--export", Path("s.obj"), "--points", "4097x2"},
       "--points 4097x2: the surface can have at most 4096 by 4096 points"},
      {{"--export", Path("s.obj"), "--points", "1x5"}, "--points 1x5: the surface needs at least 2 by 2 points"},
      {{"--export", Path("s.obj"), "--points", "-5"},
       "--points -5: the count -5 is below zero; the surface needs at least 2 by 2 points"},
      {{"--export", Path("s.obj"), "--points", "7x-2"},
       "--points 7x-2: the count -2 is below zero; the surface needs at least 2 by 2 points"},
      {{"--export", Path("gone/s.obj")}, "Cannot write \"" + Path("gone/s.obj") + "\". No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(VESKEL_PROGRAM) + ": " + c.err + "\n");
  }
  // One check after the loop is enough: no row is meant to succeed, so a file left by any of them
  // would still be here.
  EXPECT_FALSE(fs::exists(folder / "s.obj")) << "nothing written on a refusal";
}

// STEP and IGES hold the exact patch: the same bytes as File > Export
// Surface writes (ExportSurfaceFile, with the header of CadHeaderFor), at a
// time fixed through SOURCE_DATE_EPOCH; --points is refused with them.
TEST_F(HeadlessTest, ExportWritesThePatchAsStepAndIges) {
  // Set before the first run and before CadHeaderFor is called in this process, so that both sides
  // put the same time in the header. The last argument replaces a value the environment may
  // already have.
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);  // the program inherits it
  struct Case {
    std::string file;
    ExportFormat format;
    std::string said;
  };
  // The upper-case and mixed endings must choose the same format as the lower-case ones, and
  // "Bracket 7.STP" also carries a space through to the header and the message.
  const Case cases[] = {
      {"s.step", ExportFormat::kStep, "STEP AP214"},
      {"Bracket 7.STP", ExportFormat::kStep, "STEP AP214"},
      {"s.igs", ExportFormat::kIges, "IGES"},
      {"s.IGES", ExportFormat::kIges, "IGES"},
  };
  PatchPoints points;
  // The patch formats take the 16 control points themselves, in the net's own vertex order, and
  // not samples of the surface.
  for (std::size_t k = 0; k < 16; ++k) points[k] = net->GetVertices().GetPoint(static_cast<int>(k));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, {"--export", Path(c.file), Path("net.off")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote " + Path(c.file) + ": " + c.said + ", the exact patch of the 16 control points.\n");
    EXPECT_EQ(run.err, "");
    std::string expected;
    // The header is made from the output path, so the expected bytes must be computed again for
    // each file name.
    ASSERT_EQ(WritePatch(c.format, points, CadHeaderFor(Path(c.file)),
                         [&](std::string_view b) {
                           expected += b;
                           return true;
                         }),
              ExportResult::kOk);
    EXPECT_TRUE(Read(Path(c.file)) == expected) << "the file holds the patch";

    // The menu's own export of the same net, in a folder of its own so that
    // the file has the same name.
    fs::create_directories(folder / "menu");
    const std::string menuPath = (folder / "menu" / c.file).string();
    // An empty mesh with counts of 0: the exact patch must come from the control net alone, and
    // the bytes compared below would differ if samples were used.
    const Mesh noSamples(0, 0);
    // ExportSurfaceFile answers with the message to show, and an empty string means that the file
    // was written.
    ASSERT_EQ(ExportSurfaceFile(*net, noSamples, 0, 0, c.format, menuPath), "");
    EXPECT_TRUE(Read(menuPath) == Read(Path(c.file))) << "the same bytes as the menu";
  }

  struct Refusal {
    std::vector<std::string> args;
    std::string err;  // after the program's name and ": "
  };
  // In each row args[1] is the output path; the loop relies on that for its trace and for checking
  // that no file appeared.
  const Refusal refusals[] = {
      {{"--export", Path("r.step"), "--points", "40x30"},
       "--points has no meaning for STEP AP214, which holds the exact patch"},
      {{"--export", Path("r.iges"), "--points=9", Path("net.off")},
       "--points has no meaning for IGES, which holds the exact patch"},
      {{"--export", Path("gone/r.step")}, "Cannot write \"" + Path("gone/r.step") + "\". No such file or directory"},
      {{"--export", Path("r.igs"), Path("missing.off")},
       "cannot read \"" + Path("missing.off") + "\": No such file or directory"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.args[1]);
    const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, r.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(VESKEL_PROGRAM) + ": " + r.err + "\n");
    EXPECT_FALSE(fs::exists(r.args[1])) << "nothing written on a refusal";
  }
  unsetenv("SOURCE_DATE_EPOCH");
}

// A net the program cannot compute (a coordinate past 2^100) is opened but
// refused by every export and by --render, with one message and status 1;
// one at the limit is written, every number finite. A net of 1e-20 mm is
// too small for STEP and IGES only. File > Export gives the same message
// (ExportSurfaceFile).
TEST_F(HeadlessTest, NetsBeyondTheRuleAreRefusedAlikeByEveryFormatAndRender) {
  // The messages are written out here in full and not taken from the program, so that the three
  // outlets (export, render and menu) are held to the same fixed words.
  const std::string tooLarge =
      "The control net's coordinates are too large to compute its surface: each must be within plus "
      "or minus 2^100 (about 1.27e30).";
  const std::string tooSmall =
      "The control net is too small for STEP and IGES: a CAD program would merge its points. Its "
      "bounding box must be at least 1e-06 mm across; please scale it up.";
  // Scales the shaped net by `scale`, except for the z of the last point, which becomes `last` as
  // it stands. That lets one coordinate lie just past the limit while the others stay within it.
  // The start-up net only supplies the mesh; all its 16 points are overwritten.
  const auto scaled = [&](float scale, float last) {
    std::unique_ptr<Mesh> m = MakeStartupNet();
    for (int k = 0; k < 16; ++k) {
      Vector3 p = net->GetVertices().GetPoint(k);
      m->GetVertices().SetPoint(k, {p.x * scale, p.y * scale, k == 15 ? last : p.z * scale});
    }
    return m;
  };
  // A power of two, so scaling changes only the exponents and a coordinate of 1 lands on the limit
  // exactly, without rounding.
  const float limit = 0x1p100f;  // the start-up net's coordinates reach 1, so the net reaches it
  struct Net {
    std::string name;
    std::unique_ptr<Mesh> mesh;
    std::string large;  // the refusal of every output, "" when none
    bool small;         // refused by STEP and IGES only
  };
  // The limit itself is allowed: 2^100 passes and nextafter, the very next float, is refused, with
  // either sign. 3.4e38 is still a finite float, so it can be written to the file and read back,
  // and is refused for its size alone. 1e-20 is small but an ordinary float, and the sampled
  // formats take it.
  Net nets[] = {
      {"at-the-limit", scaled(limit, limit), "", false},
      {"past-the-limit", scaled(limit, std::nextafter(limit, INFINITY)), tooLarge, false},
      {"negative-past-the-limit", scaled(limit, -std::nextafter(limit, INFINITY)), tooLarge, false},
      {"near-the-float-limit", scaled(3.4e38f, 3.4e38f), tooLarge, false},
      {"tiny", scaled(1e-20f, 1e-20f), "", true},
  };
  const char* outputs[] = {".obj", ".stl", ".ply", ".off", ".step", ".igs", ".png"};
  for (const Net& n : nets) {
    std::ofstream(folder / ("net-" + n.name + ".off"), std::ios::binary) << FormatOff(*n.mesh);
    for (const char* suffix : outputs) {
      const std::string output = Path(n.name + suffix);
      SCOPED_TRACE(output);
      const bool render = std::string(suffix) == ".png";
      const bool patch = std::string(suffix) == ".step" || std::string(suffix) == ".igs";
      // The output's suffix chooses the option: .png goes to --render and the rest to --export, so
      // each net passes through both commands.
      const ProgramRun run =
          RunWithoutDisplay(VESKEL_PROGRAM, {render ? "--render" : "--export", output, Path("net-" + n.name + ".off")});
      // Too large comes first and holds for all outputs; too small counts for the patch formats
      // only. "tiny" as .obj therefore expects "" and success, and as .step expects tooSmall.
      const std::string refusal = !n.large.empty() ? n.large : n.small && patch ? tooSmall : "";
      if (!refusal.empty()) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string(VESKEL_PROGRAM) + ": " + refusal + "\n");
        EXPECT_FALSE(fs::exists(output)) << "nothing written";
      } else {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::exists(output));
      }
      // A picture has no counterpart in ExportSurfaceFile, so the comparison with the menu is left
      // out for it.
      if (render) continue;
      // The window's File > Export: the same function, the same words (one line
      // there, as the dialog has room).
      const std::optional<ExportFormat> format = ExportFormatForPath(output);
      ASSERT_TRUE(format.has_value());
      // Sampled 20 by 20 because the program was run without --points and uses that default.
      std::unique_ptr<Mesh> surface = MakeGrid(20.0f, 20.0f);
      EvaluateBezierSurface(*surface, *n.mesh, 20.0f, 20.0f);
      const std::string menu = Path("menu-" + n.name + suffix);
      // Holds for success as well: the refusal is then empty, and so is the function's answer.
      EXPECT_EQ(ExportSurfaceFile(*n.mesh, *surface, 20.0f, 20.0f, *format, menu), refusal);
      // The patch formats are left out because Expected samples the surface, while they hold
      // control points.
      if (refusal.empty() && !patch) {
        // What the program wrote is what the writer writes, and the writer
        // takes only finite points and normals.
        std::unique_ptr<Mesh> saved = std::move(net);
        // Expected reads the member net, so the scaled points go in there for the call. The
        // fixture's own net is moved aside first and moved back afterwards; Expected records
        // failures without leaving the test, so the way back is reached.
        net = MakeStartupNet();
        for (int k = 0; k < 16; ++k) net->GetVertices().SetPoint(k, n.mesh->GetVertices().GetPoint(k));
        EXPECT_TRUE(Read(output) == Expected(*format, 20, 20)) << "the file holds the finite surface";
        net = std::move(saved);
      }
    }
  }
}

// What the window's own commands refuse, --render refuses too; a refusal or
// a picture that cannot be had leaves whatever stood under the name.
TEST_F(HeadlessTest, RenderRefusesWhatTheWindowRefusesAndWritesNothing) {
  // Known content under the output's name, so that an overwritten, emptied or deleted file shows
  // in the loop. No row may replace it, so writing it once is enough.
  std::ofstream(folder / "p.png", std::ios::binary) << "old picture";
  struct Case {
    // Only the options under test; the loop puts --render and the file name in front.
    std::vector<std::string> args;
    std::string err;
  };
  // Text that cannot be read is "bad"; a number that can be read but not used is repeated with its
  // range. "inf" is bad, but 1e999, a written number too large for a double, is out of range.
  // 99999999999 does not fit 32 bits and must still get the range message, not a wrapped value.
  // The isophotes' step runs from 180/64 = 2.8125 to 180/2 = 90 degrees, so 2.8 and 91 both fail.
  const Case cases[] = {
      {{"--turn", "nan,1"}, "bad --turn 'nan,1'"},
      {{"--turn", "inf,1"}, "bad --turn 'inf,1'"},
      {{"--turn", "0.5,1e999"}, "--turn 0.5,1e999: out of range; each value is from -1000000 to 1000000"},
      {{"--turn", "2e6,0"}, "--turn 2e6,0: out of range; each value is from -1000000 to 1000000"},
      {{"--camera", "-3e38"}, "--camera -3e38: out of range; each value is from -1000000 to 1000000"},
      {{"--turn", "0.5"}, "bad --turn '0.5'"},
      {{"--camera", "nan"}, "bad --camera 'nan'"},
      {{"--camera", "inf"}, "bad --camera 'inf'"},
      {{"--camera", "-2x"}, "bad --camera '-2x'"},
      {{"--points", "0"}, "--points 0: the surface needs at least 2 by 2 points"},
      {{"--points", "-1"}, "--points -1: the count -1 is below zero; the surface needs at least 2 by 2 points"},
      {{"--points", "1"}, "--points 1: the surface needs at least 2 by 2 points"},
      {{"--points", "30x1"}, "--points 30x1: the surface needs at least 2 by 2 points"},
      {{"--points", "99999999999"},
       "--points 99999999999: the surface can have at most 4096 by 4096 points"},
      {{"--points", "-99999999999"},
       "--points -99999999999: the count -99999999999 is below zero; the surface needs at least 2 by 2 points"},
      {{"--camera", "0"}, "--camera 0: the camera stands in front of the model's centre; the offset is below 0"},
      {{"--camera", "-0"}, "--camera -0: the camera stands in front of the model's centre; the offset is below 0"},
      {{"--camera", "2"}, "--camera 2: the camera stands in front of the model's centre; the offset is below 0"},
      {{"--size", "99999999999x10"}, "--size 99999999999x10: a picture is 1 to 16384 pixels each way"},
      {{"--zebra", "99999999999"}, "--zebra 99999999999: the zebra view shows 2 to 64 stripes"},
      {{"--size", "0x10"}, "--size 0x10: a picture is 1 to 16384 pixels each way"},
      {{"--size", "10x"}, "bad --size '10x'"},
      {{"--shade", "plasma"}, "bad --shade 'plasma': it is one of wireframe, shaded, gaussian, mean, zebra, kmax, kmin, radius, isophote, highlight and draft"},
      {{"--shade", "Shaded"}, "bad --shade 'Shaded': it is one of wireframe, shaded, gaussian, mean, zebra, kmax, kmin, radius, isophote, highlight and draft"},
      {{"--shade", ""}, "bad --shade '': it is one of wireframe, shaded, gaussian, mean, zebra, kmax, kmin, radius, isophote, highlight and draft"},
      {{"--zebra", "1"}, "--zebra 1: the zebra view shows 2 to 64 stripes"},
      {{"--zebra", "65,vertical"}, "--zebra 65,vertical: the zebra view shows 2 to 64 stripes"},
      {{"--zebra", "x"}, "bad --zebra 'x'"},
      {{"--zebra", "8,diagonal"}, "bad --zebra '8,diagonal': the direction is horizontal or vertical"},
      {{"--overlay", "grid"}, "bad --overlay 'grid': the overlay is net"},
      {{"--iso", "0"}, "--iso 0: the isocurves cut the patch into 1 to 32 spans each way"},
      {{"--iso", "33"}, "--iso 33: the isocurves cut the patch into 1 to 32 spans each way"},
      {{"--iso", "x"}, "bad --iso 'x'"},
      {{"--light", "0,0,0"}, "--light 0,0,0: a direction is not 0,0,0"},
      {{"--light", "1,2"}, "bad --light '1,2'"},
      {{"--pull", "0,1,x"}, "bad --pull '0,1,x'"},
      {{"--draft", "46"}, "--draft 46: the minimum draft is 0 to 45 degrees"},
      {{"--draft", "-1"}, "--draft -1: the minimum draft is 0 to 45 degrees"},
      {{"--isophotes", "1"}, "--isophotes 1: the isophote view shows 2 to 64 bands"},
      {{"--isophotes", "12,dots"}, "bad --isophotes '12,dots': the style is bands or lines"},
      {{"--isophotes", "2.8deg"}, "--isophotes 2.8deg: the isophotes' angle step is 2.8125 to 90 degrees"},
      {{"--isophotes", "91deg,lines"}, "--isophotes 91deg,lines: the isophotes' angle step is 2.8125 to 90 degrees"},
      {{"--isophotes", "-7deg"}, "--isophotes -7deg: the isophotes' angle step is 2.8125 to 90 degrees"},
      {{"--isophotes", "deg"}, "bad --isophotes 'deg'"},
      {{"--isophotes", "nandeg"}, "bad --isophotes 'nandeg'"},
      {{"--isophotes", "7.5"}, "bad --isophotes '7.5'"},
      {{"--isophotes", "7.5degrees"}, "bad --isophotes '7.5degrees'"},
      {{"--isophotes", "7.5deg,dots"}, "bad --isophotes '7.5deg,dots': the style is bands or lines"},
      {{"--tubes", "65"}, "--tubes 65: the highlight view has 2 to 64 tubes"},
      {{"--tubes", "9,0"}, "--tubes 9,0: the tubes' spacing is above 0"},
      {{"--select", ""}, "bad --select '': it lists control points by number, separated by commas"},
      {{"--select", "4,,5"}, "bad --select '4,,5': it lists control points by number, separated by commas"},
      {{"--select", "4,"}, "bad --select '4,': it lists control points by number, separated by commas"},
      {{"--select", "4;5"}, "bad --select '4;5': it lists control points by number, separated by commas"},
      {{"--select", "3,16"}, "--select 3,16: the control points are numbered 0 to 15, not 16"},
      {{"--select", "-1"}, "--select -1: the control points are numbered 0 to 15, not -1"},
      {{"--select", "99999999999"}, "--select 99999999999: the control points are numbered 0 to 15, not 99999999999"},
      {{"--select", "4,5,4"}, "--select 4,5,4: point 4 is listed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    std::vector<std::string> args = {"--render", Path("p.png")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(VESKEL_PROGRAM) + ": " + c.err + "\n");
    // Checked after each row, so the row that touched the file is the one named.
    EXPECT_EQ(Read(Path("p.png")), "old picture");
  }
  // The file name is refused here, with no other option given: the picture's format follows from
  // its ending.
  const ProgramRun jpeg = RunWithoutDisplay(VESKEL_PROGRAM, {"--render", Path("p.jpg")});
  EXPECT_EQ(jpeg.status, 1);
  EXPECT_EQ(jpeg.err, std::string(VESKEL_PROGRAM) + ": cannot write a picture as \"" + Path("p.jpg") +
                          "\": its name must end in .png\n");
  EXPECT_FALSE(fs::exists(folder / "p.jpg"));
}

#if !defined(__SANITIZE_ADDRESS__)
// A picture larger than the memory the program may have: refused, nothing
// written. (Under AddressSanitizer the program cannot start with its address
// space limited.)
TEST_F(HeadlessTest, RenderWithoutMemoryForItsPictureWritesNothing) {
  std::ofstream(folder / "p.png", std::ios::binary) << "old picture";
  // 16384 by 16384 is 268,435,456 pixels: even at three bytes each that is 768 MiB, more than the
  // 600 MiB (600 << 20 bytes) allowed, while the size is still within what --size accepts.
  const ProgramRun run = RunWithoutDisplay(
      VESKEL_PROGRAM, {"--render", Path("p.png"), "--size", "16384x16384"}, std::uint64_t{600} << 20);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("not enough memory"), std::string::npos) << run.err;
  EXPECT_EQ(Read(Path("p.png")), "old picture");
}

// Memory that runs short anywhere on the picture's way (the surface, its
// curvature, the fonts, the image, the PNG) ends in a refusal of the
// program's own, never in a signal. The limits scanned lie just below and
// around the least at which the picture can be made, found first, so that
// every step of the way is the one to fail in some run.
TEST_F(HeadlessTest, RenderShortOfMemoryRefusesAndNeverCrashes) {
  // The most samples --points allows, 4096 * 4096 = 16,777,216, with a curvature view, so that the
  // surface and its curvature take a large share of the memory and can be what runs short.
  const std::vector<std::string> args = {"--render", Path("p.png"), "--shade", "gaussian", "--points", "4096"};
  // The font system, short of memory while it reads its cache, may write an
  // empty one in its place: the runs get a cache folder of their own, ahead
  // of the machine's, so that no later program is left without fonts.
  std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>"
                                       << Path("font-cache") << "</cachedir>\n"
                                       << "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                                       << "</fontconfig>\n";
  std::vector<std::string> environment = {"FONTCONFIG_FILE=" + Path("fonts.conf"), "QT_QPA_PLATFORM=offscreen"};
  // The rest of the environment is passed on. The two display variables are dropped so that no
  // window system is found, and the two set above are skipped so that no name appears twice.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    // rfind from position 0 tests for a prefix. The "=" in the names keeps a longer variable name
    // that merely begins the same from matching, and is why WAYLAND_DISPLAY is listed by itself.
    const auto named = [&entry](const char* name) { return entry.rfind(name, 0) == 0; };
    if (!named("DISPLAY=") && !named("WAYLAND_DISPLAY=") && !named("QT_QPA_PLATFORM=") &&
        !named("FONTCONFIG_FILE=")) {
      environment.push_back(entry);
    }
  }
  auto run = [&](std::uint64_t megabytes) { return RunProgram(VESKEL_PROGRAM, args, environment, megabytes << 20); };
  // The two ends of a bisection, in MB: `works` is an amount at which a run succeeded, `fails` one
  // taken to be too little. The upper end is proved by the next line; the lower is a starting
  // assumption.
  std::uint64_t fails = 256, works = 8192;
  // The run in the message happens only when the check fails, to show what the program said.
  ASSERT_EQ(run(works).status, 0) << run(works).err;
  // Halves the gap until the ends are neighbours: from 8192 - 256 = 7936 that takes about 13 runs,
  // and `works` is then the least amount found to be enough.
  while (works - fails > 1) {
    // The assignment below goes to whichever end the run at the middle has settled, so the ends
    // keep their meaning.
    const std::uint64_t middle = (fails + works) / 2;
    (run(middle).status == 0 ? works : fails) = middle;
  }
  const std::string refusal = std::string(VESKEL_PROGRAM) + ": there is not enough memory";
  // Covers 48 MB below the least that works to 8 MB above it in steps of 2, which is 29 runs.
  // `works` stays above 256, so the unsigned subtraction cannot wrap.
  for (std::uint64_t megabytes = works - 48; megabytes <= works + 8; megabytes += 2) {
    SCOPED_TRACE(std::to_string(megabytes) + " MB, the least that works " + std::to_string(works) + " MB");
    // Written anew for each run, because a run that succeeds replaces it with a picture.
    std::ofstream(folder / "p.png", std::ios::binary) << "old picture";
    const ProgramRun r = run(megabytes);
    // Either outcome is accepted at each limit, since the need for memory can vary a little
    // between runs. Another status, such as that of a program ended by a signal, stops the scan.
    ASSERT_TRUE(r.status == 0 || r.status == 1) << "status " << r.status << "\n" << r.err;
    if (r.status == 0) {
      EXPECT_EQ(r.out.rfind("Wrote ", 0), 0u) << r.out;
      continue;
    }
    // The program's line is the last (a library may have spoken before it).
    EXPECT_NE(r.err.find(refusal), std::string::npos) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Read(Path("p.png")), "old picture");
  }
}
#endif

// Ctrl+C (or SIGTERM) during a long export stops it cleanly: the old file
// as it was, nothing beside it, the status of a program ended by that signal.
TEST_F(HeadlessTest, CtrlCStopsAnExportAndLeavesTheOldFile) {
  // The status follows the shell's convention of 128 plus the signal's number: SIGINT is 2, giving
  // 130, and SIGTERM is 15, giving 143.
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    SCOPED_TRACE(signal);
    std::ofstream(folder / "big.obj", std::ios::binary) << "old export";
    // 2000 by 2000 is four million samples, enough work for the signal to arrive while the export
    // is still under way.
    const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, {"--export", Path("big.obj"), "--points", "2000"},
                                             0, 400, signal);
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(VESKEL_PROGRAM) + ": interrupted; \"" + Path("big.obj") + "\" was not written\n")
        << "no progress line either: standard error is no terminal here";
    EXPECT_EQ(Read(Path("big.obj")), "old export");
    // A temporary file left behind by the interrupted export would make this count 3.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "net.off and big.obj";
  }
}

// On a terminal, standard error says how far the export has come, and the
// line is cleared when the export ends; standard output gets only its line.
TEST_F(HeadlessTest, OnATerminalTheExportShowsItsProgress) {
  // A pseudo-terminal: the program writes to `side` as to a real terminal, and the test reads the
  // same text from `terminal`. The usual run helper gives standard error no terminal, so this test
  // starts the program by itself.
  int terminal = -1, side = -1;
  ASSERT_EQ(::openpty(&terminal, &side, nullptr, nullptr, nullptr), 0);
  // Standard output goes through a pipe of its own, so that it is no terminal and its text can be
  // told from the progress.
  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  // Made before the fork, so that the child only has to pass on a finished string.
  const std::string name = Path("progress.obj");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child puts the terminal and the pipe on standard error and output, closes the descriptors
  // it no longer needs and becomes the program. _exit is reached only if that fails; it ends the
  // child without running the test program's exit handlers. The parent closes its own copies of
  // the writing ends, or its reads would never come to an end.
  if (child == 0) {
    ::dup2(side, STDERR_FILENO);
    ::dup2(output[1], STDOUT_FILENO);
    ::close(terminal);
    ::close(side);
    ::close(output[0]);
    ::close(output[1]);
    ::execl(VESKEL_PROGRAM, VESKEL_PROGRAM, "--export", name.c_str(), "--points", "1000",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(side);
  ::close(output[1]);
  auto readAll = [](int fd) {
    std::string text;
    char buffer[4096];
    // Stops at 0, the end of a pipe, and at a negative result alike, because reading a terminal
    // whose other side is gone fails instead of returning 0.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  };
  const std::string out = readAll(output[0]);
  const std::string err = readAll(terminal);  // ends with EIO once the program has gone
  // Waiting for the child gives its status and also removes it from the process table.
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(output[0]);
  ::close(terminal);
  // WEXITSTATUS means something only after WIFEXITED is true, so the order of the two matters.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
  // The carriage return brings the cursor back to the start, so that one report is written over
  // the last on the same line.
  EXPECT_NE(err.find("\rExporting " + name + ": "), std::string::npos) << err;
  EXPECT_NE(err.find("%"), std::string::npos) << err;
  // "\r" goes to the first column and "\033[K" erases to the end of the line, four bytes in all.
  // The condition keeps substr from throwing when the text is shorter than that.
  EXPECT_EQ(err.substr(err.size() >= 4 ? err.size() - 4 : 0), "\r\033[K") << "the line is cleared";
  EXPECT_EQ(out.find("Exporting"), std::string::npos) << out;
  EXPECT_NE(out.find(name), std::string::npos) << "the line saying what was written: " << out;
}

// A folder on a file system of its own, as small as asked, mounted for the
// test; nothing when the system does not let the test mount one.
class SmallDisk {
 public:
  // Mounting needs an existing folder, so that is made first. A mount that is refused (it usually
  // needs privileges) is no error: its message is discarded and Mounted() answers false, leaving
  // the caller to skip.
  SmallDisk(const fs::path& at, const std::string& size) : at_(at) {
    fs::create_directories(at_);
    const std::string mount = "mount -t tmpfs -o size=" + size + " veskel-test " + at_.string() + " 2>/dev/null";
    mounted_ = std::system(mount.c_str()) == 0;
  }
  // Unmounts only what the constructor mounted. As a local of the test body the disk goes before
  // TearDown runs, so the fixture removes a plain folder and not a mounted one.
  ~SmallDisk() {
    if (mounted_) std::system(("umount " + at_.string()).c_str());
  }
  bool Mounted() const { return mounted_; }
  // Changes the mounted file system and none of the members, which is why it can be const. The
  // files already on the disk stay readable.
  bool MakeReadOnly() const {
    return std::system(("mount -o remount,ro " + at_.string() + " 2>/dev/null").c_str()) == 0;
  }

 private:
  fs::path at_;
  // Set once in the constructor; it decides whether the destructor has anything to undo.
  bool mounted_ = false;
};

// Saving never loses the old file: a full disk or a folder that cannot be
// written leaves the earlier export byte for byte, and nothing beside it.
TEST_F(HeadlessTest, AFullOrReadOnlyDiskLeavesTheOldFileWhole) {
  // Three exports to one name: a small one that fits, one too large for the 2 MB, and one after
  // the disk has become read-only. The content after the first is the measure for the other two.
  const SmallDisk disk(folder / "disk", "2m");
  if (!disk.Mounted()) GTEST_SKIP() << "this system does not let the test mount a small disk";
  // 242 letters and ".obj" make 246 bytes, near the 255 that a file name may have on Linux. A
  // temporary name formed by adding more than 9 bytes to this one would be refused as too long,
  // which would give a different error from those expected below.
  const std::string name = (folder / "disk" / (std::string(242, 's') + ".obj")).string();  // 246 bytes
  const ProgramRun first = RunWithoutDisplay(VESKEL_PROGRAM, {"--export", name, "--points", "20"});
  // Must hold before going on: without a good first file, the comparisons below would prove
  // nothing.
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string good = Read(name);

  // A million vertices at 8 bytes or more for each line ("v 0 0 0" and its newline) come to at
  // least 8 MB, four times the disk.
  const ProgramRun full = RunWithoutDisplay(VESKEL_PROGRAM, {"--export", name, "--points", "1000"});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, std::string(VESKEL_PROGRAM) + ": Cannot write \"" + name + "\". No space left on device\n");
  EXPECT_EQ(Read(name), good);
  // The export alone: a partly written file left beside it would also keep the disk full.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "disk"), fs::directory_iterator()), 1);

  ASSERT_TRUE(disk.MakeReadOnly());
  // 30 points and not 20, so that a file written in spite of the lock would differ from the good
  // one.
  const ProgramRun locked = RunWithoutDisplay(VESKEL_PROGRAM, {"--export", name, "--points", "30"});
  EXPECT_EQ(locked.status, 1);
  EXPECT_EQ(locked.err, std::string(VESKEL_PROGRAM) + ": Cannot write \"" + name + "\". The file is read-only.\n");
  EXPECT_EQ(Read(name), good);
}

// The picture itself is compared with the window's in the window tests; here
// only that it is a PNG of the size asked for, made without a display.
TEST_F(HeadlessTest, RenderPaintsAPngOfTheSizeAskedFor) {
  // Width and height differ and neither is round, so a picture with the two exchanged or with a
  // default size cannot pass.
  const ProgramRun run = RunWithoutDisplay(
      VESKEL_PROGRAM, {"--render", Path("p.png"), "--size", "321x203", "--turn", "0.6,0.4",
                       "--points", "12", Path("net.off")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote " + Path("p.png") + ": the window's picture, 321 by 203 pixels.\n");
  EXPECT_EQ(run.err, "");
  const std::string png = Read(Path("p.png"));
  // The bytes read below end at 24: 8 of signature, 4 of length and 4 of chunk type, then 4 of
  // width at 16 and 4 of height at 20.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // PNG stores its numbers with the highest byte first. The bytes 0, 0, 1, 65 give 1 * 256 + 65 =
  // 321. The cast to unsigned char keeps a byte of 128 or more from being extended as a negative
  // number.
  auto big = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(png[at + k]);
    return v;
  };
  EXPECT_EQ(big(16), 321u);
  EXPECT_EQ(big(20), 203u);

  const ProgramRun shaded = RunWithoutDisplay(
      VESKEL_PROGRAM, {"--render", Path("s.png"), "--shade", "gaussian", "--size", "321x203", Path("net.off")});
  EXPECT_EQ(shaded.status, 0) << shaded.err;
  EXPECT_EQ(shaded.out,
            "Wrote " + Path("s.png") + ": the window's picture, 321 by 203 pixels, the surface in the gaussian view.\n");
  EXPECT_NE(Read(Path("s.png")), Read(Path("p.png")));

  // --frame moves the camera and --handles adds the squares: each its own picture.
  const std::vector<std::string> base = {"--size", "321x203", "--turn", "0.6,0.4", "--points", "12", Path("net.off")};
  // In the order of the loop below: 0 is --frame, 1 is --handles, 2 is both.
  std::vector<std::string> pictures;
  for (const std::vector<std::string>& extra :
       std::vector<std::vector<std::string>>{{"--frame"}, {"--handles"}, {"--frame", "--handles"}}) {
    // The same file name for each picture, read back at once, before the next run replaces it.
    std::vector<std::string> args = {"--render", Path("f.png")};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), base.begin(), base.end());
    const ProgramRun flagged = RunWithoutDisplay(VESKEL_PROGRAM, args);
    EXPECT_EQ(flagged.status, 0) << flagged.err;
    pictures.push_back(Read(Path("f.png")));
  }
  EXPECT_NE(pictures[0], Read(Path("p.png")));
  EXPECT_NE(pictures[1], Read(Path("p.png")));
  // The picture with both must differ from each one alone, so neither option may cancel the other;
  // the two lines above compare with the plain picture.
  EXPECT_NE(pictures[2], pictures[0]);
  EXPECT_NE(pictures[2], pictures[1]);

  // --overlay net and --iso N draw over the surface: each its own picture.
  std::vector<std::string> over;
  // The four combinations of the two options, the first with neither, all in the shaded view and
  // otherwise with the same base options.
  for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
           {}, {"--overlay", "net"}, {"--iso", "4"}, {"--overlay", "net", "--iso", "4"}}) {
    std::vector<std::string> args = {"--render", Path("o.png"), "--shade", "shaded"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), base.begin(), base.end());
    const ProgramRun flagged = RunWithoutDisplay(VESKEL_PROGRAM, args);
    EXPECT_EQ(flagged.status, 0) << flagged.err;
    over.push_back(Read(Path("o.png")));
  }
  // Compares each pair once, six for four pictures, so that --iso must also show when the net is
  // drawn over it.
  for (std::size_t i = 0; i < over.size(); ++i) {
    for (std::size_t j = i + 1; j < over.size(); ++j) EXPECT_NE(over[i], over[j]) << i << " and " << j;
  }

  const ProgramRun bad = RunWithoutDisplay(VESKEL_PROGRAM, {"--render", Path("q.png"), "--size", "0x10"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, std::string(VESKEL_PROGRAM) + ": --size 0x10: a picture is 1 to 16384 pixels each way\n");
  EXPECT_FALSE(fs::exists(folder / "q.png"));
}

// --isophotes takes the count or the angle step, either with its style: a
// step that divides 180 paints the count's picture, and one that does not
// (7 degrees) a picture of its own.
TEST_F(HeadlessTest, IsophotesTakeACountOrAnAngleStep) {
  // Light, turn and size are the same for each call, so two pictures can differ only through the
  // text given to --isophotes.
  const auto render = [&](const std::string& isophotes) {
    const ProgramRun run = RunWithoutDisplay(
        VESKEL_PROGRAM, {"--render", Path("i.png"), "--shade", "isophote", "--isophotes", isophotes, "--light",
                         "0.3,1,0.4", "--size", "321x203", "--turn", "0.6,0.4", Path("net.off")});
    EXPECT_EQ(run.status, 0) << isophotes << ": " << run.err;
    EXPECT_EQ(run.err, "") << isophotes;
    return Read(Path("i.png"));
  };
  // Compared as booleans: a picture's bytes say nothing when printed.
  const std::string twelve = render("12");
  // 180 / 15 = 12, so the step and the count describe the same bands; the line below adds that
  // "bands" is the style taken when none is named.
  EXPECT_TRUE(render("15deg") == twelve);
  EXPECT_TRUE(render("15deg,bands") == twelve);
  // 180 / 7.5 = 24, in the other style: the step need not be a whole number.
  EXPECT_TRUE(render("7.5deg,lines") == render("24,lines"));
  // 180 / 7 is about 25.7, which no count gives, so this picture cannot be had by rounding the
  // step to a count.
  const std::string seven = render("7deg");
  EXPECT_FALSE(seven == twelve);
  EXPECT_FALSE(render("7deg,lines") == seven);
}

// The three lines, each number the shortest text of its double; the same
// numbers as the window's dialog, from the same functions.
TEST_F(HeadlessTest, PropertiesPrintsThreeLines) {
  // Compares the output first with the text the shared functions give in this process, then takes
  // it apart, so that a mistake in the form common to both is noticed too.
  const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, {"--properties", Path("net.off")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, PropertiesLines(ComputeNetProperties(*net)));
  // The form: "area: A", "bounds: " and six numbers, "fairness: F", each
  // number read back whole and written again the same.
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> labels;
  std::vector<double> numbers;
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(": ");
    ASSERT_NE(colon, std::string::npos) << line;
    labels.push_back(line.substr(0, colon));
    // Skips the colon and the space; the words left on the line are its numbers.
    std::istringstream words(line.substr(colon + 2));
    for (std::string word; words >> word;) {
      // strtod leaves `end` at the first character it could not use, so the terminating zero there
      // means that the whole word was a number.
      char* end = nullptr;
      const double x = std::strtod(word.c_str(), &end);
      EXPECT_EQ(*end, '\0') << word;
      EXPECT_EQ(DoubleText(x), word) << "not the shortest text of its number";
      numbers.push_back(x);
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"area", "bounds", "fairness"}));
  // One for the area, six for the bounds and one for the fairness. An ASSERT, because the checks
  // below index into the vector.
  ASSERT_EQ(numbers.size(), 8u);
  EXPECT_GT(numbers[7], 0.0) << "the shaped net bends";
  // numbers[5] is the greatest y: the bounds start at index 1 with the three least values, then
  // come the greatest x, y and z. 0.75 * 0.5625 = 0.421875 is exact in binary, so plain equality
  // is right here.
  EXPECT_EQ(numbers[5], 0.75 * 0.5625) << "the top is the centre, where the raised points weigh (3/8 + 3/8)^2";

  // The start-up net: a flat unit square.
  const ProgramRun flat = RunWithoutDisplay(VESKEL_PROGRAM, {"--properties"});
  EXPECT_EQ(flat.status, 0) << flat.err;
  // The first line alone is compared with a tolerance, since the area is computed; the bounds and
  // the fairness of the flat net are expected exactly.
  const std::string area = flat.out.substr(0, flat.out.find('\n'));
  // The 6 characters skipped are "area: ".
  EXPECT_NEAR(std::strtod(area.substr(6).c_str(), nullptr), 1.0, 1e-12) << area;
  EXPECT_EQ(flat.out.substr(flat.out.find('\n') + 1), "bounds: 0 0 0 1 0 1\nfairness: 0\n");
}

TEST_F(HeadlessTest, PropertiesRefusalsSayWhyInOneLine) {
  std::ofstream(folder / "ten.off", std::ios::binary) << "OFF\n10 0 0\n" + [] {
    std::string t;
    for (int i = 0; i < 10; ++i) t += "0 0 0\n";
    return t;
  }();
  std::unique_ptr<Mesh> huge = MakeStartupNet();
  // 2^101 is twice the limit but an ordinary finite float, so the file reads well and the refusal
  // comes from the rule on size.
  huge->GetVertices().SetPoint(15, {0.0f, 0.0f, 0x1p101f});
  std::ofstream(folder / "huge.off", std::ios::binary) << FormatOff(*huge);
  struct Case {
    std::string net, err;
  };
  // The three stages at which a net can be refused: opening the file, finding 16 points in it, and
  // computing its surface. The wording is the same as the one --export gives.
  const Case cases[] = {
      {Path("missing.off"), "cannot read \"" + Path("missing.off") + "\": No such file or directory"},
      {Path("ten.off"),
       "\"" + Path("ten.off") + "\" does not hold a control net. A control net has 16 points; this file has 10."},
      {Path("huge.off"),
       "The control net's coordinates are too large to compute its surface: each must be within plus or minus "
       "2^100 (about 1.27e30)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.net);
    const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, {"--properties", c.net});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(VESKEL_PROGRAM) + ": " + c.err + "\n");
  }
}

}  // namespace
