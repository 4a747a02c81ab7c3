#pragma once
// A device context that paints into an image the way the window system's
// drawing calls would.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdint>

#include "platform/gdi.h"
#include "raster/raster_line.h"

class PainterDC : public CDC {
 public:
  // Paints into `target` (32 bits a pixel) through `painter`, which must be
  // active on it while the context lives. Positions are logical pixels; the
  // target's device pixel ratio says how many of its pixels make one, so
  // that lines stay one pixel wide and text stays sharp on dense screens. Lines of width 1 are set into the
  // pixels directly: a dense grid is millions of segments of a pixel or two,
  // which QPainter draws at a fraction of the speed. Outlines and text go
  // through the painter. The context owns the painter's clip while it
  // lives: the painter's for what it draws, the pixels' for the lines set
  // directly.
  PainterDC(QPainter& painter, QImage& target);

  const PixelImage* GetPixelImage() const override { return &image_; }

 protected:
  void OnClip(const CRect* clip) override;
  void OnLineTo(CPoint from, CPoint to, const CPen& pen) override;
  void OnEllipse(const CRect& box, const CPen& pen) override;
  void OnTextOut(CPoint at, std::string_view text) override;

 private:
  // A pen's QPen: a flat cap leaves out the end pixel, as the window
  // system's lines do.
  static QPen ToQPen(const CPen& pen);

  QPainter& painter_;
  PixelImage image_;
};

QColor ToQColor(COLORREF color);
