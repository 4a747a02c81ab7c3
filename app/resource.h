#pragma once
// Resource ids of the application, beside those of the editor.

#include "editor/resource_ids.h"

inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDR_MAINFRAME = 128;
