#include "message_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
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

void FitToText(QMessageBox& box) {
  if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
    label->setWordWrap(true);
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
  FitToText(box);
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
  FitToText(box);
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
