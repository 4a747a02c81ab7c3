/*
 * Checks the two steps of placing a window frame: ScreenUnder picks a screen by index, and
 * FitInside shrinks and moves a frame into a given room. Both are run over tables of rectangles,
 * followed by edge cases such as an empty screen list.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

#include "platform/screen_fit.h"

// Found by argument lookup, so it lives beside CRect.
std::ostream& operator<<(std::ostream& os, const CRect& r) {
  // GoogleTest prints both rectangles with this when a comparison fails.
  return os << "(" << r.left << ", " << r.top << ") to (" << r.right << ", " << r.bottom << ")";
}

namespace {

// A wide screen on the left, a small one on its right reaching lower.
const std::vector<CRect> kScreens = {CRect(0, 0, 1920, 1200), CRect(1920, 0, 2560, 1440)};

TEST(ScreenFitTest, TheScreenUnderTheCentreOrTheMostOverlapped) {
  struct Case {
    const char* name;
    CRect frame;
    // Index into kScreens, or -1 when no screen is touched.
    int screen;
  };
  // The third frame has its centre at (1900, 1250), just below the first screen and left of the
  // second. It covers 220 x 200 = 44000 pixels of the first and 180 x 440 = 79200 of the second,
  // so the second wins. The empty frame overlaps nothing and is placed by its centre alone.
  const Case cases[] = {
      {"inside the first", CRect(100, 100, 900, 700), 0},
      {"centre on the second", CRect(1800, 100, 2400, 700), 1},
      {"centre between them, mostly on the second", CRect(1700, 1000, 2100, 1500), 1},
      {"centre off every screen, mostly on the first", CRect(-500, 1100, 700, 1700), 0},
      {"off every screen", CRect(-900, -900, -100, -100), -1},
      {"an empty frame", CRect(50, 50, 50, 50), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScreenUnder(c.frame, kScreens), c.screen);
  }
  EXPECT_EQ(ScreenUnder(CRect(0, 0, 10, 10), {}), -1);
  // A damaged settings file may give any numbers: no overflow.
  EXPECT_EQ(ScreenUnder(CRect(INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX), kScreens), -1);
}

TEST(ScreenFitTest, AFrameIsShrunkAndMovedIntoTheRoom) {
  const CRect room(0, 30, 1280, 720);  // a panel along the top
  struct Case {
    const char* name;
    CRect frame;
    CRect fitted;
  };
  // The room is 1280 by 690. A frame that fits keeps its size: one of 800 by 600 past the right
  // and bottom edges lands at 1280 - 800 = 480 and 720 - 600 = 120. The one of 2400 by 1800 is cut
  // to the room in both directions.
  const Case cases[] = {
      {"inside already", CRect(100, 100, 900, 700), CRect(100, 100, 900, 700)},
      {"under the panel", CRect(100, 0, 900, 600), CRect(100, 30, 900, 630)},
      {"over the right and bottom edges", CRect(900, 500, 1700, 1100), CRect(480, 120, 1280, 720)},
      {"off to the left and above", CRect(-300, -200, 500, 400), CRect(0, 30, 800, 630)},
      {"wider and taller than the room", CRect(300, 200, 2700, 2000), CRect(0, 30, 1280, 720)},
      {"as large as the room", CRect(0, 30, 1280, 720), CRect(0, 30, 1280, 720)},
      {"far away", CRect(50000, 50000, 50800, 50600), CRect(480, 120, 1280, 720)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitInside(c.frame, room), c.fitted);
  }
  EXPECT_EQ(FitInside(CRect(10, 10, 90, 90), CRect()), CRect(10, 10, 90, 90)) << "no room known";
}

}  // namespace
