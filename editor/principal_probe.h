#pragma once
// The curvature views' probe: while Shift is held over the surface, the two
// principal directions at the surface point under the pointer, drawn as short
// lines through that point's picture in the left half, on top of everything
// there.

#include <optional>

#include "base/rect.h"
#include "platform/types.h"

class CDC;
struct EditorState;

// k1's direction and k2's.
inline constexpr COLORREF kMaxDirectionColor = RGB(0, 0, 0);
inline constexpr COLORREF kMinDirectionColor = RGB(0, 160, 0);
// How far each line reaches either side of the point, in logical pixels, for
// a direction square to the line of sight; one turned toward the eye is
// foreshortened as the surface is.
inline constexpr double kProbeReach = 20.0;

// The two lines, in the client area's logical pixels (ends as the wireframe's
// are: whole pixels, NearClip::Visible's), each the part in front of the near
// plane of the segment from p - h d to p + h d along principal direction d
// at the surface point p, h the model length that shows kProbeReach pixels
// across at p's depth.
struct ProbeLines {
  CPoint maxFrom, maxTo;  // along k1's direction
  CPoint minFrom, minTo;  // along k2's
  bool maxShown = false, minShown = false;
};

// The lines for state.probeShown at state.probeAt, from the paint's frame
// (state.shadedFrame) in a curvature view; nothing when the probe is off, the
// position is off the surface, the patch has no tangent plane there or the
// point is an umbilic (every direction principal).
std::optional<ProbeLines> PrincipalProbeLines(const EditorState& state);

// Draws PrincipalProbeLines through `dc` (the caller clips to the left half).
void DrawPrincipalProbe(CDC* dc, const EditorState& state);
