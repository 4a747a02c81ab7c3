/*
 * Turns each drawing callback into a DrawCall appended to `calls`, in the order received, and
 * prints such records as text. Fields that a kind does not use get fixed zero or empty values, so
 * that the defaulted equality compares only what the call carried.
 */
#include "tests/support/recording_dc.h"

#include <iomanip>

std::ostream& operator<<(std::ostream& os, const DrawCall& c) {
  // Pads to six hex digits, so 0xFF prints as #0000ff, then returns the stream to decimal for the
  // coordinates that follow.
  const auto pen = [&os](COLORREF p) -> std::ostream& {
    return os << "#" << std::hex << std::setw(6) << std::setfill('0') << p << std::dec;
  };
  switch (c.kind) {
    case DrawCall::Kind::SelectPen:
      os << "SelectPen ";
      return pen(c.pen);
    case DrawCall::Kind::MoveTo:
      return os << "MoveTo(" << c.box.left << ", " << c.box.top << ")";
    case DrawCall::Kind::LineTo:
      os << "LineTo(" << c.box.left << ", " << c.box.top << ") ";
      return pen(c.pen);
    case DrawCall::Kind::Ellipse:
      os << "Ellipse(" << c.box.left << ", " << c.box.top << ", " << c.box.right << ", "
         << c.box.bottom << ") ";
      return pen(c.pen);
    case DrawCall::Kind::TextOut:
      return os << "TextOut(" << c.box.left << ", " << c.box.top << ", \"" << c.text << "\")";
  }
  return os;
}

std::vector<DrawCall> RecordingDC::Only(DrawCall::Kind kind) const {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls) {
    if (c.kind == kind) out.push_back(c);
  }
  return out;
}

void RecordingDC::OnSelectPen(const CPen& pen) {
  calls.push_back({DrawCall::Kind::SelectPen, {}, pen.GetColor(), {}});
}

void RecordingDC::OnMoveTo(CPoint to) {
  calls.push_back({DrawCall::Kind::MoveTo, CRect(to.x, to.y, 0, 0), 0, {}});
}

// The start point is dropped, so two lines to the same end in the same colour compare equal
// wherever they began.
void RecordingDC::OnLineTo(CPoint, CPoint to, const CPen& pen) {
  calls.push_back({DrawCall::Kind::LineTo, CRect(to.x, to.y, 0, 0), pen.GetColor(), {}});
}

void RecordingDC::OnEllipse(const CRect& box, const CPen& pen) {
  calls.push_back({DrawCall::Kind::Ellipse, box, pen.GetColor(), {}});
}

void RecordingDC::OnTextOut(CPoint at, std::string_view text) {
  calls.push_back({DrawCall::Kind::TextOut, CRect(at.x, at.y, 0, 0), 0, std::string(text)});
}
