#pragma once
// The editor's picture: the surface in the left half of the client area, the
// control net in the right half, the selection and the hints.

#include "model/editor_state.h"

class CDC;

// Paints `state` into `dc` for a client area of state.clientRect: projects
// both meshes into their halves (filling the screen lists), draws both
// wireframes in blue, circles the selected point in red and writes the
// texts. Should memory run out while the surface is drawn, the picture says
// so in words instead of the surface; nothing else changes.
void DrawEditorPicture(CDC* dc, EditorState& state);
