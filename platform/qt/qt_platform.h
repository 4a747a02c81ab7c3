#pragma once
// Entry points of the Qt implementation of the window system. Qt-free, so
// that the application's main and the tests can call them.

#include <memory>

#include "platform/backend.h"
#include "platform/resources.h"

// Runs the application: makes the Qt application from the command line,
// installs the Qt window system and `resources`, then runs the application
// object's InitInstance and, when it succeeds, the message loop. Returns the
// process's exit code.
int AfxWinMain(int argc, char** argv, const ResourceTable& resources);

// The Qt window system, for callers that make the Qt application themselves
// (tests). It also shows the owner-less notices of plain code as message
// boxes while it lives.
std::unique_ptr<Backend> CreateQtBackend();

// The Qt application for programs that only paint off screen (benchmarks,
// tools): fonts and images work while it lives. Without a display, set
// QT_QPA_PLATFORM=offscreen first.
class GuiApplicationScope {
 public:
  GuiApplicationScope(int& argc, char** argv);
  ~GuiApplicationScope();
  GuiApplicationScope(const GuiApplicationScope&) = delete;
  GuiApplicationScope& operator=(const GuiApplicationScope&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
