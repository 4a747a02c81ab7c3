#pragma once

#include <optional>

#include "platform/backend.h"

// The Caps Lock, Num Lock and Scroll Lock states where the window system
// tells them (X11 with its keyboard extension); nothing elsewhere (Wayland,
// the offscreen platform).
std::optional<LockKeys> ReadLockKeys();
