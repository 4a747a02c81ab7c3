// The command line: what it asks for, and the program's answers without a
// display.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "tests/support/run_program.h"

namespace {

using Mode = CommandLineRequest::Mode;

TEST(CommandLineTest, OptionsAreTheProgramsOwnOrTheWindowSystems) {
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    std::string mistake;
  };
  const Case cases[] = {
      {{}, Mode::kWindow, ""},
      {{"net.off"}, Mode::kWindow, ""},
      {{"-"}, Mode::kWindow, ""},
      {{"--", "--help"}, Mode::kWindow, ""},  // a file called "--help"
      {{"-h"}, Mode::kHelp, ""},
      {{"net.off", "--help"}, Mode::kHelp, ""},
      {{"--version"}, Mode::kVersion, ""},
      {{"-style", "fusion", "net.off"}, Mode::kWindow, ""},
      {{"--platform", "offscreen"}, Mode::kWindow, ""},
      {{"-style=fusion", "-reverse"}, Mode::kWindow, ""},
      {{"--versoin"}, Mode::kMistake, "unknown option '--versoin'"},
      {{"-v"}, Mode::kMistake, "unknown option '-v'"},
      {{"net.off", "--help=1"}, Mode::kMistake, "unknown option '--help=1'"},
      {{"-reverse=1"}, Mode::kMistake, "unknown option '-reverse=1'"},
      {{"-style"}, Mode::kMistake, "option '-style' needs a value"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const CommandLineRequest r = ParseArguments(c.args);
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.mistake, c.mistake);
  }
}

TEST(CommandLineTest, TheProgramAnswersWithoutADisplay) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string outStart;
    std::string err;
  };
  const std::string usage = "Usage: " VESKEL_PROGRAM " [--help] [--version] [--] [FILE]\n";
  const Case cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"-h"}, 0, usage, ""},
      {{"--version"}, 0, "Veskel 1.0.0.1\n", ""},
      {{"--versoin"}, 2, "", VESKEL_PROGRAM ": unknown option '--versoin'\n" + usage},
      {{"net.off", "-x"}, 2, "", VESKEL_PROGRAM ": unknown option '-x'\n" + usage},
      {{}, 1, "", VESKEL_PROGRAM ": there is no display to open a window on (DISPLAY is not set).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.front());
    const ProgramRun run = RunWithoutDisplay(VESKEL_PROGRAM, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart);
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
