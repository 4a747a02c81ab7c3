#pragma once
// Resource ids of the application, beside those of the editor.

#include "editor/resource_ids.h"

inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDR_MAINFRAME = 128;
// Help > Keys and Mouse: its command, its window and the window's text.
inline constexpr unsigned ID_HELP_KEYS = 32790;
inline constexpr unsigned IDD_KEYS = 101;
inline constexpr unsigned IDC_KEYS_TEXT = 1020;
