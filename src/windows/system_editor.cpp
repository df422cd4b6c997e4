#include "system_editor.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accelerators.h"
#include "core/core.h"
#include "core/file_access.h"
#include "core/record_editing.h"
#include "core/typed_list.h"
#include "editor_layout.h"
#include "record_deletion.h"
#include "title_width.h"

namespace valmora {

SystemEditor::SystemEditor(Core& core, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_core(core), m_dialogs(dialogs) {
  setObjectName("systemEditor");
  QBoxLayout* column = CreateEditorColumn(this);
  nameEdit = AddLabelledEdit(column, "nameLabel", nameLabel, "nameEdit");
  extensionsEdit = AddLabelledEdit(column, "extensionsLabel", extensionsLabel, "extensionsEdit");
  addButton = AddButton(column, "addButton");
  addButton->setDefault(true);
  deleteButton = AddButton(column, "deleteButton");
  column->addStretch(1);
  UseEditorFrame(this, QSize(320, 169));
  connect(addButton, &QPushButton::clicked, this, &SystemEditor::SaveSystem);
  connect(deleteButton, &QPushButton::clicked, this, &SystemEditor::DeleteSystem);
  connect(extensionsEdit, &QLineEdit::editingFinished, this, &SystemEditor::ShowExtensionsAsStored);
  // The title and the save button tell whether the name typed rewrites a record or makes one.
  connect(nameEdit, &QLineEdit::textChanged, this, &SystemEditor::ShowTexts);
  ShowTexts();
}

void SystemEditor::ShowTexts() {
  const auto text = [this](MessageId id) {
    return QString::fromStdString(m_core.Messages().Text(id));
  };
  const bool existing = IsExistingFile(RecordPath());
  setWindowTitle(text(existing ? rseditarcategoria : rsnuevacategoria));
  QString keys;
  nameLabel->setText(WithAccelerator(text(rsnombre), keys));
  extensionsLabel->setText(WithAccelerator(text(rsextensiones), keys));
  addButton->setText(WithAccelerator(text(existing ? rsguardar : rsagregar), keys));
  deleteButton->setText(WithAccelerator(text(rseliminar), keys));
  WidenForTitle(this);
}

void SystemEditor::showEvent(QShowEvent* event) {
  // The record may have been written or deleted since the name was last typed.
  ShowTexts();
  QDialog::showEvent(event);
  StartOnName(nameEdit);
}

void SystemEditor::ShowExtensionsAsStored() {
  extensionsEdit->setText(
      QString::fromStdString(StoredExtensionText(extensionsEdit->text().toStdString())));
}

void SystemEditor::SaveSystem() {
  const std::string name = nameEdit->text().toStdString();
  if (name.empty()) {
    m_core.ShowMessage(m_core.Messages().Text(rsingresanombrecateg), MessageKind::Failure);
    return;
  }
  if (FileSafeName(name).empty()) {
    m_core.ShowMessage(m_core.Messages().Text(rsnombrenovalidocateg), MessageKind::Failure);
    return;
  }
  const RecordValues values = {
      {"SysName", name},
      {"SysExtensions", StoredExtensionText(extensionsEdit->text().toStdString())}};
  if (!WriteRecord(m_core, RecordPath(), values, rscategactualizada, rscategcreada)) {
    return;
  }
  accept();
  m_core.LoadSystems();
}

std::string SystemEditor::RecordPath() const {
  return RecordFilePath(m_core.GetSysListFolderPath(), nameEdit->text().toStdString());
}

void SystemEditor::DeleteSystem() {
  if (DeleteRecordAfterAsking(m_core, m_dialogs, this, nameEdit->text().toStdString(), RecordPath(),
                              rsconfirmareliminarcategoria)) {
    accept();
    m_core.LoadSystems();
  }
}

}  // namespace valmora
