#pragma once
// The camera's distance from the model, as the wheel and View > Reset View
// change it. The view transform puts each mesh's centroid at depth 0 and the
// camera at depth viewParams.z (-2 at start), so -viewParams.z is the
// distance from the camera to the model's centre.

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
