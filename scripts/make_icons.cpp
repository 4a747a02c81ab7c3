// Draws the application's icons into app/icons/ as PNG files:
//   g++ -std=c++20 -fPIC scripts/make_icons.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_icons
//   QT_QPA_PLATFORM=offscreen /tmp/make_icons app/icons
// The pictures are drawn on a 256-unit square and scaled to each size.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

QPainterPath Curve(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                   double y3) {
  QPainterPath p(QPointF(x0, y0));
  p.cubicTo(x1, y1, x2, y2, x3, y3);
  return p;
}

void DrawApplication(QPainter& p) {
  p.setPen(QPen(QColor("#2a3a8c"), 8));
  p.setBrush(QColor("#f4f7ff"));
  p.drawRoundedRect(QRectF(8, 8, 240, 240), 36, 36);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor("#1f3fd6"), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(Curve(40, 180, 80, 124, 140, 204, 216, 154));
  p.drawPath(Curve(48, 130, 88, 74, 148, 154, 208, 106));
  p.drawPath(Curve(56, 80, 96, 30, 152, 104, 200, 60));
  p.drawLine(QPointF(40, 180), QPointF(56, 80));
  p.drawLine(QPointF(128, 168), QPointF(128, 72));
  p.drawLine(QPointF(216, 154), QPointF(200, 60));
  p.setPen(QPen(QColor("#e02020"), 12));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(128, 118), 22, 22);
}


void Save(const QString& folder, const QString& name, void (*draw)(QPainter&), int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 256.0, size / 256.0);
  draw(p);
  p.end();
  image.save(folder + "/" + name + "-" + QString::number(size) + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString folder = argc > 1 ? QString(argv[1]) : QStringLiteral(".");
  for (int size : {16, 32, 48, 256}) {
    Save(folder, "veskel", DrawApplication, size);
  }
  return 0;
}
