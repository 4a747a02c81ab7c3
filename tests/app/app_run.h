#pragma once
// A run of the application on the window system without a display: the
// program's resources, the application object started and stopped, and the
// settings kept by the fake back end from one run to the next.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/resources.h"
#include "app/veskel.h"
#include "model/editor_state.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "tests/support/fake_backend.h"

class AppRunTest : public ::testing::Test {
 protected:
  void SetUp() override { AfxSetResources(&VeskelResources()); }
  void TearDown() override {
    Stop();
    AfxSetResources(nullptr);
  }

  // A run of the program; Stop ends it (TearDown too), and a later Start is
  // the next run, with the settings the last one left.
  void Start() {
    app = std::make_unique<CVeskelApp>();
    app->m_pszAppName = "Veskel";
    ASSERT_TRUE(app->InitInstance());
  }
  void Stop() {
    if (!app) return;
    app->ExitInstance();
    app.reset();
  }

  CFrameWnd* Frame() { return dynamic_cast<CFrameWnd*>(app->m_pMainWnd); }
  CView* View() { return Frame()->GetActiveView(); }
  EditorState& State() { return GetEditorState(); }
  void Run(UINT id) { Frame()->RunCommand(id); }
  // The settings' entry `entry`, as the program keeps it.
  std::string& Setting(const std::string& entry) {
    return backend.settings["Local AppWizard-Generated Applications/Veskel/Settings/" + entry];
  }

  FakeBackend backend;
  std::unique_ptr<CVeskelApp> app;
};
