#pragma once
// A device context that draws nothing and records every call instead, so
// that tests can compare a paint with the calls they expect.

#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi.h"

struct DrawCall {
  enum class Kind { SelectPen, MoveTo, LineTo, Ellipse, TextOut };
  Kind kind;
  CRect box;         // MoveTo, LineTo: (x, y) in left, top; Ellipse: the box
  COLORREF pen = 0;  // SelectPen: the pen selected; LineTo, Ellipse: the pen drawn with
  std::string text;  // TextOut

  friend bool operator==(const DrawCall&, const DrawCall&) = default;
  friend std::ostream& operator<<(std::ostream& os, const DrawCall& c);
};

class RecordingDC : public CDC {
 public:
  std::vector<DrawCall> calls;

  // The calls of one kind, in order.
  std::vector<DrawCall> Only(DrawCall::Kind kind) const;

 protected:
  void OnSelectPen(const CPen& pen) override;
  void OnMoveTo(CPoint to) override;
  void OnLineTo(CPoint from, CPoint to, const CPen& pen) override;
  void OnEllipse(const CRect& box, const CPen& pen) override;
  void OnTextOut(CPoint at, std::string_view text) override;
};
