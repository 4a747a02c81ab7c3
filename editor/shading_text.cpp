/*
 * Turns the numbers behind a filled view into words, some drawn beside the legend and some
 * returned as strings. Every figure passes through one helper on std::to_chars. LegendNumber picks
 * the decimals for a whole legend from its range, while DegreesText and the probe trim each number
 * for itself. DrawLegendNumbers first writes the words of the light and mould views, then the
 * ticks, reading a ShadedFrame laid out in device pixels and dividing by its scale. The readout
 * functions check for a regular point before they word any measured value, since a point without a
 * tangent plane has none to report.
 */
#include "editor/shading_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/gdi.h"
#include "raster/colors.h"
#include "surface/principal_directions.h"

namespace {

// Half the height of a line of the context's text: numbers are centred on
// their tick's row.
constexpr int kHalfTextHeight = 7;
// Between the number's right end and its tick mark (3 pixels left of the bar).
constexpr int kNumberGap = 5;

// std::to_chars ignores the locale, which keeps the decimal sign a point everywhere. `precision`
// counts decimals in the fixed and scientific forms but significant digits in the general form,
// which also drops trailing zeros: 0.8 at precision 4 is "0.8".
std::string Chars(double value, std::chars_format format, int precision) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, format, precision).ptr;
  return std::string(text, end);
}

// Rounds to the nearest logical pixel, halves upward on both sides of zero: 5 at scale 2 gives 3,
// -5 gives -2. The scale must not be zero, so callers put 1 in place of a scale that is not
// positive.
int Logical(int device, double scale) { return static_cast<int>(std::floor(device / scale + 0.5)); }

// "3°", "2.5°": the fewest digits to two places.
std::string DegreesText(double degrees) {
  // The comparison holds for -0.0 too, so a negative zero is swapped for a plain one before its
  // sign can be printed.
  std::string text = Chars(degrees == 0.0 ? 0.0 : degrees, std::chars_format::fixed, 2);
  while (text.back() == '0') text.pop_back();
  // Two fixed decimals put a point in the text, and the loop above stops there at the latest. So
  // "10.00" becomes "10." and then "10", and the zero of the ten survives.
  if (text.back() == '.') text.pop_back();
  return text + "\u00B0";
}

// "Isophotes every 15°"; where a step leaves a last, narrower band,
// "Isophotes every 7°, the last 5°".
std::string IsophoteBandsText(double bands) {
  // `bands` may be fractional: a step of 7° is 180 / 7, about 25.71 bands. With a band count of
  // 26, the last band gets 180 - 25 * 7 = 5°.
  const double step = 180.0 / bands;
  const std::string every = DegreesText(step);
  // A whole number of bands fills the 180° evenly, so there is no narrower band to mention.
  if (bands == std::floor(bands)) return "Isophotes every " + every;
  const std::string last = DegreesText(180.0 - (IsophoteBandCount(bands) - 1) * step);
  // The texts are compared, not the numbers, so a last band that differs only beyond the second
  // decimal is not announced as different.
  return "Isophotes every " + every + (last != every ? ", the last " + last : "");
}

// The words of the light and mould views: the draft's classes beside their
// swatches; what the isophotes' bands and the tubes are.
void DrawLightLegend(CDC* dc, const ShadedFrame& frame) {
  const double scale = frame.scale > 0.0 ? frame.scale : 1.0;
  const int right = Logical(frame.fragments.Area().width, scale) - 10;
  // With TA_RIGHT the x given to TextOut is the text's right end, so words of different lengths
  // line up without being measured. The caller's alignment is put back at the end.
  const UINT previous = dc->SetTextAlign(TA_RIGHT);
  // The words pair with the swatches by index, so the swatches must come in the order of `words`,
  // and a frame with another number of them gets no text.
  if (frame.mode == SurfaceMode::kDraft && frame.swatches.size() == 4) {
    const std::string minimum = DegreesText(frame.draftMinimum);
    const std::string words[4] = {"drafted, " + minimum + " or more", "under " + minimum, "vertical", "undercut"};
    for (std::size_t k = 0; k < 4; ++k) {
      const PixelArea& a = frame.swatches[k];
      // The swatch's middle is found in device pixels and scaled afterwards, so the position is
      // rounded to logical pixels once.
      dc->TextOut(Logical(a.left, scale) - kNumberGap, Logical(a.top + a.height / 2, scale) - kHalfTextHeight,
                  words[k]);
    }
  } else if (frame.mode == SurfaceMode::kIsophote) {
    dc->TextOut(right, 36, IsophoteBandsText(frame.light.isophoteBands));
  } else if (frame.mode == SurfaceMode::kHighlight) {
    dc->TextOut(right, 36, std::to_string(frame.light.tubes) + " tubes " +
                              Chars(frame.light.tubeSpacing, std::chars_format::general, 4) + " apart");
  }
  dc->SetTextAlign(previous);
}

}  // namespace

// The decimals follow from the range's power of ten: 2.5 has exponent 0 and gives two decimals,
// 0.0312 has exponent -2 and gives four, 250 has exponent 2 and gives none. Since they depend on
// the range and not on the tick, the numbers of one legend share their decimals.
std::string LegendNumber(double value, double range) {
  // -0 and the rounding of a tick meant to be zero both read "0".
  if (value == 0.0) return "0";
  // A range of zero, infinity or NaN has no usable logarithm, so the value's own size stands in;
  // it is not zero here because zero has already returned.
  const double magnitude = std::abs(range) > 0.0 && std::isfinite(range) ? std::abs(range) : std::abs(value);
  const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  if (exponent < -3 || exponent > 3) return Chars(value, std::chars_format::scientific, 2);
  // Exponent 3 would ask for -1 decimals, hence the floor at 0: a range of 5000 is written in
  // whole numbers.
  return Chars(value, std::chars_format::fixed, std::max(0, 2 - exponent));
}

namespace {

// The radius serves as its own range, so each radius is scaled by itself: 12.5 reads "12.5" and
// 0.8 reads "0.800". Ticks evenly spaced in 1 / radius can differ widely in radius, and one shared
// number of decimals would not suit them.
std::string RadiusNumber(double radius) { return LegendNumber(radius, radius); }

// Modes without a case of their own fall to "H".
std::string LegendLetter(SurfaceMode mode) {
  switch (mode) {
    case SurfaceMode::kGaussian: return "K";
    case SurfaceMode::kMaxCurvature: return "k1";
    case SurfaceMode::kMinCurvature: return "k2";
    case SurfaceMode::kRadius: return "r";
    default: return "H";
  }
}

}  // namespace

// In the radius view a tick of 0.5 reads "2.00". Zero and negative values read "flat" before any
// division takes place.
std::string LegendTickText(const ShadedFrame& frame, double value) {
  if (frame.mode != SurfaceMode::kRadius) return LegendNumber(value, frame.range);
  // The radius bar runs over 1 / radius: a tick of 0 is a flat point.
  return value > 0.0 ? RadiusNumber(1.0 / value) : "flat";
}

void DrawLegendNumbers(CDC* dc, const ShadedFrame& frame) {
  // Comes before the test for ticks, so that a frame without ticks still gets its light or mould
  // words.
  DrawLightLegend(dc, frame);
  if (frame.ticks.empty()) return;
  const double scale = frame.scale > 0.0 ? frame.scale : 1.0;
  const int barLeft = Logical(frame.legendBar.left, scale);
  const int right = barLeft - kNumberGap;
  const UINT previous = dc->SetTextAlign(TA_RIGHT);
  for (const LegendTick& tick : frame.ticks) {
    dc->TextOut(right, Logical(tick.y, scale) - kHalfTextHeight, LegendTickText(frame, tick.value));
  }
  // The letter starts at the bar's left edge, unlike the numbers, which end before it. Its line is
  // 14 pixels high and sits 3 above the bar, so it is placed 17 above the bar's top.
  dc->SetTextAlign(TA_LEFT);
  const int top = Logical(frame.legendBar.top, scale);
  dc->TextOut(barLeft, top - 2 * kHalfTextHeight - 3, LegendLetter(frame.mode) + (frame.held ? " held" : ""));
  // A width of 0 means the frame has no band square, and then no "r <" text is written.
  if (frame.bandSwatch.width > 0) {
    const int swatchRight = Logical(frame.bandSwatch.left, scale) - kNumberGap;
    const int swatchMiddle = Logical(frame.bandSwatch.top + frame.bandSwatch.height / 2, scale);
    dc->SetTextAlign(TA_RIGHT);
    dc->TextOut(swatchRight, swatchMiddle - kHalfTextHeight, "r < " + RadiusNumber(frame.radiusBelow));
  }
  // `previous` was taken before the first change, so this one call undoes all the changes of
  // alignment above.
  dc->SetTextAlign(previous);
}

std::string ReadoutText(SurfaceView view, const SurfaceReadout& at) {
  if (!HasReadout(view)) return {};
  const std::string where = "u = " + Chars(at.u, std::chars_format::fixed, 3) +
                            ", v = " + Chars(at.v, std::chars_format::fixed, 3);
  // Must precede the angle texts: `at.value` is worded only for a point that has a tangent plane.
  if (!at.regular) return "No tangent plane at " + where;
  if (view == SurfaceView::kIsophote) return "Angle to the light " + DegreesText(at.value) + " at " + where;
  if (view == SurfaceView::kDraft) return "Draft " + DegreesText(at.value) + " at " + where;
  // The views with a readout that are not named above share the probe's words.
  return ProbeText(at);
}

std::string ProbeText(const SurfaceReadout& at) {
  const std::string u = Chars(at.u, std::chars_format::fixed, 3), v = Chars(at.v, std::chars_format::fixed, 3);
  if (!at.regular) return "No tangent plane at u = " + u + ", v = " + v;
  // Four significant digits; a zero (the rounding snap gives exact zeros) as
  // "0", never "-0", and its radius "flat".
  const auto number = [](double x) { return Chars(x == 0.0 ? 0.0 : x, std::chars_format::general, 4); };
  // The radius drops the curvature's sign, so -0.5 reads "-0.5 (r 2)". An exact zero is caught
  // first, as 1 / 0 would print "inf".
  const auto principal = [&](double k) {
    return number(k) + " (r " + (k == 0.0 ? std::string("flat") : number(1.0 / std::abs(k))) + ")";
  };
  const SurfaceCurvature& k = at.curvature;
  return "k1 " + principal(k.maxPrincipal) + "  k2 " + principal(k.minPrincipal) + "  K " + number(k.gaussian) +
         "  H " + number(k.mean) + (IsUmbilic(k) ? "  umbilic" : "") + "  at u " + u + ", v " + v;
}

std::string SmallestDraftText(const ShadedFrame& frame) {
  // The frame outlives a change of view, so both its mode and its patch are asked before its draft
  // figures are used.
  if (frame.mode != SurfaceMode::kDraft || !frame.patch) return {};  // no draft was painted
  const SmallestDraft& d = frame.smallestDraft;
  if (!d.regular) return "No tangent plane to draft";
  return "Smallest draft " + DegreesText(d.degrees) + " at u = " + Chars(d.u, std::chars_format::fixed, 3) +
         ", v = " + Chars(d.v, std::chars_format::fixed, 3) + " (minimum " + DegreesText(frame.draftMinimum) + ")";
}

std::string LightDirectionText(const Vec3d& light) {
  // An exact -0.0 component loses its sign here, so an axis the light does not lean along reads
  // "0.000".
  auto c = [](double x) { return Chars(x == 0.0 ? 0.0 : x, std::chars_format::fixed, 3); };
  return "Light toward " + c(light[0]) + ", " + c(light[1]) + ", " + c(light[2]) + " (the model's X, Y, Z)";
}
