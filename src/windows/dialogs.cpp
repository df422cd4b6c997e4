#include "dialogs.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <array>

#include "dialog_start_folder.h"
#include "message_box.h"

namespace valmora {

std::optional<QString> QtDialogs::OpenFile(QWidget* parent, const QString& filter,
                                           const QString& near) {
  const QString file = QFileDialog::getOpenFileName(parent, QString(),
                                                    DialogStartFolder(near, m_last_folder), filter);
  if (file.isEmpty()) {
    return std::nullopt;
  }
  m_last_folder = QFileInfo(file).absolutePath();
  return file;
}

std::optional<QColor> QtDialogs::ChooseColor(QWidget* parent, const QColor& initial) {
  // The named colours of the settings file, offered as the custom colours.
  static constexpr std::array<QRgb, 16> kCustomColors = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
      0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
  };
  for (int i = 0; i < static_cast<int>(kCustomColors.size()); ++i) {
    QColorDialog::setCustomColor(i, QColor(kCustomColors[static_cast<size_t>(i)]));
  }
  const QColor color = QColorDialog::getColor(initial, parent);
  if (!color.isValid()) {
    return std::nullopt;
  }
  return color;
}

int QtDialogs::Exec(QDialog* dialog) {
  return dialog->exec();
}

bool QtDialogs::AskYesNo(QWidget* parent, const QString& question) {
  return ShowMessageBox(*this, parent, QMessageBox::Question, question,
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace valmora
