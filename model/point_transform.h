#pragma once
// Edit > Transform Points: the selected points moved, scaled and rotated by
// typed amounts, in one step. Works on the record alone, so it tests
// without a window.
//
// The parts apply in this order, each to the set as the one before left it:
// 1. scale by (sx, sy, sz) about the set's centroid or a typed point;
// 2. rotate by `degrees` (counter-clockwise looking down the axis toward
//    its origin, the right-hand rule) about X, Y, Z or the surface normal at
//    the set's centre, through the set's centroid as the scale left it (the
//    centroid itself when the scale was about it);
// 3. move by (dx, dy, dz).
// The centroid is the mean of the selected points, in double. Each point's
// place is worked out in double from the net's floats and rounded to a float
// once per coordinate; a coordinate that comes out as it was keeps its bits.
// Rotations by whole quarter turns use exact sines and cosines, so a quarter
// turn moves the coordinates among themselves to the bit.
//
// The surface normal at the set's centre is the patch's unit normal
// dS/du x dS/dv at the mean (u, v) of the selected points, each point (r, c)
// standing at (r/3, c/3), with the fallbacks of Move Along Surface where the
// patch has no tangent plane there (model/point_moves.h). It is read from
// the net before the transform.
//
// Symmetry (Edit > Symmetry) acts as it does on the keys' moves: each
// selected point gets its place from the transform, and its partners move by
// the mirror image of that point's displacement (the driving point is the
// primary, then the net's order, as model/point_moves.h says). On a
// symmetric net the partners are thus moved, scaled about and rotated about
// the mirror images of the set's centre and axis, with the rotation's sense
// reversed. A selected point that is the partner of a point driven earlier
// takes the mirrored displacement, as the keys do.

#include <cstdint>
#include <string>
#include <vector>

#include "model/point_moves.h"

struct EditorState;

enum class RotationAxis { kX, kY, kZ, kNormal };

struct PointTransform {
  Vec3 move{0, 0, 0};
  Vec3 scale{1, 1, 1};
  bool aboutTypedPoint = false;  // else about the set's centroid
  Vec3 pivot{0, 0, 0};           // the typed point
  double degrees = 0.0;
  RotationAxis axis = RotationAxis::kX;
};

// Which parts of `t` do anything.
bool Moves(const PointTransform& t);
bool Scales(const PointTransform& t);
bool Rotates(const PointTransform& t);

// The mean of the points `points` of `state`'s net (in double); 0 for none.
Vec3 SelectionCentroid(const EditorState& state, const std::vector<std::int32_t>& points);
// The unit normal at the set's centre, as above; Y without a net or a set.
Vec3 SelectionNormal(const EditorState& state, const std::vector<std::int32_t>& points);

struct TransformOutcome {
  // The points that the transform gave a place, the partners too, in the
  // net's order; empty when nothing was to move.
  std::vector<std::int32_t> moved;
  bool changed = false;  // some coordinate's bits changed
  std::string refusal;   // why nothing changed, when the transform was refused
};

// Applies `t` to the selection of `state`, with its symmetry. A coordinate
// that would come out beyond +-kLargestCoordinate (model/surface_limits.h),
// or not finite, refuses the whole transform: `refusal` says so and the net
// stays as it was. Without a net or a selection nothing happens. The surface
// is not evaluated.
TransformOutcome TransformSelection(EditorState& state, const PointTransform& t);

// Whether TransformSelection would refuse `t`, without changing anything:
// the refusal's text, or empty.
std::string TransformRefusal(const EditorState& state, const PointTransform& t);

// The step's name for an outcome's `moved` points: "Move 4 Points",
// "Scale Point 5", "Rotate 16 Points", or "Transform Points" when `t` has
// more than one part.
std::string TransformStepName(const PointTransform& t, const std::vector<std::int32_t>& moved);
