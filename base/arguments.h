#pragma once
// A program's command line as its parsers see it: which arguments are
// options. The program's own parser (before any window system) and the
// application framework's (the file to open) read it the same way.

#include <string>
#include <vector>

struct Argument {
  std::string text;  // as given
  // Begins with '-' (a lone "-" is a name) and stands before "--": after
  // "--" nothing is an option, so that a file whose name begins with a dash
  // can still be named.
  bool option = false;
};

// `args` (without the program's name) with the first "--" taken out and
// every argument marked.
std::vector<Argument> SplitArguments(const std::vector<std::string>& args);
