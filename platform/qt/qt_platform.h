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

// Loads everything the first text of a picture needs (the font system's
// configuration, the font, its glyphs for printable ASCII) by drawing that
// text once into a small image. Called before the surface takes its memory,
// so that a shortage later ends in a refusal of ours rather than inside the
// font system, which does not survive a failed allocation. Needs the Qt
// application; at most the first call does any work.
void PrepareTextDrawing();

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
