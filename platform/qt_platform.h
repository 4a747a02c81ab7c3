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
