#pragma once
// A device context that paints with a QPainter the way the window system's
// drawing calls would.

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <cstdint>
#include <vector>

#include "platform/gdi.h"

class PainterDC : public CDC {
 public:
  // Paints on `painter`, which must stay active while the context lives.
  // When `target` is the image the painter paints on, lines of width 1 are
  // set into its pixels directly: a dense grid is millions of segments of a
  // pixel or two, which QPainter draws at a fraction of the speed.
  explicit PainterDC(QPainter& painter, QImage* target = nullptr);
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
  void SetLine(CPoint from, CPoint to, COLORREF color);

  QPainter& painter_;
  // Lines that go through QPainter wait here and go in one call per pen.
  std::vector<QLine> lines_;
  COLORREF linesColor_ = 0;
  int linesWidth_ = 1;
  // The target's pixels, when lines are set directly.
  std::uint32_t* pixels_ = nullptr;
  qsizetype stride_ = 0;  // pixels per row
  int width_ = 0;
  int height_ = 0;
};

QColor ToQColor(COLORREF color);
