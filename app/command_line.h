#pragma once
// The program's command line, read before any window system exists, so that
// help, the version and mistakes are answered without a display.
//
//   veskel [--help | -h] [--version] [QT-OPTION]... [--] [FILE]
//
// FILE is a control net to open at start. The window system's own options
// (-style fusion, -platform offscreen, --display :1, -reverse, ...) are let
// through for it to take; "--" ends the options, so that a file whose name
// begins with a dash can be named. Any other option is a mistake.

#include <string>
#include <vector>

struct CommandLineRequest {
  enum class Mode {
    kWindow,   // start the editor; the window system and the application read the rest
    kHelp,     // print HelpText and exit 0
    kVersion,  // print the version and exit 0
    kMistake,  // print `mistake` and UsageText to standard error and exit 2
  };
  Mode mode = Mode::kWindow;
  std::string mistake;  // one line, naming the option at fault
};

// `args` are the arguments after the program's name.
CommandLineRequest ParseArguments(const std::vector<std::string>& args);

// The usage line, and the whole help, for a program called `program`.
std::string UsageText(const std::string& program);
std::string HelpText(const std::string& program);
