#pragma once
// Runs a program to its end, as a shell would, and hands back what it said.

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;  // the exit status; 128 + n when signal n ended it
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `program` (a path: no search along PATH) with `args` in exactly
// `environment`, entries of the form "NAME=value". A non-zero `addressSpace`
// limits the program's address space to that many bytes (as `ulimit -v`
// does); a non-zero `interruptAfterMs` sends it `interruptSignal` (SIGINT,
// as Ctrl+C does, unless told) that many milliseconds after it starts.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      std::vector<std::string> environment, std::uint64_t addressSpace = 0,
                      int interruptAfterMs = 0, int interruptSignal = SIGINT);

// Runs `program` with `args` as RunProgram does, in this process's
// environment without the display variables (DISPLAY, WAYLAND_DISPLAY,
// QT_QPA_PLATFORM), so that a program that would open a window cannot.
ProgramRun RunWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                             std::uint64_t addressSpace = 0, int interruptAfterMs = 0,
                             int interruptSignal = SIGINT);
