#pragma once
// The set of selected control points and the commands that build it. The
// set has a primary point, the one picked last: EditorState::selectedIndex
// holds it and pointSelected says whether there is a set at all, so code
// that knows one point only sees the primary, and a set of one point is
// exactly the selection of one point.
//
// The set is kept in the order its points were picked (the primary last), so
// that removing the primary hands the part to the point picked before it.
// Code that sets pointSelected and selectedIndex by itself (a pick of one
// point, the end of a selection) makes the set that one point or none: the
// order counts only while its last entry is the primary.
//
// Indices are the net's, 4r + c: row r along u, column c along v. Every
// function ignores an index outside the net.

#include <cstdint>
#include <vector>

#include "base/rect.h"

struct EditorState;
class VertexList;

// How the moves of the keys run (Edit > Move Along).
enum class MoveFrame {
  kWorld,    // the arrows X and Y, the page keys Z
  kView,     // the arrows in the screen's plane, the page keys toward the viewer
  kSurface,  // the arrows along the surface's u and v, the page keys along its normal
};

// Which moves are mirrored (Edit > Symmetry).
enum class Symmetry { kNone, kAcrossU, kAcrossV, kBoth };

// What the user chose for editing points; kept in EditorState::editing.
struct PointEditing {
  std::vector<std::int32_t> order;  // the set as picked, the primary last
  MoveFrame frame = MoveFrame::kWorld;
  Symmetry symmetry = Symmetry::kNone;
  double keyStep = 0.05;    // a key's move, in model units
  double fineStep = 0.005;  // the same with Alt
};

// A rubber band: a left press with Shift in the right half arms it; once the
// pointer is 4 pixels away it is drawn from the press to the pointer, and
// the release selects the points inside it.
struct SelectionBand {
  bool armed = false;
  bool drawing = false;
  CPoint press;
  CPoint pointer;
  std::vector<std::int32_t> before;  // the set before the press (its click undone by a band)
};

// The selected points in the order they were picked, the primary last;
// empty when nothing is selected.
std::vector<std::int32_t> SelectedPoints(const EditorState& state);
// The selected points in the net's order.
std::vector<std::int32_t> SelectedInNetOrder(const EditorState& state);
bool IsSelected(const EditorState& state, std::int32_t index);

// Makes `order` the set (its last entry the primary; repeats and indices
// outside the net dropped); an empty one clears the selection.
void SelectPoints(EditorState& state, std::vector<std::int32_t> order);

// A click on point `index`: alone it selects the point alone; with Shift it
// adds the point to the set as the primary, or takes it out of the set
// when it was in. The one function a pick in either half calls.
void ClickPoint(EditorState& state, std::int32_t index, bool shift);

// The points whose positions in `screen` (one per control point, pixels)
// lie inside `box` (its edges included): added to the set when `add`, else
// made the set (none of them clears it). Those added join in the net's order.
void SelectInBox(EditorState& state, const VertexList& screen, const CRect& box, bool add);

// Edit > Select: every point; the row (same r) or the column (same c) of the
// primary, which stays primary; every point not selected; none.
void SelectAll(EditorState& state);
void SelectRow(EditorState& state);
void SelectColumn(EditorState& state);
void InvertSelection(EditorState& state);
void SelectNone(EditorState& state);

// Tab (+1) and Shift+Tab (-1): the point after or before the primary,
// alone, round the net; from no selection the first or the last point.
void SelectNext(EditorState& state, int direction);

// A left press with Shift at `press`: remembers the set as it was before
// the press's click, for a band that the press may begin.
void ArmBand(EditorState& state, CPoint press, std::vector<std::int32_t> before);
// A move to `pointer` with the band armed: whether the band is drawn and
// changed, so that the picture must be painted again.
bool MoveBand(EditorState& state, CPoint pointer);
// The release: a band drawn selects what lies inside it, from the set as it
// was before the press, added to it when `add` (Shift held at the release);
// a press that never moved 4 pixels was a click and leaves its own result.
// Returns whether a band was drawn.
bool FinishBand(EditorState& state, bool add);
