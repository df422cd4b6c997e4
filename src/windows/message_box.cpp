#include "message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <algorithm>

#include "dialogs.h"
#include "title_width.h"

namespace valmora {
namespace {

// The toolkit wraps a box's text at no less than half the screen's width, up to 500 pixels,
// beside an icon and margins of about 100 pixels.
int NarrowestTextWidth(const QRect& screen) {
  return std::min(screen.width() / 2, 500) - 100;
}

// A box holds its title bar, its buttons and margins besides the text: about eight lines.
bool FitsOnScreen(const QString& text, const QFontMetrics& metrics, const QRect& screen) {
  const QRect needed =
      metrics.boundingRect(QRect(0, 0, NarrowestTextWidth(screen), 0), Qt::TextWordWrap, text);
  return needed.height() + 8 * metrics.height() <= screen.height();
}

// What stands above the scrolling field of a text too long for the screen: its first line,
// and the question of a box that asks one, each cut to a few lines.
QString ShortForm(const QString& text, bool asks, const QFontMetrics& metrics,
                  const QRect& screen) {
  const QStringList lines = QString(text).remove('\r').split('\n', Qt::SkipEmptyParts);
  const auto cut = [&](const QString& line) {
    return metrics.elidedText(line, Qt::ElideRight, 4 * NarrowestTextWidth(screen));
  };
  QString shown = cut(lines.first()) + "\n\u2026";
  if (asks && lines.size() > 1) {
    shown += "\n\n" + cut(lines.last());
  }
  return shown;
}

void OpenDetails(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) {
    if (box.buttonRole(button) == QMessageBox::ActionRole) {
      button->click();
    }
  }
}

}  // namespace

QMessageBox::StandardButton ShowMessageBox(Dialogs& dialogs, QWidget* parent,
                                           QMessageBox::Icon icon, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton default_button) {
  QWidget* over = QApplication::activeModalWidget();
  if (over == nullptr) {
    over = QApplication::activeWindow();
  }
  QWidget* owner = over != nullptr ? over : parent;
  QMessageBox box(icon, QApplication::applicationDisplayName(), WithPathBreaks(text), buttons,
                  owner);
  box.setDefaultButton(default_button);
  if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
    label->setWordWrap(true);
  }
  // A long list would put the buttons below the screen's edge: the whole text then scrolls in
  // a field of its own, and the box keeps its buttons in sight.
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen->availableGeometry();
  const QFontMetrics metrics(box.font());
  if (!FitsOnScreen(box.text(), metrics, available)) {
    box.setText(
        WithPathBreaks(ShortForm(text, buttons.testFlag(QMessageBox::Yes), metrics, available)));
    box.setDetailedText(text);
    OpenDetails(box);
  }
  WidenForTitle(&box);
  return static_cast<QMessageBox::StandardButton>(dialogs.Exec(&box));
}

QString WithPathBreaks(const QString& text) {
  constexpr QChar kBreak(0x200B);
  QString breakable;
  breakable.reserve(text.size() + text.size() / 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    breakable += text[i];
    const bool delimiter = text[i] == '/' || text[i] == '\\';
    if (delimiter && i + 1 < text.size() && !text[i + 1].isSpace()) {
      breakable += kBreak;
    }
  }
  return breakable;
}

}  // namespace valmora
