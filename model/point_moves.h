#pragma once
// Moving the selected points together: the directions the keys move them
// in (Edit > Move Along), the mirrored moves of Edit > Symmetry, and the
// arithmetic every move shares. Works on the record alone, so it tests
// without a window.
//
// A move gives each point a displacement in double; each coordinate whose
// displacement is not zero is formed in double and rounded to a float once,
// and the others are left as they are, to the bit (so a move along X alone
// is exactly the step of one coordinate that the keys have always made).
//
// Directions, for key slot 0 (Left and Right), 1 (Up and Down) and 2 (Page
// Up and Page Down, the keypad's plus and minus):
// - World: X, Y, Z.
// - View: the screen's right, its up, and toward the viewer, as the right
//   half's camera shows them now.
// - Surface: at point (r, c) the unit tangents dS/du and dS/dv and the unit
//   normal dS/du x dS/dv of the patch at (u, v) = (r/3, c/3), each point in
//   its own frame. Where a tangent vanishes (a collapsed edge), it is the
//   direction of d2S/dudv there, the limit of the vanished tangent's
//   direction from inside the patch; where that vanishes too, the net's
//   average u (or v) direction, and failing that X (or Z). Where the normal
//   vanishes it is the cross product of the two tangents so found, failing
//   that the cross product of the net's average directions, and failing
//   that Y.
//
// Symmetry: the partner of point (r, c) across u = 1/2 is (3 - r, c), across
// v = 1/2 it is (r, 3 - c); with both, the three others of the four. A point
// and its partners move together, all from one driving point: the primary
// when it is one of them, else the first of them selected in the net's
// order; each partner by the driver's displacement mirrored in the plane
// perpendicular to the net's average u (or v) direction (the plane through
// the net's centroid; a displacement does not depend on where the plane
// is). Only the moves are mirrored: whatever asymmetry the net has stays.
// When the net has no average direction (all its rows coincide), the
// partner moves as the driver does.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/vector3.h"
#include "model/point_selection.h"

struct EditorState;
class BezierPatch;
class VertexList;

using Vec3 = std::array<double, 3>;

struct PointShift {
  std::int32_t index;
  Vec3 by;
};

// The unit direction key slot `slot` moves point `index` along in frame
// `frame`, from the state's net and camera.
Vec3 MoveDirection(const EditorState& state, MoveFrame frame, std::int32_t index, int slot);

// The frame of the surface at point `index` of `patch`: the unit tangents in
// u and in v and the unit normal, with the fallbacks above. `averageU` and
// `averageV` are the net's average directions (NetDirections).
struct SurfaceFrame {
  Vec3 u, v, normal;
};
SurfaceFrame SurfaceFrameAt(const BezierPatch& patch, std::int32_t index, const Vec3& averageU,
                            const Vec3& averageV);
// The same frame, with the same fallbacks, at any parameters (u, v) of the
// patch: SurfaceFrameAt is this at (r/3, c/3).
SurfaceFrame SurfaceFrameAtParameters(const BezierPatch& patch, double u, double v, const Vec3& averageU,
                                      const Vec3& averageV);
// The net's average u and v directions: the sums of P(3, c) - P(0, c) over
// the columns and of P(r, 3) - P(r, 0) over the rows, not normalised.
void NetDirections(const VertexList& net, Vec3& averageU, Vec3& averageV);

// `moves` with the partners that `symmetry` gives on `net`, as above; each
// point once, in the net's order.
std::vector<PointShift> MirroredShifts(const VertexList& net, Symmetry symmetry, std::int32_t primary,
                                       const std::vector<PointShift>& moves);

// Puts each point of `shifts` at from[index] + by, rounded once per
// coordinate as above (from: the net as it stands when null).
void ApplyShifts(VertexList& net, const std::vector<PointShift>& shifts, const VertexList* from = nullptr);

// A key's move of the whole selection: each selected point by `amount`
// along its direction of slot `slot` in the state's frame, with the state's
// symmetry. Returns the points that moved, in the net's order; nothing
// moves without a selection or a net. The surface is not evaluated.
std::vector<std::int32_t> StepSelection(EditorState& state, int slot, double amount);

// "Point 5" for one point, "4 Points" for more: what a step's name calls them.
std::string PointsName(const std::vector<std::int32_t>& points);
