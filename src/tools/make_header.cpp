// Draws the main window's header picture: a dark band with a few shapes of game controllers,
// made at build time so that the program ships artwork of its own.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_header OUTPUT.png\n", stderr);
    return 2;
  }
  constexpr int kWidth = 1600;
  constexpr int kHeight = 174;
  // Opaque, like the band that covers it: without an alpha channel the picture that the main
  // window loads at every start decodes with a fifth fewer instructions.
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient band(0, 0, kWidth, kHeight);
  band.setColorAt(0.0, QColor(0x1B, 0x1F, 0x3A));
  band.setColorAt(0.6, QColor(0x3A, 0x1C, 0x4D));
  band.setColorAt(1.0, QColor(0x8B, 0x10, 0x2A));
  painter.fillRect(image.rect(), band);

  // Faint scan lines, as on the screens the emulated systems drew on.
  painter.setPen(QColor(255, 255, 255, 14));
  for (int y = 0; y < kHeight; y += 3) {
    painter.drawLine(0, y, kWidth, y);
  }

  // A controller: body, cross pad and two buttons.
  const QColor light(255, 255, 255, 210);
  QPainterPath body;
  body.addRoundedRect(QRectF(40, 42, 230, 96), 44, 44);
  painter.setPen(QPen(light, 5));
  painter.setBrush(QColor(255, 255, 255, 30));
  painter.drawPath(body);
  painter.setPen(Qt::NoPen);
  painter.setBrush(light);
  painter.drawRect(QRectF(84, 80, 54, 18));
  painter.drawRect(QRectF(102, 62, 18, 54));
  painter.setBrush(QColor(0xFF, 0x5A, 0x6E));
  painter.drawEllipse(QPointF(200, 100), 13, 13);
  painter.setBrush(QColor(0x5A, 0xC8, 0xFF));
  painter.drawEllipse(QPointF(232, 78), 13, 13);

  // A cartridge and a disc beside it.
  painter.setPen(QPen(light, 5));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(310, 36, 96, 108), 8, 8);
  painter.drawLine(QPointF(326, 60), QPointF(390, 60));
  painter.drawEllipse(QPointF(500, 90), 52, 52);
  painter.drawEllipse(QPointF(500, 90), 10, 10);

  // Pixels fading to the right.
  for (int i = 0; i < 60; ++i) {
    const int x = 600 + i * 16;
    const int y = 40 + ((i * 37) % 94);
    painter.fillRect(QRect(x, y, 10, 10), QColor(255, 255, 255, 150 - i * 2));
  }
  painter.end();
  return image.save(argv[1], "PNG") ? 0 : 1;
}
