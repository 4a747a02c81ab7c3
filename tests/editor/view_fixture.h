#pragma once
// A view of its document on a window without a display: messages go through
// the view's message map, paints into a recording context. The view holds
// the editor's record, so each test starts from a fresh one.

#include <gtest/gtest.h>

#include <memory>

#include "base/system_memory.h"
#include "editor/veskel_doc.h"
#include "editor/veskel_view.h"
#include "model/editor_state.h"
#include "model/patch_model.h"
#include "tests/support/fake_backend.h"
#include "tests/support/recording_dc.h"

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = CreateAs<CVeskelDoc>(RUNTIME_CLASS(CVeskelDoc));
    ASSERT_NE(document, nullptr);
    view = CreateAs<CVeskelView>(RUNTIME_CLASS(CVeskelView));
    ASSERT_NE(view, nullptr);
    auto peer = std::make_unique<FakeWindowPeer>(CRect(0, 0, 800, 600));
    window = peer.get();
    CREATESTRUCT cs;
    ASSERT_TRUE(view->CreatePeer(std::move(peer), cs));
    document->AddView(view.get());
    ASSERT_TRUE(document->OnNewDocument());
  }

  void TearDown() override {
    view.reset();
    document.reset();
  }

  EditorState& State() { return GetEditorState(); }

  void Mouse(UINT message, UINT flags, CPoint at) {
    MSG msg;
    msg.message = message;
    msg.wParam = flags;
    msg.pt = at;
    view->SendMessage(msg);
  }
  void Key(UINT code) {
    MSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = code;
    view->SendMessage(msg);
  }
  void Command(UINT id) {
    MSG msg;
    msg.message = WM_COMMAND;
    msg.wParam = id;
    view->SendMessage(msg);
  }
  // Paints as the window would, recording into `dc`.
  void Paint(RecordingDC& dc) { view->OnPaint(dc); }
  void Paint() {
    RecordingDC dc;
    Paint(dc);
  }
  // Selects control point `index` as a pick would.
  void Select(int index) {
    State().pointSelected = true;
    State().selectedIndex = index;
    State().showHint = false;
  }

  FakeBackend backend;
  std::unique_ptr<CVeskelDoc> document;
  std::unique_ptr<CVeskelView> view;
  FakeWindowPeer* window = nullptr;
};
