// Veskel: shapes one bicubic Bezier surface patch through its 4 by 4 control net.

#include <cstdio>
#include <cstring>

#include "app/resources.h"
#include "app/veskel.h"
#include "app/version.h"
#include "platform/qt_platform.h"

// The one application object, made before main runs.
CVeskelApp theApp;

namespace {

void PrintHelp(const char* program) {
  std::printf(
      "Usage: %s [FILE]\n"
      "Shape a bicubic Bezier surface patch by moving the points of its control net.\n"
      "\n"
      "  FILE       a control net saved by Veskel (OFF text) to open at start\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n"
      "\n"
      "In the window: drag with the right button to turn the view, with the left\n"
      "button up and down to move the camera; click a control point in the right\n"
      "half to select it, move it with the arrow keys and the keypad's + and -,\n"
      "and press N when finished.\n",
      program);
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before any window exists, so they work without a display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintHelp(argv[0]);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("Veskel %s\n", veskel_version::kFileVersion);
      return 0;
    }
    if (std::strcmp(argv[i], "--") == 0) break;
  }
  return AfxWinMain(argc, argv, VeskelResources());
}
