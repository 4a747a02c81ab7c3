/*
 * One pass with a flag that the first "--" clears: -a -- -b -- gives option -a, then names -b and
 * --.
 */
#include "base/arguments.h"

std::vector<Argument> SplitArguments(const std::vector<std::string>& args) {
  std::vector<Argument> out;
  out.reserve(args.size());
  bool options = true;
  for (const std::string& arg : args) {
    if (options && arg == "--") {
      options = false;
      continue;
    }
    out.push_back({arg, options && arg.size() > 1 && arg[0] == '-'});
  }
  return out;
}
