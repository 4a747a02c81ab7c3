/*
 * Maintains the set of selected control points as a pick order whose last entry is the primary.
 * The commands build a new order, from the current set where they need it, and pass it to
 * SelectPoints, which alone writes the order, selectedIndex and pointSelected here, so that these
 * agree afterwards. A rubber band runs through ArmBand, MoveBand and FinishBand in that order,
 * with its state in `s.band`; the last of them turns it into a selection through SelectInBox.
 */
#include "model/point_selection.h"

#include <algorithm>
#include <utility>

#include "geometry/patch_grid.h"
#include "geometry/vertex_list.h"
#include "model/editor_state.h"

namespace {

std::int32_t NetCount(const EditorState& s) {
  return s.controlMesh != nullptr ? s.controlMesh->GetVertices().GetCount() : 0;
}

bool Contains(const std::vector<std::int32_t>& order, std::int32_t index) {
  return std::find(order.begin(), order.end(), index) != order.end();
}

}  // namespace

std::vector<std::int32_t> SelectedPoints(const EditorState& s) {
  if (!s.pointSelected) return {};
  const std::vector<std::int32_t>& order = s.editing.order;
  // If other code set selectedIndex to 7 while the order is still {2, 5}, the order is out of date
  // and the set is {7}.
  if (!order.empty() && order.back() == s.selectedIndex) return order;
  return {s.selectedIndex};
}

std::vector<std::int32_t> SelectedInNetOrder(const EditorState& s) {
  std::vector<std::int32_t> points = SelectedPoints(s);
  std::sort(points.begin(), points.end());
  return points;
}

bool IsSelected(const EditorState& s, std::int32_t index) { return Contains(SelectedPoints(s), index); }

void SelectPoints(EditorState& s, std::vector<std::int32_t> order) {
  const std::int32_t count = NetCount(s);
  std::vector<std::int32_t> kept;
  // {5, 2, 5} becomes {2, 5} with 5 the primary. Without a net the count is 0, so every index is
  // dropped and the selection is cleared.
  for (const std::int32_t k : order) {
    if (k < 0 || k >= count) continue;
    // A repeat counts where it comes last: it was picked then.
    std::erase(kept, k);
    kept.push_back(k);
  }
  s.editing.order = std::move(kept);
  s.pointSelected = !s.editing.order.empty();
  // An emptied set leaves selectedIndex at its old value, so pointSelected has to be tested before
  // that index is used.
  if (s.pointSelected) {
    s.selectedIndex = s.editing.order.back();
    s.showHint = false;
  }
}

void ClickPoint(EditorState& s, std::int32_t index, bool shift) {
  if (index < 0 || index >= NetCount(s)) return;
  if (!shift) return SelectPoints(s, {index});
  std::vector<std::int32_t> order = SelectedPoints(s);
  // With {2, 5, 7}, Shift on 7 leaves {2, 5} and makes 5 the primary; Shift on a lone selected
  // point clears the selection.
  if (Contains(order, index)) {
    std::erase(order, index);
  } else {
    order.push_back(index);
  }
  SelectPoints(s, std::move(order));
}

void SelectInBox(EditorState& s, const VertexList& screen, const CRect& box, bool add) {
  std::vector<std::int32_t> order = add ? SelectedPoints(s) : std::vector<std::int32_t>();
  const std::int32_t count = std::min(NetCount(s), screen.GetCount());
  const double left = std::min(box.left, box.right), right = std::max(box.left, box.right);
  const double top = std::min(box.top, box.bottom), bottom = std::max(box.top, box.bottom);
  std::vector<std::int32_t> inside;
  for (std::int32_t k = 0; k < count; ++k) {
    const Vector3 p = screen.GetPoint(k);
    if (p.x >= left && p.x <= right && p.y >= top && p.y <= bottom && !Contains(order, k)) {
      inside.push_back(k);
    }
  }
  // Points added to a set keep the primary it had: it is still the last
  // point the user picked by itself.
  if (add && !order.empty()) {
    // {2, 5} with 1 and 8 inside the box becomes {2, 1, 8, 5}.
    order.insert(order.end() - 1, inside.begin(), inside.end());
  } else {
    order.insert(order.end(), inside.begin(), inside.end());
  }
  SelectPoints(s, std::move(order));
}

namespace {

// The points of the net for which `keep` holds, in the net's order, with the
// primary (when it is one of them) last.
template <typename Keep>
void SelectWhere(EditorState& s, Keep keep) {
  std::vector<std::int32_t> order;
  for (std::int32_t k = 0; k < NetCount(s); ++k) {
    if (keep(k)) order.push_back(k);
  }
  // Without this step the highest index would become the primary. For the row of primary 5 the
  // order ends up as 4, 6, 7, 5.
  if (s.pointSelected && Contains(order, s.selectedIndex)) {
    std::erase(order, s.selectedIndex);
    order.push_back(s.selectedIndex);
  }
  SelectPoints(s, std::move(order));
}

}  // namespace

void SelectAll(EditorState& s) {
  SelectWhere(s, [](std::int32_t) { return true; });
}

void SelectRow(EditorState& s) {
  if (!s.pointSelected) return;
  const std::int32_t row = s.selectedIndex / kNetSide;
  SelectWhere(s, [row](std::int32_t k) { return k / kNetSide == row; });
}

void SelectColumn(EditorState& s) {
  if (!s.pointSelected) return;
  const std::int32_t column = s.selectedIndex % kNetSide;
  SelectWhere(s, [column](std::int32_t k) { return k % kNetSide == column; });
}

void InvertSelection(EditorState& s) {
  // The old primary is not among the points kept, so the highest index newly selected becomes the
  // primary.
  const std::vector<std::int32_t> was = SelectedPoints(s);
  SelectWhere(s, [&was](std::int32_t k) { return !Contains(was, k); });
}

void SelectNone(EditorState& s) { SelectPoints(s, {}); }

void SelectNext(EditorState& s, int direction) {
  const std::int32_t count = NetCount(s);
  if (count == 0) return;
  std::int32_t next = direction > 0 ? 0 : count - 1;
  // Adding `count` keeps the remainder from being negative: one step back from 0 in a net of 16
  // gives -1, then 15.
  if (s.pointSelected) next = ((s.selectedIndex + (direction > 0 ? 1 : -1)) % count + count) % count;
  SelectPoints(s, {next});
}

namespace {

// How far the pointer goes from the press before a band is drawn, in
// pixels: as far as a point drag waits.
constexpr std::int64_t kBandStart = 4;

}  // namespace

void ArmBand(EditorState& s, CPoint press, std::vector<std::int32_t> before) {
  s.band = SelectionBand();
  s.band.armed = true;
  s.band.press = press;
  s.band.pointer = press;
  s.band.before = std::move(before);
}

bool MoveBand(EditorState& s, CPoint pointer) {
  SelectionBand& b = s.band;
  if (!b.armed) return false;
  const std::int64_t dx = std::int64_t{pointer.x} - b.press.x;
  const std::int64_t dy = std::int64_t{pointer.y} - b.press.y;
  // Squared distances are compared: (3, 2) gives 13 and waits, (4, 0) gives 16 and starts. Once
  // drawn, the band may shrink below 4 pixels and still follow the pointer.
  if (!b.drawing && dx * dx + dy * dy < kBandStart * kBandStart) return false;
  const bool changed = !b.drawing || pointer.x != b.pointer.x || pointer.y != b.pointer.y;
  b.drawing = true;
  b.pointer = pointer;
  return changed;
}

bool FinishBand(EditorState& s, bool add) {
  const SelectionBand b = std::move(s.band);
  // Resetting before the tests leaves the band disarmed on every return.
  s.band = SelectionBand();
  if (!b.armed || !b.drawing || s.controlScreen == nullptr) return false;
  // The press's own click may have changed the set already, so the earlier set is put back for
  // `add` to extend.
  SelectPoints(s, b.before);
  SelectInBox(s, *s.controlScreen, CRect(b.press.x, b.press.y, b.pointer.x, b.pointer.y), add);
  return true;
}
