#pragma once
// The marks of the selection in the right half: a red circle round every
// selected point, the primary's last, and the rubber band while one is drawn.

#include "model/editor_state.h"

class CDC;
class CPen;
class NearClip;

// Circles each selected point in front of the net's near plane `near` at
// its position in state.controlScreen (as the last projection left it), in
// `pen` (the context's own pen is put back after each); draws the band as a rectangle from its press
// to the pointer in the net's blue.
void DrawSelectionMarks(CDC* dc, const EditorState& state, const NearClip& near, CPen& pen);
