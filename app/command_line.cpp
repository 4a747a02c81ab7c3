#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct WindowSystemOption {
  std::string_view name;  // without its dashes
  bool takesValue;
};

// The options Qt's application object takes for itself.
constexpr std::array kWindowSystemOptions = {
    WindowSystemOption{"platform", true},     WindowSystemOption{"platformpluginpath", true},
    WindowSystemOption{"platformtheme", true}, WindowSystemOption{"plugin", true},
    WindowSystemOption{"qwindowgeometry", true}, WindowSystemOption{"qwindowicon", true},
    WindowSystemOption{"qwindowtitle", true}, WindowSystemOption{"session", true},
    WindowSystemOption{"display", true},      WindowSystemOption{"geometry", true},
    WindowSystemOption{"style", true},        WindowSystemOption{"stylesheet", true},
    WindowSystemOption{"name", true},         WindowSystemOption{"title", true},
    WindowSystemOption{"reverse", false},     WindowSystemOption{"widgetcount", false},
    WindowSystemOption{"nograb", false},      WindowSystemOption{"dograb", false},
    WindowSystemOption{"sync", false},
};

const WindowSystemOption* FindWindowSystemOption(std::string_view name) {
  const auto* it = std::find_if(kWindowSystemOptions.begin(), kWindowSystemOptions.end(),
                                [name](const WindowSystemOption& o) { return o.name == name; });
  return it == kWindowSystemOptions.end() ? nullptr : &*it;
}

CommandLineRequest Mistake(std::string text) {
  return {CommandLineRequest::Mode::kMistake, std::move(text)};
}

}  // namespace

CommandLineRequest ParseArguments(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") break;
    if (arg.size() < 2 || arg[0] != '-') continue;  // a file name, or "-"
    if (arg == "--help" || arg == "-h") return {CommandLineRequest::Mode::kHelp, {}};
    if (arg == "--version") return {CommandLineRequest::Mode::kVersion, {}};

    // The window system's options, with one dash or two, "-style=fusion" too.
    std::string_view name(arg);
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    const std::size_t equals = name.find('=');
    const bool inlineValue = equals != std::string_view::npos;
    const WindowSystemOption* option = FindWindowSystemOption(name.substr(0, equals));
    if (option == nullptr || (inlineValue && !option->takesValue)) {
      return Mistake("unknown option '" + arg + "'");
    }
    if (option->takesValue && !inlineValue) {
      if (i + 1 == args.size()) return Mistake("option '" + arg + "' needs a value");
      ++i;
    }
  }
  return {};
}

std::string UsageText(const std::string& program) {
  return "Usage: " + program + " [--help] [--version] [--] [FILE]\n";
}

std::string HelpText(const std::string& program) {
  return UsageText(program) +
         "Shape a bicubic Bezier surface patch by moving the points of its control net.\n"
         "\n"
         "  FILE       a control net saved by Veskel (OFF text) to open at start\n"
         "  -h, --help show this help and exit\n"
         "  --version  show the version and exit\n"
         "\n"
         "In the window: drag with the right button to turn the view, with the left\n"
         "button up and down to move the camera; click a control point in the right\n"
         "half to select it, move it with the arrow keys and the keypad's + and -,\n"
         "and press N when finished.\n";
}
