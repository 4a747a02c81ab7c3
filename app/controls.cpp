/*
 * Keeps one constant table of tasks and the keys, gestures or menu items that do them, and writes
 * it out in two forms. Both writers walk the table in array order, so the order and wording of an
 * entry are settled in one place. The Markdown form passes the texts through unchanged, while the
 * window's form sends them through Plain first. Nothing here changes at run time, and each call to
 * a writer builds its string afresh.
 */
#include "app/controls.h"

namespace {

// In the order the README lists them: the view, the selection and its
// moves, the steps, the views of the surface, the files, then help.
constexpr Control kControls[] = {
    {"turn both pictures",
     "drag with the right mouse button"},
    {"move the camera nearer or farther",
     "drag up or down with the left mouse button, or turn the wheel (each notch brings the camera 1.1 times nearer the model's centre, or takes it 1.1 times farther; it never reaches the model)"},
    {"go back to the start-up view",
     "View > Reset View (Ctrl+0)"},
    {"fill the window with the model, however large or small",
     "View > Frame the Patch (Home): the camera moves until the larger of the two pictures fills about 80 % of its half; the turn stays"},
    {"see where every control point is",
     "View > Point Handles (Ctrl+H): a small square at each point of the net; kept for the next start"},
    {"see the net over the surface, and pick and drag its points there",
     "View > Control Net on Surface (Ctrl+Shift+H): the net is drawn over the surface in the left half too, dashed where the surface hides it; kept for the next start"},
    {"see the patch's curves of constant u and v",
     "View > Isocurves (Ctrl+Shift+I): u = i/N and v = j/N over the surface, dashed where it hides them; View > Isocurve Count sets N (1 to 32, 4 at first); kept for the next start"},
    {"select a control point",
     "click it in the right half (within 4 pixels), or in the left half where the net is shown on the surface (the nearest point within 4 pixels; one the surface hides only where no visible point is that near)"},
    {"select several points",
     "Shift+click a point (in the right half, or in the left half where the net is shown on the surface) to add it to the selection or take it out; the last one picked is the primary, named at the top left; every selected point is circled and the status bar lists them"},
    {"select the points in a box",
     "hold Shift, press the left button in the right half and drag: the points inside the box are selected, or added to the selection when Shift is still held at the release"},
    {"select every point, a row, a column, the others or none",
     "Edit > Select > All (Ctrl+A), Row or Column of the primary point, Invert, None"},
    {"select the next or the previous point alone",
     "Tab and Shift+Tab"},
    {"move the selected points along X",
     "Left and Right arrow keys"},
    {"move them along Y",
     "Up and Down arrow keys"},
    {"move them along Z",
     "the keypad's `+` and `-`, or Page Up and Page Down"},
    {"move them by the fine step (0.005)",
     "the same keys with Alt"},
    {"move them across the screen or along the surface instead",
     "Edit > Move Along > View (the arrows in the screen's plane, Page Up toward you) or Surface U/V/Normal (each point along the surface's u and v and its normal there); World X/Y/Z is the start"},
    {"keep a symmetric patch symmetric",
     "Edit > Symmetry > Across u = ½, Across v = ½ or Both: each point's partner moves by the mirror image of its move"},
    {"move, scale or rotate the selected points by typed amounts",
     "Edit > Transform Points (a move; a scale about the centroid or a typed point; a turn in degrees about X, Y, Z or the surface normal, through the centroid)"},
    {"change how far the keys move the points",
     "Edit > Steps (the key step and the fine step, 0.000001 to 1000; kept for the next start)"},
    {"drag a point where you want it",
     "hold Ctrl and drag it with the left button: the press picks it, and it stays under the pointer, in the plane through it parallel to the screen; a press on a selected point drags the whole selection with it"},
    {"drag it along X, Y or Z only",
     "hold Ctrl and Shift: the axis is the one whose picture runs nearest the pointer's first 4 pixels, and the status bar names it"},
    {"put it back during a drag",
     "Escape, or the right mouse button"},
    {"put it at an exact place",
     "Edit > Point Coordinates, or double-click the point (from -1000000 to 1000000)"},
    {"end the selection",
     "`N` (or the keypad's decimal point)"},
    {"undo or redo a step",
     "Edit > Undo (Ctrl+Z, Alt+Backspace), Edit > Redo (Ctrl+Y, Ctrl+Shift+Z)"},
    {"change the surface's resolution",
     "View > Change points (at most 4096 by 4096)"},
    {"show the surface as lines, shaded, by curvature or with zebra stripes",
     "View > Wireframe (Ctrl+1), Shaded (Ctrl+2), Gaussian Curvature (Ctrl+3), Mean Curvature (Ctrl+4), Zebra (Ctrl+5)"},
    {"colour the surface by a principal curvature or by its smallest radius",
     "View > Maximum Curvature (Ctrl+6), Minimum Curvature (Ctrl+7), Smallest Radius (Ctrl+8)"},
    {"set the zebra stripes",
     "View > Zebra Stripes (2 to 64 stripes, horizontal or vertical)"},
    {"judge how light flows over the surface, or whether it leaves a mould",
     "View > Isophotes (Ctrl+I), Highlight Lines (Ctrl+L), Draft Angle (Ctrl+D)"},
    {"turn the light",
     "drag with the middle button alone (the status bar shows where the light points), or type its direction in View > Light and Bands"},
    {"set the isophotes' bands and the highlight tubes",
     "View > Light and Bands (2 to 64 bands or an angle step of 2.8125° to 90°, as bands or lines; 2 to 64 tubes and their spacing)"},
    {"set the pull direction and the minimum draft",
     "View > Draft (typed, or toward the viewer; 0 to 45 degrees, 3 at first)"},
    {"read the curvature at a point",
     "point at the surface in a curvature view: the status bar shows k1 and k2 with their radii, K, H and the point's u, v; hold Shift (no button) to draw the two principal directions there"},
    {"save or load the control net",
     "File > Save (Ctrl+S), Save As (Ctrl+Shift+S), Open (Ctrl+O); OFF text files"},
    {"start again from the flat net",
     "File > New, Ctrl+N (asks first when there are unsaved edits)"},
    {"quit",
     "File > Exit, Ctrl+Q (asks first when there are unsaved edits)"},
    {"use the surface in another program",
     "File > Export Surface (OBJ, STL, PLY or OFF; the exact patch as STEP or IGES for a CAD system)"},
    {"list these keys and gestures in the program",
     "Help > Keys and Mouse (F1)"},
};

// The text without Markdown's code marks, as the window shows it.
std::string Plain(std::string_view text) {
  // Copies everything except the backticks: "`N` (or the keypad's decimal point)" becomes "N (or
  // the keypad's decimal point)".
  std::string plain;
  for (const char c : text) {
    // Going byte by byte does not harm characters such as ½ or ° in UTF-8, because no byte of a
    // multi-byte sequence equals an ASCII backtick. Other Markdown marks are not removed, so an
    // entry that used asterisks for emphasis would show them in the window.
    if (c != '`') plain += c;
  }
  return plain;
}

}  // namespace

// A view of the table itself, not a copy. The array and the literals its entries point to last for
// the whole run, so the caller may keep the span.
std::span<const Control> Controls() { return std::span<const Control>(kControls); }

// The texts go in without escaping, so an entry must contain neither "|" nor a line break: the
// first would open a third column, the second would cut the row in two.
std::string ControlsMarkdown() {
  // The rule must follow the header directly and have as many cells as it, or Markdown does not
  // take the lines for a table.
  std::string table = "| To | Do |\n|---|---|\n";
  for (const Control& c : kControls) {
    // The string_views are turned into strings because they cannot be joined to a std::string with
    // "+" directly. A finished row reads "| select the next or the previous point alone | Tab and
    // Shift+Tab |".
    table += "| " + std::string(c.task) + " | " + std::string(c.how) + " |\n";
  }
  return table;
}

// The entry for ending the selection comes out as "To end the selection:" and, on the next line,
// four spaces and "N (or the keypad's decimal point)".
std::string ControlsText() {
  std::string text;
  for (const Control& c : kControls) {
    // The text is empty only before the first entry, so the blank line falls between entries and
    // never at the start or the end.
    if (!text.empty()) text += "\n";
    // "To " and the colon are added here, so a task must be worded to follow "To" and carry no
    // closing mark of its own. The second text stays on one line however long it is, so any
    // wrapping is left to whatever shows it.
    text += "To " + Plain(c.task) + ":\n    " + Plain(c.how) + "\n";
  }
  return text;
}
