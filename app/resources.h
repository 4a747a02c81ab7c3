#pragma once
// The application's resources: menu, accelerators, strings, dialogs, icons.

#include "platform/resources.h"

const ResourceTable& VeskelResources();
