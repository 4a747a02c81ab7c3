#include "platform/qt/painter_dc.h"

#include "platform/raster_line.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

QColor ToQColor(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

PainterDC::PainterDC(QPainter& painter, QImage* target) : painter_(painter) {
  // A device context's own font, the same whatever size the desktop's text
  // is: the program places its lines 15 pixels apart and its labels 100
  // pixels wide, which a 12-pixel sans-serif face fits.
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  painter_.setFont(font);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setBackground(Qt::white);
  painter_.setBackgroundMode(Qt::OpaqueMode);
  const bool direct = target != nullptr && painter.device() == target &&
                      (target->format() == QImage::Format_RGB32 ||
                       target->format() == QImage::Format_ARGB32 ||
                       target->format() == QImage::Format_ARGB32_Premultiplied) &&
                      painter.transform().isIdentity();
  if (direct) {
    pixels_ = reinterpret_cast<std::uint32_t*>(target->bits());
    stride_ = target->bytesPerLine() / 4;
    width_ = target->width();
    height_ = target->height();
  }
}

PainterDC::~PainterDC() { Flush(); }

void PainterDC::UsePen(const CPen& pen) {
  // A flat cap leaves out the end pixel of each segment, as the window
  // system's lines do.
  QPen qpen(ToQColor(pen.GetColor()), pen.GetWidth() <= 1 ? 0 : pen.GetWidth(), Qt::SolidLine,
            Qt::FlatCap, Qt::MiterJoin);
  painter_.setPen(qpen);
}

void PainterDC::Flush() {
  if (lines_.empty()) return;
  QPen pen(ToQColor(linesColor_), linesWidth_ <= 1 ? 0 : linesWidth_, Qt::SolidLine, Qt::FlatCap,
           Qt::MiterJoin);
  painter_.setPen(pen);
  painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
  lines_.clear();
}

void PainterDC::OnSelectPen(const CPen&) { Flush(); }

void PainterDC::SetLine(CPoint from, CPoint to, COLORREF color) {
  const std::uint32_t pixel = 0xFF000000u | (std::uint32_t{GetRValue(color)} << 16) |
                              (std::uint32_t{GetGValue(color)} << 8) | GetBValue(color);
  std::uint32_t* pixels = pixels_;
  const qsizetype stride = stride_;
  RasterizeLine(from, to, width_, height_,
                [=](int x, int y) { pixels[y * stride + x] = pixel; });
}

void PainterDC::OnLineTo(CPoint from, CPoint to, const CPen& pen) {
  // A line that ends where it starts leaves out its only pixel: nothing to draw.
  if (from == to) return;
  if (pixels_ != nullptr && pen.GetWidth() <= 1 && pen.GetStyle() == PS_SOLID) {
    SetLine(from, to, pen.GetColor());
    return;
  }
  if (!lines_.empty() && (pen.GetColor() != linesColor_ || pen.GetWidth() != linesWidth_)) Flush();
  linesColor_ = pen.GetColor();
  linesWidth_ = pen.GetWidth();
  lines_.emplace_back(from.x, from.y, to.x, to.y);
}

void PainterDC::OnEllipse(const CRect& box, const CPen& pen) {
  Flush();
  UsePen(pen);
  painter_.setBrush(Qt::white);
  // The box's right and bottom edges are outside the ellipse.
  painter_.drawEllipse(QRect(box.left, box.top, box.Width() - 1, box.Height() - 1));
  painter_.setBrush(Qt::NoBrush);
}

void PainterDC::OnTextOut(CPoint at, std::string_view text) {
  Flush();
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFontMetrics metrics(painter_.font());
  // Opaque background: the text's cell is filled white first.
  painter_.fillRect(QRect(at.x, at.y, metrics.horizontalAdvance(s), metrics.height()), Qt::white);
  painter_.setPen(Qt::black);
  painter_.drawText(QPoint(at.x, at.y + metrics.ascent()), s);
}
