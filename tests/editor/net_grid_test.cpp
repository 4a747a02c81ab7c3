// A net opened from a file is the patch's 4 by 4 grid: drawn, picked and
// saved the same whatever faces the file lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/mesh.h"
#include "model/control_net_file.h"
#include "tests/editor/view_fixture.h"

namespace {

// Point k stands in row k / 4, column k % 4, one row to a line. The text ends in a newline so that
// face lines can be appended directly.
const char* const kPoints =
    "0 -0.3 0\n0 0 0.333333333\n0 0 0.666666667\n0 0.4 1\n"
    "0.333333333 0 0\n0.333333333 0.55 0.333333333\n0.333333333 0.55 0.666666667\n0.333333333 0 1\n"
    "0.666666667 0 0\n0.666666667 0.55 0.333333333\n0.666666667 0.55 0.666666667\n0.666666667 0 1\n"
    "1 0 0\n1 -0.2 0.333333333\n1 -0.2 0.666666667\n1 0.25 1\n";

// The grid's nine cells, each listed as k, k + 4, k + 5, k + 1. The saved net is searched for this
// exact text, so spacing and order matter.
const char* const kStandardFaces =
    "4 0 4 5 1\n4 1 5 6 2\n4 2 6 7 3\n4 4 8 9 5\n4 5 9 10 6\n4 6 10 11 7\n"
    "4 8 12 13 9\n4 9 13 14 10\n4 10 14 15 11\n";

struct NetFile {
  std::string name;
  std::string text;
};

class NetGridTest : public ViewTest {
 protected:
  // Returns void because ASSERT_NE can only be used in such a function. The view is set again for
  // each net so that pictures of different files can be compared.
  void Put(const NetFile& file) {
    std::string why;
    std::unique_ptr<Mesh> net = ParseControlNet(file.text, file.name, why);
    ASSERT_NE(net, nullptr) << why;
    PutControlNet(State(), std::move(net));
    State().viewParams = Vector3(0.4f, 0.7f, -2.0f);
  }
  // Compares as a list of draw calls, so their order counts as well as their content.
  std::vector<DrawCall> Picture(const NetFile& file) {
    Put(file);
    RecordingDC dc;
    Paint(dc);
    return dc.calls;
  }
  // A press at each point's pixel, after a paint has placed them.
  std::vector<int> Picks(const NetFile& file) {
    Put(file);
    Paint();
    // All positions are copied before the first press, so no press can influence where a later one
    // lands.
    std::vector<CPoint> at;
    for (int k = 0; k < 16; ++k) {
      const Vector3 p = State().controlScreen->GetPoint(k);
      at.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    std::vector<int> picks;
    for (const CPoint p : at) {
      // A miss keeps the old selection, so without this reset it would report the previous point
      // instead of -1.
      State().pointSelected = false;
      Mouse(WM_LBUTTONDOWN, MK_LBUTTON, p);
      picks.push_back(State().pointSelected ? State().selectedIndex : -1);
      Mouse(WM_LBUTTONUP, 0, p);
    }
    return picks;
  }
};

TEST_F(NetGridTest, TheFileFacesDoNotChangeThePictureThePicksOrTheSavedNet) {
  const std::string points = kPoints;
  const std::vector<NetFile> files = {
      {"standard faces", "OFF\n16 9 0\n" + points + kStandardFaces},
      {"no faces", "OFF\n16 0 0\n" + points},
      {"one odd triangle", "OFF\n16 1 0\n" + points + "3 0 5 15\n"},
      {"the faces backwards and twice", "OFF\n16 2 0\n" + points + "4 1 5 4 0\n4 1 5 4 0\n"},
  };
  std::vector<std::vector<DrawCall>> pictures;
  std::vector<std::string> saved;
  for (const NetFile& f : files) {
    pictures.push_back(Picture(f));
    saved.push_back(FormatControlNet(State()));
  }
  // A separate loop, since the presses change the selection while the pictures are to be taken
  // without any.
  std::vector<std::vector<int>> picks;
  for (const NetFile& f : files) picks.push_back(Picks(f));
  // The net's nine quadrilaterals after the surface's, each one MoveTo and
  // four LineTo; every point picked by its own pixel.
  int moves = 0;
  for (const DrawCall& c : pictures[0]) moves += c.kind == DrawCall::Kind::MoveTo;
  // 361 surface quadrilaterals and 9 of the net make 370.
  EXPECT_EQ(moves, 19 * 19 + 9);
  EXPECT_NE(saved[0].find(kStandardFaces), std::string::npos);
  // File 0 is the reference. Equality with saved[0] means that even the file listing no faces is
  // saved with the nine standard ones.
  for (std::size_t k = 1; k < files.size(); ++k) {
    SCOPED_TRACE(files[k].name);
    EXPECT_EQ(pictures[k], pictures[0]);
    EXPECT_EQ(picks[k], picks[0]);
    EXPECT_EQ(saved[k], saved[0]);
  }
}

}  // namespace
