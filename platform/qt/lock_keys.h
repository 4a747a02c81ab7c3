#pragma once

#include "platform/backend.h"

// The Caps Lock, Num Lock and Scroll Lock states, where the window system
// tells them (X11); all off elsewhere.
LockKeys ReadLockKeys();
