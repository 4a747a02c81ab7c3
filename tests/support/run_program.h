#pragma once
// Runs a program to its end, as a shell would, and hands back what it said.

#include <cstdint>
#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;  // the exit status; 128 + n when signal n ended it
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `program` with `args` in an environment without the display
// variables (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM), so that a program
// that would open a window cannot. A non-zero `addressSpace` limits the
// program's address space to that many bytes (as `ulimit -v` does).
ProgramRun RunWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                             std::uint64_t addressSpace = 0);
