#pragma once
// The commands that run without a window: --export, --render and --properties.

#include <string>

#include "app/command_line.h"

// Each checks the values of `request`, does its work, prints one line saying
// what it wrote and returns 0; or prints why not to standard error, prefixed
// with `program`, and returns 1. Neither needs a display.
int RunExport(const CommandLineRequest& request, const std::string& program);
int RunRender(const CommandLineRequest& request, const std::string& program);

// Prints the patch's area, box and fairness as PropertiesLines
// (model/net_properties.h) and returns 0; or one line to standard error and 1.
int RunProperties(const CommandLineRequest& request, const std::string& program);
