#pragma once
// The application's view over a net that fills much of the left half: the
// start-up net with its inner points raised, turned so that the surface is
// curved both ways and leans every way; painted into a picture of its own
// and sent the mouse as the window system would.

#include <memory>
#include <string>

#include "model/editor_state.h"
#include "model/patch_model.h"
#include "platform/afxres.h"
#include "tests/app/app_run.h"
#include "tests/support/pixel_dc.h"

// The size of the pictures the view is painted into.
inline constexpr int kPictureWidth = 800;
inline constexpr int kPictureHeight = 600;

class ShapedViewTest : public AppRunTest {
 protected:
  const std::string& MessagePane() { return backend.lastStatusBar->texts[0]; }
  void ShapeTheNet() {
    for (int k : {5, 6, 9, 10}) {
      Vector3 p = State().controlMesh->GetVertices().GetPoint(k);
      p.y = 0.6f;
      State().controlMesh->GetVertices().SetPoint(k, p);
    }
    EvaluateSurface(State());
    State().viewParams = Vector3(0.5f, 0.6f, -2.0f);
  }
  std::unique_ptr<PixelDC> Paint() {
    auto dc = std::make_unique<PixelDC>(kPictureWidth, kPictureHeight, true);
    View()->OnPaint(*dc);
    return dc;
  }
  void Mouse(UINT message, UINT flags, CPoint at) {
    MSG msg;
    msg.message = message;
    msg.wParam = flags;
    msg.pt = at;
    View()->SendMessage(msg);
  }
};
