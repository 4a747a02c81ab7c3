#include "platform/qt/painter_dc.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>


QColor ToQColor(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

PainterDC::PainterDC(QPainter& painter, QImage& target)
    : painter_(painter),
      image_{reinterpret_cast<std::uint32_t*>(target.bits()), target.bytesPerLine() / 4,
             target.width(), target.height(), target.devicePixelRatio()} {
  Q_ASSERT(target.depth() == 32 && painter.device() == &target);
  // A device context's own font, the same whatever size the desktop's text
  // is: the program places its lines 15 pixels apart and its labels 100
  // pixels wide, which a 12-pixel sans-serif face fits.
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  painter_.setFont(font);
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

QPen PainterDC::ToQPen(const CPen& pen) {
  return QPen(ToQColor(pen.GetColor()), pen.GetWidth() <= 1 ? 0 : pen.GetWidth(), Qt::SolidLine,
              Qt::FlatCap, Qt::MiterJoin);
}

void PainterDC::OnClip(const CRect* clip) {
  if (clip == nullptr) {
    painter_.setClipping(false);
    image_.clip = PixelImage{}.clip;
    return;
  }
  // The painter scales logical positions by the ratio itself; the pixels
  // take the device positions the lines are set at.
  painter_.setClipRect(QRect(clip->left, clip->top, clip->Width(), clip->Height()));
  const CPoint topLeft = DevicePoint(CPoint(clip->left, clip->top), image_.scale);
  const CPoint bottomRight = DevicePoint(CPoint(clip->right, clip->bottom), image_.scale);
  image_.clip = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void PainterDC::OnLineTo(CPoint from, CPoint to, const CPen& pen) {
  // A line that ends where it starts leaves out its only pixel: nothing to draw.
  if (from == to) return;
  if (pen.GetWidth() > 1) {
    painter_.setPen(ToQPen(pen));
    painter_.drawLine(from.x, from.y, to.x, to.y);
    return;
  }
  SetLinePixels(image_, DevicePoint(from, image_.scale), DevicePoint(to, image_.scale),
                PixelOf(pen.GetColor()));
}

void PainterDC::OnEllipse(const CRect& box, const CPen& pen) {
  painter_.setPen(ToQPen(pen));
  painter_.setBrush(Qt::white);
  // The box's right and bottom edges are outside the ellipse.
  painter_.drawEllipse(QRect(box.left, box.top, box.Width() - 1, box.Height() - 1));
  painter_.setBrush(Qt::NoBrush);
}

void PainterDC::OnTextOut(CPoint at, std::string_view text) {
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFontMetrics metrics(painter_.font());
  const int width = metrics.horizontalAdvance(s);
  const int left = (GetTextAlign() & TA_RIGHT) != 0 ? at.x - width : at.x;
  // Opaque background: the text's cell is filled white first.
  painter_.fillRect(QRect(left, at.y, width, metrics.height()), Qt::white);
  painter_.setPen(Qt::black);
  painter_.drawText(QPoint(left, at.y + metrics.ascent()), s);
}
