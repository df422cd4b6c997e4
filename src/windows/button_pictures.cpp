#include "button_pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <functional>
#include <initializer_list>

namespace valmora {
namespace {

constexpr int kSize = 16;

// The picture drawn by `draw` on a 16 by 16 canvas, at each density.
QIcon Picture(const std::function<void(QPainter&)>& draw) {
  QIcon icon;
  for (const int scale : {1, 2}) {
    QPixmap pixmap(kSize * scale, kSize * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// A closed shape through `corners`, outlined with `outline` and filled with `fill`.
void DrawShape(QPainter& painter, const QPen& outline, const QColor& fill,
               std::initializer_list<QPointF> corners) {
  painter.setPen(outline);
  painter.setBrush(fill);
  painter.drawPolygon(QPolygonF(corners));
}

}  // namespace

QIcon OpenFolderPicture() {
  return Picture([](QPainter& painter) {
    const QPen outline(QColor(0x8A, 0x62, 0x10), 1);
    // The folder's back with its tab.
    DrawShape(painter, outline, QColor(0xE8, 0xB9, 0x4A),
              {{1.5, 13.5}, {1.5, 3.5}, {5.5, 3.5}, {7, 5}, {12.5, 5}, {12.5, 13.5}});
    // The sheet of paper standing in it, with two lines of writing.
    painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 1.5, 7, 9));
    painter.setPen(QPen(QColor(0x4A, 0x7F, 0xC0), 1));
    painter.drawLine(QPointF(6, 4.5), QPointF(10, 4.5));
    painter.drawLine(QPointF(6, 6.5), QPointF(10, 6.5));
    // The front flap, opened towards the viewer.
    DrawShape(painter, outline, QColor(0xF6, 0xD3, 0x6B),
              {{1.5, 13.5}, {4, 7.5}, {15, 7.5}, {12.5, 13.5}});
  });
}

QIcon HousePicture() {
  return Picture([](QPainter& painter) {
    // The walls, with a door.
    painter.setPen(QPen(QColor(0x6B, 0x4A, 0x2B), 1));
    painter.setBrush(QColor(0xF2, 0xE6, 0xC8));
    painter.drawRect(QRectF(3.5, 7.5, 9, 7));
    painter.setBrush(QColor(0x8C, 0x5A, 0x2E));
    painter.drawRect(QRectF(7, 10.5, 2.5, 4));
    // The roof.
    DrawShape(painter, QPen(QColor(0x8E, 0x22, 0x1A), 1), QColor(0xD0, 0x3B, 0x2C),
              {{1, 8}, {8, 1.5}, {15, 8}});
  });
}

}  // namespace valmora
