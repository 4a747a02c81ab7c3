#pragma once
// Where a top-level window goes when it comes back: within the screen it
// lands on, whatever that screen's size now. Rectangles are frames (the
// window with its title bar and borders) in the window system's logical
// pixels.

#include <span>

#include "base/rect.h"

// The screen `frame` lands on, as an index into `screens`: the one holding the
// frame's centre, else the one it overlaps most; -1 when it overlaps none.
int ScreenUnder(const CRect& frame, std::span<const CRect> screens);

// `frame` shrunk to fit where it is larger than `area` (a screen's room for
// windows, panels left out) and moved to lie inside it. An empty `area`
// leaves the frame as it is.
CRect FitInside(const CRect& frame, const CRect& area);
