// The light and mould views against their exact curves: draft classes of
// tilted planes at each pixel's (u, v), isophotes one colour on a plane and
// circles about the light's axis on a bowl, highlight lines straight and
// evenly spaced on a plane and along the rulings of a cylinder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <string>

#include "shading/outline_coverage.h"
#include "shading/shaded_surface.h"
#include "tests/shading/shade_fixture.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;
const Vector3 kFacing(0.0f, 0.0f, -2.0f);  // the camera on +Z looking toward -Z
constexpr double kDegree = std::numbers::pi / 180.0;

// A unit square about the origin with rows along `du` and columns along `dv`.
std::array<Vector3, 16> PlaneNet(const Vec3d& du, const Vec3d& dv) {
  std::array<Vector3, 16> net;
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      const double a = static_cast<double>(r) / 3.0 - 0.5, b = static_cast<double>(c) / 3.0 - 0.5;
      net[4 * r + c] = Vector3(static_cast<float>(a * du[0] + b * dv[0]), static_cast<float>(a * du[1] + b * dv[1]),
                               static_cast<float>(a * du[2] + b * dv[2]));
    }
  }
  return net;
}

struct Drawn {
  Picture picture{kWidth, kHeight};
  ShadedFrame frame;
};

std::unique_ptr<Drawn> Draw(const ShadedScene& scene, SurfaceMode mode, const ShadingSettings& settings) {
  auto d = std::make_unique<Drawn>();
  EXPECT_TRUE(DrawShadedSurface(d->picture.Image(), kWidth, kHeight, scene.Grid(), kFacing, mode, settings, d->frame));
  return d;
}

bool InSwatch(const ShadedFrame& frame, int x, int y) {
  for (const PixelArea& a : frame.swatches) {
    if (x >= a.left && x < a.left + a.width && y >= a.top && y < a.top + a.height) return true;
  }
  return false;
}

TEST(LightViewsTest, DraftClassesOfTiltedPlanesAgainstTheExactAngle) {
  struct Case {
    double tilt;  // degrees toward the pull (+Y) from vertical
    DraftClass expected;
  };
  const Case cases[] = {{0.0, DraftClass::kVertical}, {2.0, DraftClass::kShallow}, {3.0, DraftClass::kDrafted},
                        {10.0, DraftClass::kDrafted}, {-5.0, DraftClass::kUndercut}};
  for (const Case& c : cases) {
    SCOPED_TRACE("tilt " + std::to_string(c.tilt));
    const double t = c.tilt * kDegree;
    // Normal du x dv = (0, sin t, cos t): toward the camera, tilted up by t.
    ShadedScene scene(PlaneNet({1.0, 0.0, 0.0}, {0.0, std::cos(t), -std::sin(t)}), 12, 12);
    ShadingSettings settings;
    settings.lighting.draft = {{0.0, 1.0, 0.0}, 3.0};
    const auto d = Draw(scene, SurfaceMode::kDraft, settings);
    int covered = 0, interior = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth / 2; ++x) {
        const auto at = ReadoutAt(d->frame, x, y);
        if (!at || InSwatch(d->frame, x, y)) continue;
        ++covered;
        // The class of the exact angle at the pixel's (u, v), in degrees.
        const SurfaceCurvature k = d->frame.patch->CurvatureAt(at->u, at->v);
        ASSERT_TRUE(k.regular);
        const double degrees = std::asin(k.normal[1]) / kDegree;
        const DraftClass exact = std::fabs(degrees) < 1e-4 ? DraftClass::kVertical
                                 : degrees < 0.0           ? DraftClass::kUndercut
                                 : degrees >= 3.0 - 1e-4   ? DraftClass::kDrafted
                                                           : DraftClass::kShallow;
        ASSERT_EQ(exact, c.expected) << x << ", " << y;
        EXPECT_NEAR(at->value, c.tilt, 1e-4);
        // The outline's pixels are blended with the background.
        if (!Interior(d->frame, x, y)) continue;
        ++interior;
        ASSERT_EQ(d->picture.At(x, y), DraftPixel(exact)) << x << ", " << y;
      }
    }
    EXPECT_GT(covered, 3000);
    EXPECT_GT(interior, covered * 3 / 4);
    ASSERT_TRUE(d->frame.smallestDraft.regular);
    EXPECT_NEAR(d->frame.smallestDraft.degrees, c.tilt, 1e-4);
    ASSERT_EQ(d->frame.swatches.size(), 4u) << "the legend's four classes";
    EXPECT_EQ(d->picture.At(d->frame.swatches[3].left + 3, d->frame.swatches[3].top + 3),
              DraftPixel(DraftClass::kUndercut));
  }
}

TEST(LightViewsTest, TheSmallestDraftIsFoundInsideThePatch) {
  // A bowl y = 0.5 (x^2 + z^2) over [-1, 0.6]^2, rows along x: its front
  // du x dv = (x, -1, z) faces down. Pulled along -Y the least draft is at
  // the corner (-1, -1), where the normal leans most: asin(1 / sqrt(3)).
  const BezierPatch patch(QuadricNet(0.5, 0.5, -1.0, 0.6, -1.0, 0.6));
  const SmallestDraft least = FindSmallestDraft(patch, {0.0, -1.0, 0.0});
  ASSERT_TRUE(least.regular);
  EXPECT_NEAR(least.degrees, std::asin(1.0 / std::sqrt(3.0)) / kDegree, 1e-5);
  EXPECT_NEAR(least.u, 0.0, 1e-6);
  EXPECT_NEAR(least.v, 0.0, 1e-6);
  // Pulled along +Y every point is undercut, most at the bottom (0, 0), a
  // point between the lattice's: the search finds it.
  const SmallestDraft up = FindSmallestDraft(patch, {0.0, 1.0, 0.0});
  EXPECT_NEAR(up.degrees, -90.0, 1e-2);
  EXPECT_NEAR(up.u, 0.625, 1e-4);
  EXPECT_NEAR(up.v, 0.625, 1e-4);
}

TEST(LightViewsTest, IsophotesOnAPlaneAreOneColour) {
  ShadedScene scene(PlaneNet({1.0, 0.0, 0.0}, {0.0, 0.8, 0.6}), 10, 10);
  for (const bool lines : {false, true}) {
    for (const std::optional<Vec3d>& light : {std::optional<Vec3d>(), UnitDirection(0.2, 0.5, 1.0)}) {
      SCOPED_TRACE(std::string(lines ? "lines" : "bands") + (light ? ", a light" : ", at the camera"));
      ShadingSettings settings;
      settings.lighting.light = light;
      settings.lighting.isophotes = {24, lines, std::nullopt};
      const auto d = Draw(scene, SurfaceMode::kIsophote, settings);
      // One colour away from the outline, and no line anywhere: every other
      // pixel is a blend of that colour, the grey line drawn round the pale
      // patch and the background's, channel by channel between them.
      std::set<std::uint32_t> colours;
      int interior = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          if (!Interior(d->frame, x, y)) continue;
          colours.insert(d->picture.At(x, y));
          ++interior;
        }
      }
      EXPECT_GT(interior, 3000);
      ASSERT_EQ(colours.size(), 1u);
      const std::uint32_t surface = *colours.begin();
      int blended = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const std::uint32_t p = d->picture.At(x, y);
          if (p == surface || p == Picture::kBackground) continue;
          ++blended;
          for (int shift : {0, 8, 16, 24}) {
            const auto channel = [&](std::uint32_t q) { return (q >> shift) & 0xFFu; };
            const std::uint32_t stroke = OutlineStroke{}.colour;
            ASSERT_GE(channel(p), std::min({channel(surface), channel(stroke), channel(Picture::kBackground)}))
                << x << ", " << y;
            ASSERT_LE(channel(p), std::max({channel(surface), channel(stroke), channel(Picture::kBackground)}))
                << x << ", " << y;
          }
        }
      }
      EXPECT_GT(blended, 0) << "the outline is smoothed";
    }
  }
}

// The bowl z = a (x^2 + y^2) facing the camera, lit along its axis (+Z): the
// angle between the normal and the light is atan(2 a r) at radius r.
constexpr double kBowl = 0.6;
double BowlAngle(const SurfaceReadout& at) {
  const double x = -1.0 + 2.0 * at.u, y = -1.0 + 2.0 * at.v;
  return std::atan(2.0 * kBowl * std::hypot(x, y));
}

TEST(LightViewsTest, IsophotesOnABowlAreCirclesAboutTheLightsAxis) {
  std::array<Vector3, 16> net = QuadricNet(kBowl, kBowl, -1.0, 1.0, -1.0, 1.0);
  for (Vector3& p : net) p = Vector3(p.x, p.z, p.y);  // height to z, columns to y
  ShadedScene scene(net, 40, 40);
  ShadingSettings settings;
  settings.lighting.light = Vec3d{0.0, 0.0, 1.0};
  settings.lighting.isophotes = {36, true, std::nullopt};  // every 5 degrees
  const auto d = Draw(scene, SurfaceMode::kIsophote, settings);
  const double step = std::numbers::pi / 36;
  // Every line pixel lies within a pixel of an exact circle: the exact angle
  // of its 3 by 3 neighbourhood spans a multiple of the step.
  int lines = 0, missed = 0, crossings = 0;
  for (int y = 1; y + 1 < kHeight; ++y) {
    for (int x = 1; x + 1 < kWidth / 2; ++x) {
      const auto at = ReadoutAt(d->frame, x, y);
      if (!at) continue;
      const double here = BowlAngle(*at);
      double low = here, high = here;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (const auto n = ReadoutAt(d->frame, x + dx, y + dy)) {
            low = std::min(low, BowlAngle(*n));
            high = std::max(high, BowlAngle(*n));
          }
        }
      }
      const bool spans = std::floor(low / step) != std::floor(high / step);
      if (d->picture.At(x, y) == kIsophoteLine) {
        ++lines;
        EXPECT_TRUE(spans) << "a line pixel off every circle at " << x << ", " << y;
      }
      // A line within the outline's reach may be blended away.
      if (!Interior(d->frame, x, y)) continue;
      // Where the exact angle crosses a circle between this pixel and the
      // next one right (or below), the line is drawn on one of them or beside.
      const auto right = ReadoutAt(d->frame, x + 1, y);
      if (right && std::floor(here / step) != std::floor(BowlAngle(*right) / step)) {
        ++crossings;
        bool drawn = false;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = 0; dx <= 1; ++dx) drawn = drawn || d->picture.At(x + dx, y + dy) == kIsophoteLine;
        }
        missed += !drawn;
      }
      // And between this pixel and the one below.
      const auto below = ReadoutAt(d->frame, x, y + 1);
      if (below && std::floor(here / step) != std::floor(BowlAngle(*below) / step)) {
        ++crossings;
        bool drawn = false;
        for (int dy = 0; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) drawn = drawn || d->picture.At(x + dx, y + dy) == kIsophoteLine;
        }
        missed += !drawn;
      }
    }
  }
  EXPECT_GT(lines, 300);
  EXPECT_GT(crossings, 100);
  EXPECT_EQ(missed, 0);
}

// The surface z = ax x^2 + ay y^2 over [x0, x1] by [y0, y1], rows along x:
// its front du x dv = (-2 ax x, -2 ay y, 1) faces the camera on +Z.
struct Quadric {
  double ax, ay, x0, x1, y0, y1;
  std::array<Vector3, 16> Net() const {
    std::array<Vector3, 16> net = QuadricNet(ax, ay, x0, x1, y0, y1);
    for (Vector3& p : net) p = Vector3(p.x, p.z, p.y);  // height to z, columns to y
    return net;
  }
};

// The point (x, y) of `q` that the screen point (sx, sy) sees through the
// facing camera, found apart from the program: a model point p lands at
// X = 150 (p.x - c.x) / w, Y = -150 (p.y - c.y) / w from the left half's
// centre, w = 2 - (p.z - c.z), c the grid's centroid; solved for w. Nothing
// off the patch.
std::optional<std::array<double, 2>> ProjectedPoint(const Quadric& q, Vector3 c, double sx, double sy) {
  const double X = (sx - kWidth / 4.0) / 150.0, Y = (kHeight / 4.0 - sy) / 150.0;
  // ax (cx + X w)^2 + ay (cy + Y w)^2 + w - 2 - cz = 0, the nearer root.
  const double A = q.ax * X * X + q.ay * Y * Y, B = 1.0 + 2.0 * (q.ax * c.x * X + q.ay * c.y * Y);
  const double C = q.ax * c.x * c.x + q.ay * c.y * c.y - 2.0 - c.z;
  const double w = 2.0 * C / (-B - std::sqrt(B * B - 4.0 * A * C));
  const double x = c.x + X * w, y = c.y + Y * w;
  if (!(x >= q.x0 && x <= q.x1 && y >= q.y0 && y <= q.y1)) return std::nullopt;
  return std::array<double, 2>{x, y};
}

// The bowl z = kBowl (x^2 + y^2) at the screen point (sx, sy): its angle to
// the light along +Z, atan(2 a r).
std::optional<double> ProjectedBowlAngle(Vector3 c, double sx, double sy) {
  const auto p = ProjectedPoint({kBowl, kBowl, -1.0, 1.0, -1.0, 1.0}, c, sx, sy);
  if (!p) return std::nullopt;
  return std::atan(2.0 * kBowl * std::hypot((*p)[0], (*p)[1]));
}

// The same circles against the pixels' own places on the screen, not the
// (u, v) the fill gave them: a line drawn where the fill put the wrong part
// of the patch is off its circle here. In bands, each pixel whose
// neighbourhood lies in one exact band is that band's colour. From grids
// far too coarse for the pixels, which the fill samples again, to one finer
// than the pixels.
TEST(LightViewsTest, IsophotesLieWithinAPixelOfTheProjectedExactCircles) {
  // The fill's corners are whole pixels, so a pixel's (u, v) is a point up to
  // a pixel from its centre. A line pixel is the one of its pair whose square
  // the crossing falls in, found between the points the two really show: its
  // centre is half a diagonal from the circle, and a little more where the
  // fill's rounding leaves a point outside its own square. (A line left on
  // the upper or left pixel of the pair strays half a pixel farther.)
  constexpr double kReach = 1.0;
  std::array<Vector3, 16> net = QuadricNet(kBowl, kBowl, -1.0, 1.0, -1.0, 1.0);
  for (Vector3& p : net) p = Vector3(p.x, p.z, p.y);
  for (const int n : {2, 4, 20, 40, 1000}) {
    for (const bool asLines : {true, false}) {
      SCOPED_TRACE(std::to_string(n) + " by " + std::to_string(n) + (asLines ? ", lines" : ", bands"));
      ShadedScene scene(net, n, n);
      ShadingSettings settings;
      settings.lighting.light = Vec3d{0.0, 0.0, 1.0};
      settings.lighting.isophotes = {36, asLines, std::nullopt};
      const auto d = Draw(scene, SurfaceMode::kIsophote, settings);
      const Vector3 c = scene.surface->Centroid();
      const double step = std::numbers::pi / 36;
      int lines = 0, checked = 0, wrong = 0;
      for (int y = 1; y + 1 < kHeight; ++y) {
        for (int x = 1; x + 1 < kWidth / 2; ++x) {
          // The exact angles within kReach of the pixel's centre, all on the patch.
          double low = HUGE_VAL, high = -HUGE_VAL;
          bool whole = true;
          for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
              if (dx * dx + dy * dy > 16) continue;
              const auto a = ProjectedBowlAngle(c, x + 0.5 + kReach * dx / 4.0, y + 0.5 + kReach * dy / 4.0);
              whole = whole && a.has_value();
              if (a) low = std::min(low, *a), high = std::max(high, *a);
            }
          }
          if (!whole) continue;
          const bool spans = std::floor(low / step) != std::floor(high / step);
          const std::uint32_t p = d->picture.At(x, y);
          if (asLines) {
            if (p != kIsophoteLine) continue;
            ++lines;
            if (!spans && ++wrong <= 5) ADD_FAILURE() << "a line pixel off every circle at " << x << ", " << y;
          } else if (!spans && Interior(d->frame, x, y)) {
            ++checked;
            const std::uint32_t band = IsophotePixel(*ProjectedBowlAngle(c, x + 0.5, y + 0.5), 36);
            if (p != band && ++wrong <= 5) ADD_FAILURE() << "not its exact band at " << x << ", " << y;
          }
        }
      }
      EXPECT_EQ(wrong, 0);
      if (asLines) {
        EXPECT_GT(lines, 300);
      } else {
        EXPECT_GT(checked, 10000);
      }
    }
  }
}

// Where a model direction from the centroid points on the screen of `view`
// (rows down), by the camera's turns as the outline test projects them: yaw
// view.y about Y, then pitch view.x about X.
std::array<double, 2> ScreenDirection(const Vec3d& d, Vector3 view) {
  const double cy = std::cos(view.y), sy = std::sin(view.y), cx = std::cos(view.x), sx = std::sin(view.x);
  const double x = d[0], y = -d[1], z = d[2];
  const double x2 = cy * x + sy * z, z2 = sy * x - cy * z;
  const double y3 = sx * z2 - cx * y;
  return {x2, -y3};
}

TEST(LightViewsTest, TheLightFollowsTheDragAcrossTheScreen) {
  constexpr double kPixelsPerRadian = 57.6;
  const Vector3 views[] = {{0.0f, 0.0f, -2.0f}, {0.0f, 1.5707964f, -2.0f}, {1.5707964f, 0.0f, -2.0f},
                           {0.5f, -0.7f, -3.0f}};
  for (const Vector3 view : views) {
    SCOPED_TRACE("view " + std::to_string(view.x) + ", " + std::to_string(view.y));
    // At the camera the light points along the view's axis: nowhere on the
    // screen, and toward the camera's side of the model.
    const Vec3d camera = TowardCamera(view);
    const auto centre = ScreenDirection(camera, view);
    EXPECT_NEAR(centre[0], 0.0, 1e-6);
    EXPECT_NEAR(centre[1], 0.0, 1e-6);
    struct Move {
      double dx, dy;
    };
    for (const Move m : {Move{30.0, 0.0}, Move{-45.0, 0.0}, Move{0.0, 30.0}, Move{0.0, -20.0}}) {
      SCOPED_TRACE("drag " + std::to_string(m.dx) + ", " + std::to_string(m.dy));
      const Vec3d turned = TurnLight(camera, view, m.dx, m.dy, kPixelsPerRadian);
      EXPECT_NEAR(std::sqrt(Dot3(turned.data(), turned.data())), 1.0, 1e-12);
      // Turned by the drag's length over the pixels a radian...
      const double angle = std::acos(std::clamp(Dot3(turned.data(), camera.data()), -1.0, 1.0));
      EXPECT_NEAR(angle, std::hypot(m.dx, m.dy) / kPixelsPerRadian, 1e-9);
      // ...toward where the pointer went.
      const auto s = ScreenDirection(turned, view);
      EXPECT_NEAR(std::atan2(s[0] * m.dy - s[1] * m.dx, s[0] * m.dx + s[1] * m.dy), 0.0, 1e-6);
    }
  }
}

std::array<Vector3, 16> BowlNet() {
  std::array<Vector3, 16> net = QuadricNet(kBowl, kBowl, -1.0, 1.0, -1.0, 1.0);
  for (Vector3& p : net) p = Vector3(p.x, p.z, p.y);  // height to z, columns to y
  return net;
}

// The bowl lit along its axis (angles 0 to 59.5 degrees) and against it
// (120.5 to 180, into the last band): every pixel away from the outline has
// the colour of the band of the exact angle at its (u, v), for a step that
// divides 180 and for one that leaves a last band of 5 degrees.
TEST(LightViewsTest, IsophotesByAStepBandTheExactAngle) {
  ShadedScene scene(BowlNet(), 40, 40);
  struct Case {
    const char* name;
    double step;  // degrees
    double toward;  // the light's z
    int last;       // the last band's number
  };
  const Case cases[] = {{"7.5 degrees, along the axis", 7.5, 1.0, 23},
                        {"7.5 degrees, against the axis", 7.5, -1.0, 23},
                        {"7 degrees, along the axis", 7.0, 1.0, 25},
                        {"7 degrees, against the axis", 7.0, -1.0, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShadingSettings settings;
    settings.lighting.light = Vec3d{0.0, 0.0, c.toward};
    settings.lighting.isophotes.step = c.step;
    const auto d = Draw(scene, SurfaceMode::kIsophote, settings);
    int checked = 0, inLast = 0;
    std::set<int> seen;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth / 2; ++x) {
        if (!Interior(d->frame, x, y)) continue;
        const auto at = ReadoutAt(d->frame, x, y);
        ASSERT_TRUE(at && at->regular);
        const double along = BowlAngle(*at) / kDegree;
        const double degrees = c.toward > 0.0 ? along : 180.0 - along;
        // The net's floats move the angle by far less than this.
        const double nearest = std::round(degrees / c.step) * c.step;
        if (std::fabs(degrees - nearest) < 1e-3) continue;
        const int band = std::min(static_cast<int>(std::floor(degrees / c.step)), c.last);
        ASSERT_EQ(d->picture.At(x, y), band % 2 == 0 ? kIsophoteLight : kIsophoteDark)
            << "band " << band << " at " << degrees << " degrees, pixel " << x << ", " << y;
        ++checked;
        inLast += band == c.last;
        seen.insert(band);
      }
    }
    EXPECT_GT(checked, 3000);
    EXPECT_GE(seen.size(), 7u) << "the bands of 0 to 59.5 or 120.5 to 180 degrees";
    if (c.toward < 0.0) {
      EXPECT_GT(inLast, 10) << "the last band, up to 180 degrees";
    }
  }
}

// A step that divides 180 draws the picture of its count, bit for bit, as
// bands and as lines, lit from the camera or from a light of its own; the
// legend says the same.
TEST(LightViewsTest, AStepThatDividesTheHalfTurnDrawsTheCountsPicture) {
  ShadedScene scene(BowlNet(), 30, 30);
  struct Case {
    int bands;
    double step;
  };
  for (const Case c : {Case{12, 15.0}, Case{24, 7.5}, Case{64, 2.8125}, Case{2, 90.0}}) {
    for (const bool lines : {false, true}) {
      for (const std::optional<Vec3d>& light : {std::optional<Vec3d>(), UnitDirection(0.3, 0.5, 1.0)}) {
        SCOPED_TRACE(std::to_string(c.bands) + " bands, " + std::to_string(c.step) + " degrees" +
                     (lines ? ", lines" : ", bands") + (light ? ", a light" : ", at the camera"));
        ShadingSettings counted;
        counted.lighting.light = light;
        counted.lighting.isophotes.bands = c.bands;
        counted.lighting.isophotes.lines = lines;
        ShadingSettings stepped = counted;
        stepped.lighting.isophotes.bands = 5;  // waiting while the step rules
        stepped.lighting.isophotes.step = c.step;
        const auto a = Draw(scene, SurfaceMode::kIsophote, counted);
        const auto b = Draw(scene, SurfaceMode::kIsophote, stepped);
        EXPECT_EQ(a->frame.light.isophoteBands, b->frame.light.isophoteBands);
        EXPECT_TRUE(a->picture.pixels == b->picture.pixels);
      }
    }
  }
}

// The columns where each row of the left half changes from the surface to a
// highlight line, and whether each row's are the same; with `interior`, only
// lines away from the outline, whose pixels are blended.
std::vector<std::vector<int>> LineColumns(const Drawn& d, bool interior = false) {
  std::vector<std::vector<int>> rows;
  for (int y = 0; y < kHeight; ++y) {
    std::vector<int> columns;
    for (int x = 0; x < kWidth / 2; ++x) {
      if (interior && !Interior(d.frame, x, y)) continue;
      if (d.picture.At(x, y) == kHighlightLine && (x == 0 || d.picture.At(x - 1, y) != kHighlightLine)) {
        columns.push_back(x);
      }
    }
    if (!columns.empty()) rows.push_back(columns);
  }
  return rows;
}

TEST(LightViewsTest, HighlightLinesOnAPlaneAreStraightAndEvenlySpaced) {
  // The plane z = 0 facing the camera, lit along +Z: the tubes run along Y,
  // so the lines are columns, 0.1 apart on the plane as the tubes are.
  ShadedScene scene(PlaneNet({1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}), 10, 10);
  ShadingSettings settings;
  settings.lighting.light = Vec3d{0.0, 0.0, 1.0};
  settings.lighting.highlights = {7, 0.1};
  const auto d = Draw(scene, SurfaceMode::kHighlight, settings);
  const auto rows = LineColumns(*d, true);
  ASSERT_GT(rows.size(), 60u);
  // The middle of the plane is the light's axis: seven lines, one column each,
  // the same in every row away from the outline, 0.1 * 75 = 7.5 pixels apart.
  for (const auto& columns : rows) {
    ASSERT_EQ(columns, rows.front());
  }
  ASSERT_EQ(rows.front().size(), 7u);
  for (std::size_t k = 1; k < 7; ++k) {
    EXPECT_NEAR(rows.front()[k] - rows.front()[k - 1], 7.5, 1.0) << k;
  }
  EXPECT_NEAR(rows.front()[3], kWidth / 4, 1.0) << "the middle tube on the axis";
  // Next to the outline a line may be blended away, but none runs elsewhere
  // (along the outline, say).
  for (const auto& columns : LineColumns(*d)) {
    for (int x : columns) {
      EXPECT_TRUE(std::count(rows.front().begin(), rows.front().end(), x)) << "a line off the tubes at " << x;
    }
  }
}

TEST(LightViewsTest, HighlightLinesOnACylinderRunAlongItsRulings) {
  // z = -a x^2, its rulings along Y, lit along +Z: tubes along Y too, so each
  // line is one column however the curvature spaces the lines.
  const double a = 0.75;
  std::array<Vector3, 16> net = QuadricNet(-a, 0.0, -0.6, 0.6, -0.5, 0.5);
  for (Vector3& p : net) p = Vector3(p.x, p.z, p.y);
  ShadedScene scene(net, 40, 40);
  ShadingSettings settings;
  settings.lighting.light = Vec3d{0.0, 0.0, 1.0};
  settings.lighting.highlights = {9, 0.3};
  const auto d = Draw(scene, SurfaceMode::kHighlight, settings);
  const auto rows = LineColumns(*d);
  ASSERT_GT(rows.size(), 60u);
  // The fullest row's columns; rows near the curved top and bottom edges
  // show fewer of the same lines, never one elsewhere.
  std::vector<int> full;
  for (const auto& columns : rows) {
    if (columns.size() > full.size()) full = columns;
  }
  ASSERT_GE(full.size(), 5u);
  int same = 0;
  for (const auto& columns : rows) {
    for (int x : columns) ASSERT_TRUE(std::count(full.begin(), full.end(), x)) << "a line off its ruling at " << x;
    same += columns == full;
  }
  EXPECT_GT(same, static_cast<int>(rows.size()) * 3 / 4);
}

// The lines' level of `q` at its point (x, y), lit along +Z, found apart
// from the program: the isophotes' angle in bands of 180 / bands degrees,
// atan |n| with n = (2 ax x, 2 ay y); or the highlight coordinate, where the
// line along the normal meets the tubes' plane z = o.z, in spacings along X
// from o.x (the net's mean point, the plane the net's diagonal beyond it)
// with the middle tube at (tubes - 1) / 2.
struct Tubes {
  double ox, oz;
};
Tubes TubesOf(const std::array<Vector3, 16>& net) {
  double sum[3] = {0.0, 0.0, 0.0}, low[3], high[3];
  for (int a = 0; a < 3; ++a) low[a] = HUGE_VAL, high[a] = -HUGE_VAL;
  for (const Vector3& p : net) {
    const double c[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) sum[a] += c[a], low[a] = std::min(low[a], c[a]), high[a] = std::max(high[a], c[a]);
  }
  return {sum[0] / 16.0, sum[2] / 16.0 + std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2])};
}

TEST(LightViewsTest, LinesLieWithinAPixelOfTheExactCurvesAndRunUnbroken) {
  struct Case {
    const char* name;
    Quadric surface;
    SurfaceMode mode;
    int count;  // isophote bands, or tubes
    double spacing;
  };
  // The cylinders' rulings along y (lines down the screen) and along x
  // (lines across it).
  const Quadric plane{0.0, 0.0, -0.5, 0.5, -0.5, 0.5}, cylinder{-0.75, 0.0, -0.6, 0.6, -0.5, 0.5},
                across{0.0, -0.75, -0.5, 0.5, -0.6, 0.6}, bowl{kBowl, kBowl, -1.0, 1.0, -1.0, 1.0};
  const Case cases[] = {{"highlights on a plane", plane, SurfaceMode::kHighlight, 7, 0.1},
                        {"highlights on a cylinder", cylinder, SurfaceMode::kHighlight, 9, 0.3},
                        {"highlights on a bowl", bowl, SurfaceMode::kHighlight, 9, 0.25},
                        {"isophotes on a cylinder", cylinder, SurfaceMode::kIsophote, 36, 0.0},
                        {"isophotes on a cylinder across", across, SurfaceMode::kIsophote, 36, 0.0}};
  for (const Case& k : cases) {
    const Quadric& q = k.surface;
    const bool highlight = k.mode == SurfaceMode::kHighlight;
    const Tubes tubes = TubesOf(q.Net());
    const auto level = [&](const std::array<double, 2>& p) {
      const double nx = -2.0 * q.ax * p[0], ny = -2.0 * q.ay * p[1];
      if (!highlight) return std::atan(std::hypot(nx, ny)) * k.count / std::numbers::pi;
      const double z = q.ax * p[0] * p[0] + q.ay * p[1] * p[1];
      return (p[0] + (tubes.oz - z) * nx - tubes.ox) / k.spacing + 0.5 * (k.count - 1);
    };
    const int first = highlight ? 0 : 1, last = k.count - 1;
    const std::uint32_t lineColour = highlight ? kHighlightLine : kIsophoteLine;
    for (const int n : {2, 4, 20, 1000}) {
      SCOPED_TRACE(std::string(k.name) + ", " + std::to_string(n) + " by " + std::to_string(n));
      ShadedScene scene(q.Net(), n, n);
      ShadingSettings settings;
      settings.lighting.light = Vec3d{0.0, 0.0, 1.0};
      settings.lighting.isophotes = {k.count, true, std::nullopt};
      settings.lighting.highlights = {k.count, k.spacing};
      const auto d = Draw(scene, k.mode, settings);
      const Vector3 c = scene.surface->Centroid();
      // The exact level at screen point (sx, sy), nothing off the patch.
      const auto at = [&](double sx, double sy) -> std::optional<double> {
        const auto p = ProjectedPoint(q, c, sx, sy);
        if (!p) return std::nullopt;
        return level(*p);
      };
      // Whether a line runs between two levels.
      const auto between = [&](double a, double b) {
        const double line = std::max(std::ceil(std::min(a, b)), static_cast<double>(first));
        return line <= std::min(std::max(a, b), static_cast<double>(last));
      };
      const auto isLine = [&](int x, int y) { return d->picture.At(x, y) == lineColour; };
      int lines = 0, off = 0, crossings = 0, missed = 0;
      for (int y = 2; y + 2 < kHeight; ++y) {
        for (int x = 2; x + 2 < kWidth / 2; ++x) {
          // A line pixel: the exact levels within a pixel of its centre span a line.
          if (isLine(x, y)) {
            double low = HUGE_VAL, high = -HUGE_VAL;
            bool whole = true;
            for (int dy = -4; dy <= 4; ++dy) {
              for (int dx = -4; dx <= 4; ++dx) {
                if (dx * dx + dy * dy > 16) continue;
                const auto a = at(x + 0.5 + dx / 4.0, y + 0.5 + dy / 4.0);
                whole = whole && a.has_value();
                if (a) low = std::min(low, *a), high = std::max(high, *a);
              }
            }
            if (!whole) continue;
            ++lines;
            if (!between(low, high) && ++off <= 5) ADD_FAILURE() << "a line pixel off every line at " << x << ", " << y;
          }
          // Where a line crosses between this pixel's centre and the next
          // one's right (or below), one of the six pixels about the two is
          // the line's.
          if (!Interior(d->frame, x, y)) continue;
          const auto here = at(x + 0.5, y + 0.5);
          if (!here) continue;
          for (const bool sideways : {true, false}) {
            const int nx = x + (sideways ? 1 : 0), ny = y + (sideways ? 0 : 1);
            const auto there = at(nx + 0.5, ny + 0.5);
            if (!there || !Interior(d->frame, nx, ny) || !between(*here, *there)) continue;
            ++crossings;
            bool drawn = false;
            for (int a = -1; a <= 1; ++a) drawn = drawn || isLine(x + (sideways ? 0 : a), y + (sideways ? a : 0)) ||
                                                   isLine(nx + (sideways ? 0 : a), ny + (sideways ? a : 0));
            if (!drawn && ++missed <= 5) ADD_FAILURE() << "no line where one crosses at " << x << ", " << y;
          }
        }
      }
      EXPECT_EQ(off, 0);
      EXPECT_EQ(missed, 0);
      EXPECT_GT(lines, 300);
      EXPECT_GT(crossings, 300);
    }
  }
}

// Two patches of z = s x + c (y + k x)^2, one over x in [-1, 0], the other
// over [0, 1], y in [-1, 1] (rows along x): they share the row x = 0, where
// both are z = c y^2. Along each the normal depends on y + k x alone, so the
// isophotes are the lines y + k x = const; across the shared row the slope
// is s + 2 c k y on each side, the same only if both have one s and one k.
struct Half {
  double s, k;
};
constexpr double kCrease = 0.25;  // c
std::array<Vector3, 16> HalfNet(const Half& h, double x0, double x1) {
  const auto squares = [](double t0, double t1) {
    return std::array<double, 4>{t0 * t0, t0 * (2.0 * t1 + t0) / 3.0, t1 * (2.0 * t0 + t1) / 3.0, t1 * t1};
  };
  const auto sx = squares(x0, x1), sy = squares(-1.0, 1.0);
  std::array<Vector3, 16> net;
  for (std::size_t r = 0; r < 4; ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      const double x = x0 + (x1 - x0) * static_cast<double>(r) / 3.0, y = -1.0 + 2.0 * static_cast<double>(c) / 3.0;
      // The blossom of x y on the tensor net is the product x_r y_c.
      const double z = h.s * x + kCrease * (sy[c] + 2.0 * h.k * x * y + h.k * h.k * sx[r]);
      net[4 * r + c] = Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
  }
  return net;
}

// The direction of the band boundaries (radians, modulo pi, on the screen)
// among the pixels of `frame` well inside it whose model x lies within 0.3 of
// the shared row: the principal axis of the light/dark image's Sobel
// gradients, across the boundaries. The picture's pixels there must be the
// frame's own (outline blending reaches them otherwise); the count of
// boundary pixels goes to `edges`.
double BoundaryNormal(const Picture& picture, const ShadedFrame& frame, double x0, int& edges) {
  const auto light = [&](int x, int y) { return picture.At(x, y) == kIsophoteLight ? 1.0 : 0.0; };
  double jxx = 0.0, jxy = 0.0, jyy = 0.0;
  edges = 0;
  for (int y = 1; y + 1 < kHeight; ++y) {
    for (int x = 1; x + 1 < kWidth / 2; ++x) {
      const auto at = ReadoutAt(frame, x, y);
      if (!at || std::fabs(x0 + at->u) > 0.3 || !Interior(frame, x, y, 6)) continue;
      const double gx = light(x + 1, y - 1) + 2.0 * light(x + 1, y) + light(x + 1, y + 1) - light(x - 1, y - 1) -
                        2.0 * light(x - 1, y) - light(x - 1, y + 1);
      const double gy = light(x - 1, y + 1) + 2.0 * light(x, y + 1) + light(x + 1, y + 1) - light(x - 1, y - 1) -
                        2.0 * light(x, y - 1) - light(x + 1, y - 1);
      if (gx == 0.0 && gy == 0.0) continue;
      ++edges;
      jxx += gx * gx;
      jxy += gx * gy;
      jyy += gy * gy;
    }
  }
  return 0.5 * std::atan2(2.0 * jxy, jxx - jyy);
}

TEST(LightViewsTest, IsophotesKinkWhereTwoPatchesMeetAtACrease) {
  struct Case {
    const char* name;
    Half left, right;
    bool kink;
  };
  // Crease: the slope across the row is 0.5 + 0.3 y on the left and
  // -0.5 - 0.3 y on the right, the isophotes y -/+ 0.6 x: 62 degrees apart
  // on the plane. C1: one quadric cut in two.
  const Case cases[] = {{"crease", {0.5, 0.6}, {-0.5, -0.6}, true}, {"C1", {0.5, 0.6}, {0.5, 0.6}, false}};
  constexpr int kBands = 24;
  const Vec3d light = *UnitDirection(0.1, 1.0, 0.15);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShadedScene left(HalfNet(c.left, -1.0, 0.0), 4, 4), right(HalfNet(c.right, 0.0, 1.0), 4, 4);
    // Each draw centres the picture on its grid's centroid: both are given
    // the grid of the whole surface, so that they share one projection, and
    // each fills its pixels from its own net, finer than that grid.
    std::unique_ptr<Mesh> whole = MakeGrid(8.0f, 4.0f);
    for (int k = 0; k < 16; ++k) {
      whole->GetVertices().SetPoint(k, left.surface->GetVertices().GetPoint(k));
      whole->GetVertices().SetPoint(16 + k, right.surface->GetVertices().GetPoint(k));
    }
    VertexList screen(32);
    screen.SetCount(32);
    ShadingSettings settings;
    settings.lighting.light = light;
    settings.lighting.isophotes = {kBands, false, std::nullopt};
    Picture picture(kWidth, kHeight);
    ShadedFrame frames[2];
    const ShadedScene* scenes[2] = {&left, &right};
    for (int side = 0; side < 2; ++side) {
      ASSERT_TRUE(DrawShadedSurface(picture.Image(), kWidth, kHeight, {whole.get(), &screen, scenes[side]->net.get(), 8, 4},
                                    kFacing, SurfaceMode::kIsophote, settings, frames[side]));
      ASSERT_TRUE(frames[side].filledFine);
    }
    // Well inside each patch every pixel is the band of its exact angle,
    // light for even bands and dark for odd, facing away from the light too.
    const double step = std::numbers::pi / kBands;
    int checked = 0, away = 0, wrong = 0;
    for (int side = 0; side < 2; ++side) {
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth / 2; ++x) {
          const auto at = ReadoutAt(frames[side], x, y);
          if (!at || !Interior(frames[side], x, y, 6)) continue;
          const SurfaceCurvature k = frames[side].patch->CurvatureAt(at->u, at->v);
          ASSERT_TRUE(k.regular);
          const double angle =
              std::acos(std::clamp(k.normal[0] * light[0] + k.normal[1] * light[1] + k.normal[2] * light[2], -1.0, 1.0));
          const double band = angle / step;
          if (std::fabs(band - std::round(band)) < 0.05) continue;
          ++checked;
          away += angle > std::numbers::pi / 2 + step;
          const bool even = static_cast<int>(std::floor(band)) % 2 == 0;
          wrong += picture.At(x, y) != (even ? kIsophoteLight : kIsophoteDark);
        }
      }
    }
    EXPECT_GT(checked, 8000);
    EXPECT_GT(away, checked / 50) << "part of the surface faces away from the light";
    EXPECT_LT(wrong, checked / 200) << wrong << " of " << checked;
    // The boundaries' direction on each side of the shared row.
    int edgesLeft = 0, edgesRight = 0;
    const double a = BoundaryNormal(picture, frames[0], -1.0, edgesLeft);
    const double b = BoundaryNormal(picture, frames[1], 0.0, edgesRight);
    EXPECT_GT(edgesLeft, 100);
    EXPECT_GT(edgesRight, 100);
    double apart = std::fabs(a - b);
    apart = std::min(apart, std::numbers::pi - apart) / kDegree;
    if (c.kink) {
      EXPECT_GT(apart, 30.0) << "the isophotes run on straight across the crease";
    } else {
      EXPECT_LT(apart, 8.0) << "the isophotes turn where the slope does not jump";
    }
  }
}

}  // namespace
