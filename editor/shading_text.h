#pragma once
// The words and numbers of the filled views: the legend's numbers beside its
// bar, and the status readout of the surface under the pointer. Numbers are
// written the same in every locale (a point before the decimals).

#include <string>

#include "model/surface_view.h"

class CDC;

// A tick value of a legend whose bar spans [-range, range]: "0" for zero,
// else every tick of one legend with the same number of decimals, enough to
// give `range` three significant digits ("2.50", "1.25", "-0.0312"), or in
// exponent form ("2.50e-05") for a range below 0.001 or from 10,000 on.
std::string LegendNumber(double value, double range);

// The words of a tick of `frame`'s legend with value `value`: LegendNumber
// of the range, or in the radius view (whose bar runs over 1 / radius) the
// radius, "flat" for 0.
std::string LegendTickText(const ShadedFrame& frame, double value);

// Writes the legend's numbers of `frame` (a curvature view's last paint)
// through `dc`: each tick's value, right-aligned just left of its mark and
// centred on its row; the quantity's letter (K, H, k1, k2 or r) above the
// bar, followed by "held" when the user holds the range; in the radius view
// with a band, "r < R" left of the band's square.
// Nothing for a frame without ticks. Positions are logical pixels: the
// frame's device pixels divided by its scale.
void DrawLegendNumbers(CDC* dc, const ShadedFrame& frame);

// The status pane's words for the surface point `at` in view `view`: in a
// curvature view ProbeText's; "Angle to the light 42° at u = 0.412, v =
// 0.733" in the isophotes, "Draft 5° at ..." in the draft view (parameters to
// three decimals), or "No tangent plane at u = ..., v = ..." where the patch
// has none. Empty for a view without a readout.
std::string ReadoutText(SurfaceView view, const SurfaceReadout& at);

// The probe's words for `at` (its curvature, ReadoutAt's): both principal
// curvatures with their radii 1/|k|, K and H, and where:
// "k1 1.25 (r 0.8)  k2 -0.5 (r 2)  K -0.625  H 0.375  at u 0.250, v 0.600",
// four significant digits and the parameters to three decimals. A curvature
// that is zero (within rounding, as SurfaceCurvature snaps it) reads "0" and
// its radius "flat"; "umbilic" before "at" where k1 and k2 agree (IsUmbilic:
// every direction is principal). "No tangent plane at u = 0.250, v = 0.600"
// where the patch has none, as in every view.
std::string ProbeText(const SurfaceReadout& at);

// "Smallest draft -5.00° at u = 0.000, v = 1.000 (minimum 3°)" of the draft
// frame, or "No tangent plane to draft" when the patch has none; empty when
// the last paint was no draft view.
std::string SmallestDraftText(const ShadedFrame& frame);

// What the message pane says while the light turns.
std::string LightDirectionText(const Vec3d& light);
