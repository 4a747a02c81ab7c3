#include "platform/qt/painter_dc.h"

#include <QFontMetrics>
#include <QString>

QColor ToQColor(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

PainterDC::PainterDC(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setBackground(Qt::white);
  painter_.setBackgroundMode(Qt::OpaqueMode);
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

void PainterDC::OnLineTo(CPoint from, CPoint to, const CPen& pen) {
  // A line that ends where it starts leaves out its only pixel: nothing to draw.
  if (from == to) return;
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
