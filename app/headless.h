#pragma once
// The commands that run without a window: --export and --render.

#include <string>

#include "app/command_line.h"

// Each checks the values of `request`, does its work, prints one line saying
// what it wrote and returns 0; or prints why not to standard error, prefixed
// with `program`, and returns 1. Neither needs a display.
int RunExport(const CommandLineRequest& request, const std::string& program);
int RunRender(const CommandLineRequest& request, const std::string& program);
