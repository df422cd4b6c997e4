#include "message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "dialogs.h"
#include "title_width.h"

namespace valmora {
namespace {

QWidget* WindowInUse(QWidget* parent) {
  QWidget* over = QApplication::activeModalWidget();
  if (over == nullptr) {
    over = QApplication::activeWindow();
  }
  return over != nullptr ? over : parent;
}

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

// The details come with a button of their own that shows them; pressed at once, so that the
// whole text is there without looking for it.
void ShowDetailsOpen(QMessageBox& box, const QString& text) {
  const QList<QAbstractButton*> before = box.buttons();
  box.setDetailedText(text);
  for (QAbstractButton* button : box.buttons()) {
    if (!before.contains(button)) {
      button->click();
    }
  }
}

// A long list would put the buttons below the screen's edge: the whole text then scrolls in a
// field of its own, and the box keeps its buttons in sight.
void FitToText(QMessageBox& box, const QString& text) {
  if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
    label->setWordWrap(true);
  }
  const QWidget* owner = box.parentWidget();
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen->availableGeometry();
  const QFontMetrics metrics(box.font());
  if (!FitsOnScreen(box.text(), metrics, available)) {
    const bool asks = box.standardButtons().testFlag(QMessageBox::Yes);
    box.setText(WithPathBreaks(ShortForm(text, asks, metrics, available)));
    ShowDetailsOpen(box, text);
  }
  WidenForTitle(&box);
}

}  // namespace

QMessageBox::StandardButton ShowMessageBox(Dialogs& dialogs, QWidget* parent,
                                           QMessageBox::Icon icon, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton default_button) {
  QMessageBox box(icon, QApplication::applicationDisplayName(), WithPathBreaks(text), buttons,
                  WindowInUse(parent));
  box.setDefaultButton(default_button);
  FitToText(box, text);
  return static_cast<QMessageBox::StandardButton>(dialogs.Exec(&box));
}

std::optional<size_t> ShowMessageBoxWithButtons(Dialogs& dialogs, QWidget* parent,
                                                QMessageBox::Icon icon, const QString& text,
                                                const QStringList& buttons) {
  QMessageBox box(icon, QApplication::applicationDisplayName(), WithPathBreaks(text),
                  QMessageBox::Close, WindowInUse(parent));
  std::vector<QAbstractButton*> own;
  for (const QString& label : buttons) {
    own.push_back(box.addButton(label, QMessageBox::ActionRole));
  }
  box.setDefaultButton(QMessageBox::Close);
  FitToText(box, text);
  dialogs.Exec(&box);
  const auto pressed = std::ranges::find(own, box.clickedButton());
  if (pressed == own.end()) {
    return std::nullopt;
  }
  return static_cast<size_t>(pressed - own.begin());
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
