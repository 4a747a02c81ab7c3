// Veskel: shapes one bicubic Bezier surface patch through its 4 by 4 control net.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless.h"
#include "app/resources.h"
#include "app/veskel.h"
#include "base/version.h"
#include "platform/qt/qt_platform.h"

// The one application object, made before main runs.
CVeskelApp theApp;

int main(int argc, char** argv) {
  const std::string program = argc > 0 ? argv[0] : "veskel";
  // Answered before any window exists, so that they work without a display.
  const CommandLineRequest request =
      ParseArguments(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  switch (request.mode) {
    case CommandLineRequest::Mode::kHelp:
      std::fputs(HelpText(program).c_str(), stdout);
      return 0;
    case CommandLineRequest::Mode::kVersion:
      std::printf("Veskel %s\n", kVeskelVersion);
      return 0;
    case CommandLineRequest::Mode::kMistake:
      std::fprintf(stderr, "%s: %s\n%s", program.c_str(), request.mistake.c_str(),
                   UsageText(program).c_str());
      return 2;
    case CommandLineRequest::Mode::kExport:
      return RunExport(request, program);
    case CommandLineRequest::Mode::kRender:
      return RunRender(request, program);
    case CommandLineRequest::Mode::kProperties:
      return RunProperties(request, program);
    case CommandLineRequest::Mode::kWindow:
      break;
  }
  return AfxWinMain(argc, argv, VeskelResources());
}
