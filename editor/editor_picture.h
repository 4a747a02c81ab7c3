#pragma once
// The editor's picture: the surface in the left half of the client area, the
// control net in the right half, the selection and the hints.

#include "model/editor_state.h"

class CDC;

// Paints `state` into `dc` for a client area of state.clientRect: projects
// both meshes into their halves (filling the screen lists), draws the
// surface as state.surfaceView says and the control net as a wireframe in
// blue, with a small square at each control point when state.showHandles
// is set, circles the selected point in red and writes the texts; with
// state.probeShown in a curvature view, the principal directions under the
// pointer over everything in the left half (editor/principal_probe.h). A filled
// view needs a context with pixels of its own; any other context gets the
// wireframe. The filled view's frame stays in state.shadedFrame for the
// readout; any other paint empties it. Should memory run out while the
// surface is drawn, the picture says so in words instead of the surface,
// nothing else changes, and the answer is false (true otherwise), so that a
// caller writing the picture to a file can refuse it.
bool DrawEditorPicture(CDC* dc, EditorState& state);
