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

QIcon DrawnOpenFolder() {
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

QIcon DrawnClear() {
  return Picture([](QPainter& painter) {
    // A label pointing left, like the key that rubs out what stands before it, crossed out.
    DrawShape(painter, QPen(QColor(0x70, 0x70, 0x70), 1), QColor(0xF2, 0xF2, 0xF2),
              {{0.5, 8}, {5, 2.5}, {15.5, 2.5}, {15.5, 13.5}, {5, 13.5}});
    painter.setPen(QPen(QColor(0xC0, 0x2A, 0x2A), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(7.5, 5.5), QPointF(12.5, 10.5));
    painter.drawLine(QPointF(12.5, 5.5), QPointF(7.5, 10.5));
  });
}

// The desktop's picture named `name` where its icon theme has one, else `drawn`. A desktop
// that names no theme of its own leaves the toolkit on "hicolor", the theme every other one
// inherits, which by the icon naming standard holds programs' own icons and none for actions
// such as these; looking there would only read its large index, some 10 ms at start.
QIcon ThemePictureOr(const char* name, const QIcon& drawn) {
  const QString theme = QIcon::themeName();
  if (theme.isEmpty() || theme == QLatin1String("hicolor")) {
    return drawn;
  }
  return QIcon::fromTheme(QLatin1String(name), drawn);
}

}  // namespace

QIcon OpenFolderPicture() {
  return ThemePictureOr("document-open", DrawnOpenFolder());
}

QIcon ClearPicture() {
  return ThemePictureOr("edit-clear", DrawnClear());
}

}  // namespace valmora
