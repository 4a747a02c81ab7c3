/*
 * Keeps a picture in memory, lends out a context that paints into it, and reads the result back as
 * pixels or PNG bytes. Painting lasts from BeginPaint to Finish; another BeginPaint, Clear or
 * destruction ends it too, and the context handed out before is then gone. The rest holds a Qt
 * application for such painting and draws a first text on a small canvas.
 */
#include "platform/qt/image_canvas.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_platform.h"

struct ImageCanvas::Impl {
  QImage image;
  std::optional<QPainter> painter;
  std::optional<PainterDC> dc;
};

ImageCanvas::ImageCanvas(int width, int height, int scale) : impl_(std::make_unique<Impl>()) {
  impl_->image = QImage(width * scale, height * scale, QImage::Format_RGB32);
  // Painting stays in logical units: 100 by 50 at scale 2 has 200 by 100 pixels.
  impl_->image.setDevicePixelRatio(scale);
  Clear();
}

ImageCanvas::~ImageCanvas() { Finish(); }

CDC& ImageCanvas::BeginPaint() {
  Finish();
  impl_->painter.emplace(&impl_->image);
  // The painter must already be active on the image, since the context sets its font at once.
  impl_->dc.emplace(*impl_->painter, impl_->image);
  return *impl_->dc;
}

void ImageCanvas::Finish() {
  // The context refers to the painter, so it goes first.
  impl_->dc.reset();
  impl_->painter.reset();
}

COLORREF ImageCanvas::Pixel(int x, int y) const {
  const QRgb p = impl_->image.pixel(x, y);
  return RGB(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
             static_cast<std::uint8_t>(qBlue(p)));
}

bool ImageCanvas::IsValid() const { return !impl_->image.isNull(); }

std::optional<std::string> ImageCanvas::EncodePng() const {
  if (impl_->image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !impl_->image.save(&buffer, "PNG") || bytes.isEmpty()) {
    return std::nullopt;
  }
  return bytes.toStdString();
}

void ImageCanvas::Clear() {
  Finish();
  impl_->image.fill(Qt::white);
}

struct GuiApplicationScope::Impl {
  // Painting off screen has no use for Qt's notes about the session it runs
  // in (no runtime folder, no window manager); its errors still show.
  Impl(int& argc, char** argv)
      : previous(qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
          if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
        })),
        application(argc, argv) {}
  ~Impl() { qInstallMessageHandler(previous); }
  // Declared before the application, so that the handler is in place while Qt starts up.
  QtMessageHandler previous;
  QGuiApplication application;
};

GuiApplicationScope::GuiApplicationScope(int& argc, char** argv)
    : impl_(std::make_unique<Impl>(argc, argv)) {}

GuiApplicationScope::~GuiApplicationScope() = default;

void PrepareTextDrawing() {
  static const bool prepared = [] {
    std::string ascii;
    // Stops at 127, which even a signed char holds.
    for (char c = ' '; c <= '~'; ++c) ascii += c;
    // Wide enough that no glyph is clipped away before it is rasterised.
    ImageCanvas canvas(1024, 16);
    if (canvas.IsValid()) canvas.BeginPaint().TextOut(0, 0, ascii);
    canvas.Finish();
    return true;
  }();
  (void)prepared;
}
