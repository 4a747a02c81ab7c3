#pragma once
// The camera's distance from the model, as the wheel and View > Reset View
// change it. The view transform puts each mesh's centroid at depth 0 and the
// camera at depth viewParams.z (-2 at start), so -viewParams.z is the
// distance from the camera to the model's centre.

#include <optional>

#include "model/editor_state.h"

// The turn and camera the program starts with: no turn, the camera at -2.
inline constexpr float kStartCamera = -2.0f;

// How far the camera must keep from the centre: a little more than the
// farthest point of either mesh from its own centroid, so that the whole
// model stays in front of the camera. 0 without meshes.
double NearestCameraDistance(const EditorState& state);

// Zooms by `notches` wheel notches (forward positive, fractions for fine
// wheels): the distance to the centre is divided by 1.1 for each notch
// forward and multiplied by it for each back, and never comes nearer than
// NearestCameraDistance. A camera that a drag has already taken nearer (or
// past the centre) does not come nearer by the wheel; turning back moves it
// out from that nearest distance.
void ZoomCamera(EditorState& state, double notches);

// Puts back the start-up turn and camera.
void ResetView(EditorState& state);

// How much of its half the larger of the two pictures fills when the camera
// is FrameCameraDistance away: the share of the half's width or height,
// whichever the picture fills more of.
inline constexpr double kFramedShare = 0.8;

// The distance from the camera to the model's centre (-viewParams.z) at
// which the larger of the two pictures, surface and net, each projected into
// its half of a client area `width` by `height` pixels as ProjectMesh
// projects it at the current turn, spans kFramedShare of that half: of the
// half's width (width / 2) or of its height (height / 2, the part of the
// area the viewport's scale is made for), whichever it fills more of. The
// pictures are measured over the net's 16 points and over at most 129 by
// 129 of the surface's grid samples (every sample of a smaller grid, always
// its first and last rows and columns). Never nearer than
// NearestCameraDistance, where a very flat or very thin picture may fill
// less. Nothing (std::nullopt) without meshes, for an area under 2 pixels
// either way, or for a model whose pictures have no extent (every point at
// one place), and for values that are not finite.
std::optional<double> FrameCameraDistance(const EditorState& state, int width, int height);

// View > Frame the Patch: the camera at FrameCameraDistance for
// state.clientRect (as the paint takes it: right by bottom), the turn kept. Whether the camera moved; nothing changes
// when FrameCameraDistance has no answer.
bool FramePatch(EditorState& state);
