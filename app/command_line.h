#pragma once
// The program's command line, read before any window system exists, so that
// help, the version, mistakes and the headless commands need no display.
//
//   veskel [--help | -h] [--version] [QT-OPTION]... [--] [FILE]
//   veskel --export OUT [--points N[xM]] [NET.off]
//   veskel --render PNG [--size WxH] [--turn YAW,PITCH] [--camera Z | --frame]
//          [--handles] [--shade MODE] [--zebra N[,DIRECTION]] [--overlay net]
//          [--iso N] [--colours default|accessible] [--range A[,B]]
//          [--radius-below R] [--light X,Y,Z] [--isophotes N|STEPdeg[,STYLE]]
//          [--tubes N[,SPACING]] [--pull X,Y,Z] [--draft DEG] [--select I,J,...]
//          [--points N[xM]] [NET.off]
//   veskel --properties [NET.off]
//
// FILE is a control net to open at start. The window system's own options
// (-style fusion, -platform offscreen, --display :1, -reverse, ...) are let
// through for it to take. "--" ends the options, so that a file whose name
// begins with a dash can be named. Options that take a value take it as the
// next argument or after "=" ("--points=40x30"). Any other option, a value
// missing, or options that do not go together are mistakes.

#include <optional>
#include <string>
#include <vector>

struct CommandLineRequest {
  enum class Mode {
    kWindow,   // start the editor; the window system and the application read the rest
    kHelp,     // print HelpText and exit 0
    kVersion,  // print the version and exit 0
    kExport,   // write the surface to `output` without a window
    kRender,   // paint the window's picture into `output` without a window
    kProperties,  // print the patch's area, box and fairness without a window
    kMistake,  // print `mistake` and UsageText to standard error and exit 2
  };
  Mode mode = Mode::kWindow;
  std::string mistake;  // one line, naming the option at fault

  // kExport, kRender (and `net` for kProperties): the values as given; the headless commands check them.
  std::string output;
  std::string net;  // the control net's file; empty for the start-up net
  std::optional<std::string> points;  // "N" or "NxM"
  std::optional<std::string> size;    // "WxH", render only
  std::optional<std::string> turn;    // "YAW,PITCH", render only
  std::optional<std::string> camera;  // "Z", render only
  std::optional<std::string> shade;   // a view mode's name, render only
  std::optional<std::string> zebra;   // "N" or "N,horizontal|vertical", render only
  std::optional<std::string> overlay;  // "net": the control net over the surface, render only
  std::optional<std::string> iso;      // "N": the isocurves, render only
  // The curvature views, render only: "default" or "accessible"; "A" (the
  // range +-A) or "A,B" (the radius view's strong and pale radii); "R".
  std::optional<std::string> colours;
  std::optional<std::string> range;
  std::optional<std::string> radiusBelow;
  // Render only: the light and the mould of the isophote, highlight and
  // draft views (and the light of the shaded and zebra views).
  std::optional<std::string> light;      // "X,Y,Z"
  std::optional<std::string> isophotes;  // "N", "STEPdeg", either with ",bands|lines"
  std::optional<std::string> tubes;      // "N" or "N,SPACING"
  std::optional<std::string> pull;       // "X,Y,Z"
  std::optional<std::string> draft;      // "DEG"
  // Render only: the selected control points, "4,5,6,7", the first the primary.
  std::optional<std::string> select;
  // Render only, and taking no value: the camera that frames the patch (not
  // with --camera, which names one itself), and the net's point handles.
  bool frame = false;
  bool handles = false;
};

// `args` are the arguments after the program's name.
CommandLineRequest ParseArguments(const std::vector<std::string>& args);

// The usage lines, and the whole help, for a program called `program`.
std::string UsageText(const std::string& program);
std::string HelpText(const std::string& program);
