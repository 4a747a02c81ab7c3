// Each half of the picture in its half, where the window system draws: the
// selection's circle (an outline the painter draws) cut at the middle, the
// texts across it whole, at one and two device pixels a logical one; and the
// headless --render of a net seen from near by.

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/pixel_range.h"
#include "geometry/mesh.h"
#include "model/camera.h"
#include "model/control_net_file.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "editor/editor_picture.h"
#include "platform/gdi.h"
#include "platform/qt/image_canvas.h"
#include "tests/support/example_net.h"
#include "tests/support/run_program.h"
#include "viewing/project.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Pixels of `colour` in device columns [from, to) of a canvas w by h device pixels.
int Count(const ImageCanvas& c, int w, int h, int from, int to, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = from; x < to && x < w; ++x) n += c.Pixel(x, y) == colour;
  }
  return n;
}

void OpenExampleNet(EditorState& s) {
  BuildStartupModel(s);
  std::string why;
  std::unique_ptr<Mesh> net = ParseControlNet(kExampleNet, "example.off", why);
  ASSERT_NE(net, nullptr) << why;
  PutControlNet(s, std::move(net));
}

// A client area so narrow that "Point selected: " runs past the middle and
// the index, at x = 100, starts right of it.
TEST(HalvesTest, TheCircleNearTheMiddleStaysRightAndTheTextsAcrossItStayWhole) {
  constexpr int kWidth = 180, kHeight = 160, kMiddle = kWidth / 2;
  const EditorStateScope scope;
  EditorState& s = GetEditorState();
  OpenExampleNet(s);
  s.clientRect = CRect(0, 0, kWidth, kHeight);
  s.showHint = false;
  s.showHandles = true;
  // No pixel of the shaded surface is the net's blue.
  s.surfaceView = SurfaceView::kShaded;
  ZoomCamera(s, 14);
  // A turn that puts a control point where its circle, 4 pixels across from
  // x - 2, reaches over the middle, below the texts.
  int selected = -1;
  for (int step = 0; step < 2000 && selected < 0; ++step) {
    s.viewParams.y = 0.001f * static_cast<float>(step);
    ProjectMesh(*s.controlMesh, *s.controlScreen, s.viewParams, kWidth, kHeight, 1);
    for (int k = 0; k < 16 && selected < 0; ++k) {
      const Vector3 p = s.controlScreen->GetPoint(k);
      if ((Pixel(p.x) == kMiddle || Pixel(p.x) == kMiddle + 1) && p.y > 40 && p.y < kHeight - 5) selected = k;
    }
  }
  ASSERT_GE(selected, 0);
  s.pointSelected = true;
  s.selectedIndex = selected;
  const Vector3 at = s.controlScreen->GetPoint(selected);

  for (const int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const int w = kWidth * scale, h = kHeight * scale, middle = kMiddle * scale;
    ImageCanvas picture(kWidth, kHeight, scale);
    ASSERT_TRUE(DrawEditorPicture(&picture.BeginPaint(), s));
    picture.Finish();
    EXPECT_EQ(Count(picture, w, h, 0, middle, kRed), 0) << "the circle left of the middle";
    EXPECT_GT(Count(picture, w, h, middle, w, kRed), 0) << "the circle right of it";
    EXPECT_EQ(Count(picture, w, h, 0, middle, kBlue), 0) << "the net left of the middle";
    EXPECT_GT(Count(picture, w, h, middle, w, kBlue), 50 * scale) << "the net right of it";

    // Unclipped, the same circle reaches into the left half.
    ImageCanvas circle(kWidth, kHeight, scale);
    {
      CDC& dc = circle.BeginPaint();
      CPen red(PS_SOLID, 1, kRed);
      dc.SelectObject(&red);
      dc.Ellipse(Pixel(at.x) - 2, Pixel(at.y) - 2, Pixel(at.x) + 2, Pixel(at.y) + 2);
      circle.Finish();
    }
    EXPECT_GT(Count(circle, w, h, 0, middle, kRed), 0) << "a circle that crosses the middle";

    // Every pixel of the texts' glyphs alone is in the picture as it is: the
    // texts come last, each on a cell of white.
    ImageCanvas texts(kWidth, kHeight, scale);
    {
      CDC& dc = texts.BeginPaint();
      dc.TextOut(0, 0, "Point selected: ");
      dc.TextOut(100, 0, std::to_string(selected));
      dc.TextOut(0, 15, "Press 'n' when finised");
      texts.Finish();
    }
    int glyphs = 0, lost = 0, rightOfMiddle = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (texts.Pixel(x, y) == kWhite) continue;
        ++glyphs;
        rightOfMiddle += x >= middle;
        lost += picture.Pixel(x, y) != texts.Pixel(x, y);
      }
    }
    EXPECT_GT(rightOfMiddle, 10);
    EXPECT_GT(glyphs, 100);
    EXPECT_EQ(lost, 0);
  }
}

// The headless picture of the example net with the camera near it: the net
// and its handles reach far left of the middle and the surface far right of
// it, yet each stays in its half. The shaded surface has no pixel of the
// net's blue, so blue on the left is the net's; and the right half is the
// same whatever the surface's view, so nothing of the wireframe is there.
TEST(HalvesTest, RenderOfANetSeenFromNearKeepsEachHalfToItsHalf) {
  constexpr int kWidth = 400, kHeight = 300, kMiddle = kWidth / 2;
  const char* kCamera = "-0.55";
  {
    // Where each picture would reach unclipped.
    const EditorStateScope scope;
    EditorState& s = GetEditorState();
    OpenExampleNet(s);
    s.viewParams = Vector3(0.0f, 0.0f, -0.55f);
    ProjectMesh(*s.controlMesh, *s.controlScreen, s.viewParams, kWidth, kHeight, 1);
    ProjectMesh(*s.surfaceMesh, *s.surfaceScreen, s.viewParams, kWidth, kHeight, 0);
    int netLeft = 0, surfaceRight = 0;
    for (int k = 0; k < s.controlScreen->GetCount(); ++k) netLeft += s.controlScreen->GetPoint(k).x < kMiddle;
    for (int k = 0; k < s.surfaceScreen->GetCount(); ++k) surfaceRight += s.surfaceScreen->GetPoint(k).x >= kMiddle;
    ASSERT_GT(netLeft, 0);
    ASSERT_GT(surfaceRight, 0);
  }

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string net = folder.filePath("example.off").toStdString();
  {
    QFile file(QString::fromStdString(net));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kExampleNet);
  }
  const auto render = [&](const std::string& name, const std::string& shade) {
    const std::string png = folder.filePath(QString::fromStdString(name)).toStdString();
    const ProgramRun run =
        RunWithoutDisplay(VESKEL_PROGRAM, {"--render", png, "--size", "400x300", "--camera", kCamera, "--handles",
                                           "--shade", shade, net});
    EXPECT_EQ(run.status, 0) << run.err;
    return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
  };
  const QImage wireframe = render("w.png", "wireframe");
  const QImage shaded = render("s.png", "shaded");
  ASSERT_EQ(wireframe.size(), QSize(kWidth, kHeight));
  ASSERT_EQ(shaded.size(), QSize(kWidth, kHeight));
  const QRgb blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
  int blueLeft = 0, surfaceLeft = 0, netRight = 0, differentRight = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const QRgb p = shaded.pixel(x, y);
      if (x < kMiddle) {
        blueLeft += p == blue;
        surfaceLeft += p != white && p != blue;
      } else {
        netRight += p == blue;
        differentRight += p != wireframe.pixel(x, y);
      }
    }
  }
  EXPECT_EQ(blueLeft, 0) << "the net left of the middle";
  EXPECT_EQ(differentRight, 0) << "the surface right of the middle";
  EXPECT_GT(surfaceLeft, 1000);
  EXPECT_GT(netRight, 100);
}

}  // namespace
