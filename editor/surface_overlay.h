#pragma once
// View > Control Net on Surface and View > Isocurves: the net and the
// patch's isocurves drawn over the surface in the left half, in the camera
// the surface is drawn with.

#include "platform/types.h"

class CDC;
struct EditorState;

// The net over the surface: green, lighter and dashed where the surface
// hides it; the isocurves the same way in purple.
inline constexpr COLORREF kNetOnSurfaceColor = RGB(0, 140, 0);
inline constexpr COLORREF kNetOnSurfaceHiddenColor = RGB(120, 200, 120);
inline constexpr COLORREF kIsocurveColor = RGB(150, 0, 150);
inline constexpr COLORREF kIsocurveHiddenColor = RGB(215, 150, 215);

// Draws what state.overlay asks for over the left half as the paint has just
// drawn the surface: the isocurves, then the net's polygon, its handles (with
// state.showHandles) and the selected point's red circle. Each pixel of a
// line is judged against the filled view's depth (state.shadedFrame), so in
// the wireframe view everything is solid. Records where each control point
// was drawn in state.overlay for a pick in the left half; with the net not
// shown there none is. A context without pixels of its own (a recorder) gets
// the lines through LineTo, all solid. Nothing is drawn at or behind the near
// plane, nor to the right of the left half.
void DrawSurfaceOverlay(CDC* dc, EditorState& state);
