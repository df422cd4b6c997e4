#include "category_picker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "accelerators.h"
#include "core/core.h"
#include "core/text_compare.h"
#include "core/typed_list.h"
#include "editor_layout.h"
#include "shortened_entry_delegate.h"
#include "title_width.h"

namespace valmora {

CategoryPicker::CategoryPicker(Core& core, QWidget* parent) : QDialog(parent), m_core(core) {
  setObjectName("categoryPicker");
  systemList = new QListWidget(this);
  systemList->setObjectName("systemList");
  systemList->setItemDelegate(new ShortenedEntryDelegate(systemList));
  okButton = new QPushButton(this);
  okButton->setObjectName("okButton");
  okButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(okButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(systemList, 1);
  layout->addLayout(buttons);
  UseDialogFrame(this);
  resize(411, 321);
  systemList->installEventFilter(this);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  ShowTexts();
}

void CategoryPicker::ShowTexts() {
  setWindowTitle(QString::fromStdString(m_core.Messages().Text(rselegircategoriastitulo)));
  QString keys;
  okButton->setText(
      WithAccelerator(QString::fromStdString(m_core.Messages().Text(rsagregar)), keys));
  WidenForTitle(this);
}

void CategoryPicker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  systemList->setFocus(Qt::OtherFocusReason);
}

bool CategoryPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched != systemList || event->type() != QEvent::KeyPress) {
    return QDialog::eventFilter(watched, event);
  }
  const auto* key = static_cast<const QKeyEvent*>(event);
  const bool typing =
      m_since_typing.isValid() && m_since_typing.elapsed() < QApplication::keyboardInputInterval();
  if (key->key() == Qt::Key_Space && typing) {
    systemList->keyboardSearch(" ");
    m_since_typing.restart();
    return true;
  }
  if (!key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space) {
    m_since_typing.restart();
  } else {
    m_since_typing.invalidate();
  }
  return QDialog::eventFilter(watched, event);
}

void CategoryPicker::SetTags(const std::string& tags) {
  std::vector<std::string> systems;
  m_core.ListSystems(systems);
  const std::vector<std::string> names = ReadTypedList(tags);
  systemList->clear();
  for (const std::string& system : systems) {
    auto* item = new QListWidgetItem(QString::fromStdString(system), systemList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const bool named = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return SameTextIgnoringCase(name, system);
    });
    item->setCheckState(named ? Qt::Checked : Qt::Unchecked);
  }
  systemList->setCurrentRow(0);
}

std::string CategoryPicker::GetTags() const {
  std::vector<std::string> checked;
  for (int i = 0; i < systemList->count(); ++i) {
    if (systemList->item(i)->checkState() == Qt::Checked) {
      checked.push_back(systemList->item(i)->text().toStdString());
    }
  }
  return WriteTypedList(checked);
}

}  // namespace valmora
