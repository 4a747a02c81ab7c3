/*
 * Turns the arguments after the program's name into one CommandLineRequest, and builds the usage
 * and help texts. ParseArguments walks the arguments once from left to right, filling the request
 * and noting which of the program's own options were written. Which options go together is checked
 * mostly after that walk, because the mode may be named later than the options that depend on it.
 * Two tables drive the lookup: one ties the program's value options to members of the request, the
 * other lists the Qt options to step over. Values stay text here; their form and range are checked
 * by whoever runs the request.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/arguments.h"

namespace {

using Mode = CommandLineRequest::Mode;

struct WindowSystemOption {
  std::string_view name;  // without its dashes
  // Decides whether the parser steps over the next argument and whether "=value" is accepted. A
  // wrong flag would make a value count as a file name, or swallow a real one.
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

// Matches exactly and by case; the caller has already taken off the dashes and any "=value". The
// pointer leads into the constant table, so it stays valid for the whole run; nullptr means the
// name is not listed.
const WindowSystemOption* FindWindowSystemOption(std::string_view name) {
  const auto* it = std::find_if(kWindowSystemOptions.begin(), kWindowSystemOptions.end(),
                                [name](const WindowSystemOption& o) { return o.name == name; });
  return it == kWindowSystemOptions.end() ? nullptr : &*it;
}

// The program's own options that take a value, and where the value goes.
struct ValueOption {
  // Kept with its dashes, unlike WindowSystemOption::name, so "-points" does not match "--points".
  std::string_view name;
  // A pointer to the member that receives the text, applied to the request as r.*(own->slot). A
  // new value option thus needs a member and a row here, with no new branch in the parser.
  std::optional<std::string> CommandLineRequest::*slot;
  // True refuses the option with '--export'; false lets it go with both '--export' and '--render'.
  bool renderOnly;
};
// The mode options and the valueless '--frame' and '--handles' have branches of their own and must
// stay out of this table: the check after the walk takes a noted name that is not found here as
// render only.
constexpr std::array kValueOptions = {
    ValueOption{"--points", &CommandLineRequest::points, false},
    ValueOption{"--size", &CommandLineRequest::size, true},
    ValueOption{"--turn", &CommandLineRequest::turn, true},
    ValueOption{"--camera", &CommandLineRequest::camera, true},
    ValueOption{"--shade", &CommandLineRequest::shade, true},
    ValueOption{"--zebra", &CommandLineRequest::zebra, true},
    ValueOption{"--overlay", &CommandLineRequest::overlay, true},
    ValueOption{"--iso", &CommandLineRequest::iso, true},
    ValueOption{"--colours", &CommandLineRequest::colours, true},
    ValueOption{"--range", &CommandLineRequest::range, true},
    ValueOption{"--radius-below", &CommandLineRequest::radiusBelow, true},
    ValueOption{"--light", &CommandLineRequest::light, true},
    ValueOption{"--isophotes", &CommandLineRequest::isophotes, true},
    ValueOption{"--tubes", &CommandLineRequest::tubes, true},
    ValueOption{"--pull", &CommandLineRequest::pull, true},
    ValueOption{"--draft", &CommandLineRequest::draft, true},
    ValueOption{"--select", &CommandLineRequest::select, true},
};

// Starts from a fresh request, so whatever was parsed before is dropped: "--points 5 --help"
// yields kHelp with no points.
CommandLineRequest Only(Mode mode) {
  CommandLineRequest r;
  r.mode = mode;
  return r;
}

CommandLineRequest Mistake(std::string text) {
  CommandLineRequest r = Only(Mode::kMistake);
  r.mistake = std::move(text);
  return r;
}

}  // namespace

// The first mistake met ends the parse, so a request that is not kMistake has passed every check
// below.
CommandLineRequest ParseArguments(const std::vector<std::string>& args) {
  CommandLineRequest r;
  std::vector<std::string> names;  // arguments that are not options
  // Holds names without their "=value", in the order written, for the check of each against the
  // final mode.
  std::vector<std::string> given;  // the program's own options, as written
  const std::vector<Argument> split = SplitArguments(args);
  for (std::size_t i = 0; i < split.size(); ++i) {
    const std::string& arg = split[i].text;
    if (!split[i].option) {  // a file name, or "-"
      names.push_back(arg);
      continue;
    }
    // The whole argument is compared, so "--help=x" is not help and ends as an unknown option.
    // Help and version win over a clash that only the later checks would find, but not over a
    // mistake already returned.
    if (arg == "--help" || arg == "-h") return Only(Mode::kHelp);
    if (arg == "--version") return Only(Mode::kVersion);

    // Only the first "=" divides: "--export=a=b.obj" has the name "--export" and the value
    // "a=b.obj". Without one, substr(0, npos) makes the name the whole argument.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    // The value after "=", or the next argument.
    auto value = [&]() -> std::optional<std::string> {
      // "--points=" gives an empty string, which is a value; only a missing next argument gives
      // nullopt.
      if (equals != std::string::npos) return arg.substr(equals + 1);
      if (i + 1 == split.size()) return std::nullopt;
      // Moves the outer loop's index, so the value is not read again as an argument, and value()
      // may be called only once per option. The next argument is taken even if it looks like an
      // option, which lets "--turn -0.5,1" work.
      return split[++i].text;
    };

    if (name == "--export" || name == "--render") {
      const Mode mode = name == "--export" ? Mode::kExport : Mode::kRender;
      if (r.mode == Mode::kProperties) return Mistake("option '--properties' goes alone");
      // Any mode already chosen is refused, the same one written twice included.
      if (r.mode != Mode::kWindow) return Mistake("options '--export' and '--render' go alone");
      r.mode = mode;
      const auto v = value();
      // An empty name is refused as well as a missing one, so r.output is never empty in these two
      // modes.
      if (!v || v->empty()) return Mistake("option '" + name + "' needs a file name");
      r.output = *v;
      continue;
    }
    if (name == "--properties") {
      if (equals != std::string::npos) return Mistake("option '--properties' takes no value");
      if (r.mode != Mode::kWindow) return Mistake("option '--properties' goes alone");
      r.mode = Mode::kProperties;
      continue;
    }
    if (name == "--frame" || name == "--handles") {
      if (equals != std::string::npos) return Mistake("option '" + name + "' takes no value");
      (name == "--frame" ? r.frame : r.handles) = true;
      // Noted although it takes no value, so that '--frame' without '--render' is refused after
      // the walk.
      given.push_back(name);
      continue;
    }
    const auto* own = std::find_if(kValueOptions.begin(), kValueOptions.end(),
                                   [&](const ValueOption& o) { return o.name == name; });
    if (own != kValueOptions.end()) {
      const auto v = value();
      if (!v) return Mistake("option '" + name + "' needs a value");
      // A repeated option overwrites the earlier value: "--points 5 --points 9" leaves "9".
      r.*(own->slot) = *v;
      given.push_back(name);
      continue;
    }

    // The window system's options, with one dash or two, "-style=fusion" too.
    std::string_view bare(name);
    // One or two dashes lead to the same name: "-style" and "--style" both become "style".
    // Removing one character needs a name that is not empty, so this relies on SplitArguments
    // marking only dashed arguments as options.
    bare.remove_prefix(bare.starts_with("--") ? 2 : 1);
    const WindowSystemOption* option = FindWindowSystemOption(bare);
    // "-style=fusion" passes, while "-reverse=1" is refused, since reverse takes no value.
    if (option == nullptr || (equals != std::string::npos && !option->takesValue)) {
      return Mistake("unknown option '" + arg + "'");
    }
    if (option->takesValue && equals == std::string::npos) {
      if (i + 1 == split.size()) return Mistake("option '" + arg + "' needs a value");
      // Steps over the value without storing it; otherwise "fusion" in "-style fusion" would be
      // counted as a file name. These options are not added to `given`, so they are accepted
      // beside any mode.
      ++i;
    }
  }

  // Runs once the mode is final, so "--size 90x60 --render a.png" is as good as the other order.
  // The first misplaced option as written is the one reported.
  for (const std::string& name : given) {
    const auto* own = std::find_if(kValueOptions.begin(), kValueOptions.end(),
                                   [&](const ValueOption& o) { return o.name == name; });
    if (r.mode == Mode::kWindow) return Mistake("option '" + name + "' goes with '--export' or '--render'");
    if (r.mode == Mode::kProperties) return Mistake("option '" + name + "' does not go with '--properties'");
    // The test for end() must come first, as it keeps own from being dereferenced for '--frame'
    // and '--handles', which have no row. With '--export', "--points" passes here and "--size" is
    // refused.
    if ((own == kValueOptions.end() || own->renderOnly) && r.mode != Mode::kRender) {
      return Mistake("option '" + name + "' goes with '--render'");
    }
  }
  if (r.frame && r.camera) return Mistake("options '--frame' and '--camera' do not go together");
  // One document at a time: a second name would be dropped without a word.
  if (names.size() > 1) {
    // names[1] is the first name too many; the one before it would have been accepted.
    return Mistake(std::string(r.mode == Mode::kWindow ? "more than one file named: '"
                                                       : "more than one control net named: '") +
                   names[1] + "'");
  }
  // In window mode the name is checked for being single but not stored, so r.net stays empty
  // there.
  if (r.mode != Mode::kWindow && !names.empty()) r.net = names.front();
  return r;
}

// The continuation lines replace the program's name with as many spaces, then add ten for "
// --render ", so their options line up under PNG whatever the program is called.
std::string UsageText(const std::string& program) {
  return "Usage: " + program + " [--help] [--version] [--] [FILE]\n" +
         "       " + program + " --export OUT [--points N[xM]] [NET.off]\n" +
         "       " + program + " --render PNG [--size WxH] [--turn YAW,PITCH] [--camera Z | --frame]\n" +
         "       " + std::string(program.size(), ' ') + "          [--handles] [--shade MODE] [--zebra N[,DIRECTION]]\n" +
         "       " + std::string(program.size(), ' ') + "          [--colours MAP] [--range A[,B]]\n" +
         "       " + std::string(program.size(), ' ') + "          [--radius-below R] [--overlay net] [--iso N]\n" +
         "       " + std::string(program.size(), ' ') + "          [--light X,Y,Z] [--isophotes N|STEPdeg[,STYLE]]\n" +
         "       " + std::string(program.size(), ' ') + "          [--tubes N[,SPACING]] [--pull X,Y,Z] [--draft DEG]\n" +
         "       " + std::string(program.size(), ' ') + "          [--select I,J,...] [--points N[xM]] [NET.off]\n" +
         "       " + program + " --properties [NET.off]\n";
}

// Ranges and defaults are typed into the text, so they must be changed together with the code:
// 800x600, 0,0 and -2 repeat the initial values of Picture in app/headless.cpp, and 20 by 20
// repeats Counts there.
std::string HelpText(const std::string& program) {
  return UsageText(program) +
         "Shape a bicubic Bezier surface patch by moving the points of its control net.\n"
         "\n"
         "  FILE             a control net saved by Veskel (OFF text) to open at start\n"
         "  -h, --help       show this help and exit\n"
         "  --version        show the version and exit\n"
         "\n"
         "Without a window (no display needed), for the patch of NET.off, or of the\n"
         "start-up net when none is named:\n"
         "  --export OUT     write the surface to OUT as OBJ, STL, PLY or OFF, or the\n"
         "                   exact patch as STEP (.step, .stp) or IGES (.igs, .iges),\n"
         "                   by the suffix of its name\n"
         "  --render PNG     paint the window's picture (surface left, net right) into PNG\n"
         "  --points N[xM]   sample the surface at N by M points (N by N; 20 by 20 when\n"
         "                   not given; at most 4096 by 4096); not for STEP or IGES\n"
         "  --size WxH       the picture's size in pixels (800x600)\n"
         "  --turn YAW,PITCH turn the view by these angles in radians (0,0)\n"
         "  --camera Z       the camera offset, below 0 (-2; nearer to 0 is closer)\n"
         "  --frame          the camera that makes the larger picture fill about 80% of\n"
         "                   its half, as View > Frame the Patch (not with --camera)\n"
         "  --handles        a small square at each control point, as View > Point Handles\n"
         "  --shade MODE     how the surface is shown: wireframe (the default), shaded,\n"
         "                   gaussian or mean (curvature colours), zebra, kmax or kmin\n"
         "                   (the principal curvatures), radius (the smallest radius of\n"
         "                   curvature), isophote (bands of the angle to the light),\n"
         "                   highlight (the lines of a row of light tubes) or draft\n"
         "                   (the angle to the pull)\n"
         "  --zebra N[,DIRECTION]\n"
         "                   the zebra view's stripes: 2 to 64 (16), horizontal (the\n"
         "                   default) or vertical\n"
         "  --colours MAP    the curvature views' colours: default (blue, white, red)\n"
         "                   or accessible (blue, white, orange; white to dark blue),\n"
         "                   told apart with a colour-vision deficiency\n"
         "  --range A[,B]    the curvature colours' range instead of the fit: -A to A,\n"
         "                   or in the radius view full colour at radius A, white at B\n"
         "                   (A alone: white only where flat)\n"
         "  --radius-below R the radius view's band: radii below R in a colour of their\n"
         "                   own\n"
         "  --overlay net    the control net drawn over the surface too, as View > Control\n"
         "                   Net on Surface (dashed where the surface hides it)\n"
         "  --iso N          the isocurves u = i/N and v = j/N over the surface, as\n"
         "                   View > Isocurves: N from 1 to 32\n"
         "  --light X,Y,Z    the direction toward the light, in the model's axes (at the\n"
         "                   camera when not given)\n"
         "  --isophotes N|STEPdeg[,STYLE]\n"
         "                   the isophotes: 2 to 64 bands over 180 degrees (12), or bands\n"
         "                   STEP degrees wide (2.8125 to 90: 7.5deg; the last narrower\n"
         "                   where STEP does not divide 180), drawn as bands (the\n"
         "                   default) or lines\n"
         "  --tubes N[,SPACING]\n"
         "                   the highlight tubes: 2 to 64 (9), SPACING model units apart\n"
         "                   (0.1)\n"
         "  --pull X,Y,Z     the direction the part leaves the mould, in the model's axes\n"
         "                   (0,1,0)\n"
         "  --draft DEG      the minimum draft angle, 0 to 45 degrees (3)\n"
         "  --select I,J,... the control points selected, each circled, as picks in the\n"
         "                   window select them: numbers 0 to 15 (4 r + c, row r along\n"
         "                   u), each once; the first is the primary\n"
         "  --properties     print the patch's numbers, as Edit > Patch Properties:\n"
         "                   'area: A', 'bounds: XMIN YMIN ZMIN XMAX YMAX ZMAX' (the\n"
         "                   box of the surface) and 'fairness: F' (the integral of\n"
         "                   k1^2 + k2^2 over the area; inf where it grows without\n"
         "                   bound, as at a bent collapsed edge)\n"
         "\n"
         "In the window: drag with the right button to turn the view, with the left\n"
         "button up and down to move the camera; click a control point in the right\n"
         "half to select it, move it with the arrow keys and the keypad's + and -,\n"
         "and press N when finished. F1 lists every key and gesture.\n";
}
