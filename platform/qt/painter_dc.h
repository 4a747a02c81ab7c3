#pragma once
// A device context that paints with a QPainter the way the window system's
// drawing calls would.

#include <QColor>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <vector>

#include "platform/gdi.h"

class PainterDC : public CDC {
 public:
  // Paints on `painter`, which must stay active while the context lives.
  explicit PainterDC(QPainter& painter);
  ~PainterDC() override;

  // Draws the lines collected so far.
  void Flush();

 protected:
  void OnSelectPen(const CPen& pen) override;
  void OnLineTo(CPoint from, CPoint to, const CPen& pen) override;
  void OnEllipse(const CRect& box, const CPen& pen) override;
  void OnTextOut(CPoint at, std::string_view text) override;

 private:
  void UsePen(const CPen& pen);

  QPainter& painter_;
  // Segments wait here and go to Qt in one call per pen: a dense grid is a
  // few million segments, and one call each would cost more than drawing.
  std::vector<QLine> lines_;
  COLORREF linesColor_ = 0;
  int linesWidth_ = 1;
};

QColor ToQColor(COLORREF color);
