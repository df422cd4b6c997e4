#include "app_editor.h"

#include <QBoxLayout>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "accelerators.h"
#include "button_help.h"
#include "category_picker.h"
#include "core/app_program.h"
#include "core/app_record_check.h"
#include "core/comma_text.h"
#include "core/core.h"
#include "core/file_access.h"
#include "core/record_editing.h"
#include "core/truth_text.h"
#include "core/typed_list.h"
#include "dialogs.h"
#include "editor_layout.h"
#include "record_deletion.h"
#include "title_width.h"

namespace valmora {
namespace {

#ifdef Q_OS_WIN
const QString kExecutableFilter = "*.exe;*.bat (*.exe *.bat)";
#else
// Programs here carry no extension of their own.
const QString kExecutableFilter = "* (*)";
#endif

bool IsClick(const QEvent* event) {
  return event->type() == QEvent::MouseButtonPress &&
         static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

AppEditor::AppEditor(Core& core, Dialogs& dialogs, CategoryPicker& category_picker, QWidget* parent)
    : QDialog(parent), m_core(core), m_dialogs(dialogs), m_category_picker(category_picker) {
  setObjectName("appEditor");
  QBoxLayout* column = CreateEditorColumn(this);
  nameEdit = AddLabelledEdit(column, "nameLabel", nameLabel, "nameEdit");
  executableEdit = AddLabelledEdit(column, "executableLabel", executableLabel, "executableEdit");
  chooseExecutableButton = AddChooserButton(column, executableEdit, "chooseExecutableButton");
  folderEdit = AddLabelledEdit(column, "folderLabel", folderLabel, "folderEdit");
  webEdit = AddLabelledEdit(column, "webLabel", webLabel, "webEdit");
  parametersEdit = AddLabelledEdit(column, "parametersLabel", parametersLabel, "parametersEdit");
  tagsEdit = AddLabelledEdit(column, "tagsLabel", tagsLabel, "tagsEdit");
  pickTagsButton = AddChooserButton(column, tagsEdit, "pickTagsButton");
  parametersEdit->setText("%1:s");
  addButton = AddButton(column, "addButton");
  addButton->setDefault(true);
  deleteButton = AddButton(column, "deleteButton");
  column->addStretch(1);
  UseEditorFrame(this, QSize(443, 369));
  executableEdit->installEventFilter(this);
  tagsEdit->installEventFilter(this);
  connect(addButton, &QPushButton::clicked, this, &AppEditor::SaveApp);
  connect(deleteButton, &QPushButton::clicked, this, &AppEditor::DeleteApp);
  connect(chooseExecutableButton, &QToolButton::clicked, this, &AppEditor::BrowseExecutable);
  connect(pickTagsButton, &QToolButton::clicked, this, &AppEditor::PickTags);
  connect(tagsEdit, &QLineEdit::editingFinished, this, &AppEditor::ShowTagsAsTheyMatch);
  // The title and the save button tell whether the name typed rewrites a record or makes one.
  connect(nameEdit, &QLineEdit::textChanged, this, &AppEditor::ShowTexts);
  ShowTexts();
}

void AppEditor::ShowTexts() {
  const auto text = [this](MessageId id) {
    return QString::fromStdString(m_core.Messages().Text(id));
  };
  const bool existing = IsExistingFile(RecordPath());
  setWindowTitle(text(existing ? rseditarapp : rsnuevaapp));
  QString keys;
  nameLabel->setText(WithAccelerator(text(rsnombre), keys));
  executableLabel->setText(WithAccelerator(text(rsejecutable), keys));
  folderLabel->setText(WithAccelerator(text(rscarpeta), keys));
  webLabel->setText(WithAccelerator(text(rsweb), keys));
  parametersLabel->setText(WithAccelerator(text(rsparametros), keys));
  tagsLabel->setText(WithAccelerator(text(rscategorias), keys));
  addButton->setText(WithAccelerator(text(existing ? rsguardar : rsagregar), keys));
  deleteButton->setText(WithAccelerator(text(rseliminar), keys));
  DescribeButton(chooseExecutableButton, text(rselegirejecutable));
  DescribeButton(pickTagsButton, text(rselegircategorias));
  WidenForTitle(this);
}

void AppEditor::showEvent(QShowEvent* event) {
  // The record may have been written or deleted since the name was last typed.
  ShowTexts();
  QDialog::showEvent(event);
  StartOnName(nameEdit);
}

bool AppEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == executableEdit && IsClick(event)) {
    ChooseExecutable();
  } else if (watched == tagsEdit && IsClick(event)) {
    PickTags();
  }
  return QDialog::eventFilter(watched, event);
}

void AppEditor::ChooseExecutable() {
  // A click into a filled box is for editing the name there.
  if (executableEdit->text().isEmpty()) {
    BrowseExecutable();
  }
}

QString AppEditor::ProgramPath() const {
  const std::string executable = executableEdit->text().toStdString();
  if (executable.empty() && folderEdit->text().isEmpty()) {
    return {};
  }
  const AppFolderSetting folder =
      ResolveAppFolder(folderEdit->text().toStdString(), m_core.GetAppFolderPath());
  return QString::fromStdString(LocateAppProgram(m_core.platform(), m_core.GetAppFolderPath(),
                                                 folder.AppFolder, folder.AppFolderFullPath,
                                                 executable)
                                    .executable);
}

void AppEditor::BrowseExecutable() {
  const std::optional<QString> chosen = m_dialogs.OpenFile(this, kExecutableFilter, ProgramPath());
  if (!chosen) {
    return;
  }
  const QString path = QDir::toNativeSeparators(*chosen);
  const qsizetype last =
      std::max({path.lastIndexOf('\\'), path.lastIndexOf('/'), path.lastIndexOf(':')});
  executableEdit->setText(path.mid(last + 1));
  folderEdit->setText(path.left(last + 1));
}

void AppEditor::ShowTagsAsTheyMatch() {
  tagsEdit->setText(
      QString::fromStdString(WriteTypedList(ReadTypedList(tagsEdit->text().toStdString()))));
}

void AppEditor::PickTags() {
  m_category_picker.SetTags(tagsEdit->text().toStdString());
  if (m_dialogs.Exec(&m_category_picker) == QDialog::Accepted) {
    tagsEdit->setText(QString::fromStdString(m_category_picker.GetTags()));
  }
}

void AppEditor::SaveApp() {
  const std::string name = nameEdit->text().toStdString();
  const auto refuse = [this](MessageId id) {
    m_core.ShowMessage(m_core.Messages().Text(id), MessageKind::Failure);
  };
  if (name.empty()) {
    return refuse(rsingresanombre);
  }
  if (executableEdit->text().isEmpty()) {
    return refuse(rsingresadestino);
  }
  const std::string executable = executableEdit->text().toStdString();
  if (folderEdit->text().isEmpty() && !NeedsNoFolder(executable)) {
    return refuse(rsingresacarpeta);
  }
  if (FileSafeName(name).empty()) {
    return refuse(rsnombrenovalido);
  }
  const AppFolderSetting folder =
      ResolveAppFolder(folderEdit->text().toStdString(), m_core.GetAppFolderPath());
  if (!ConfirmDoubtfulRecord(folder, executable)) {
    return;
  }
  const RecordValues values = {
      {"AppName", name},
      {"AppFolder", folder.AppFolder},
      {"AppFolderFullPath", std::string(WriteTruthText(folder.AppFolderFullPath))},
      {"AppExecutable", executable},
      {"AppWeb", webEdit->text().toStdString()},
      {"AppParameters", parametersEdit->text().toStdString()},
      {"AppTags", StoredTagText(tagsEdit->text().toStdString())},
  };
  if (!WriteRecord(m_core, RecordPath(), values, rsappactualizada, rsappcreada)) {
    return;
  }
  accept();
  m_core.LoadApps();
}

// An emulator may be registered before it is installed, or for a system still to be added,
// so the user may keep such a record; "No" goes back to the editor with nothing written.
bool AppEditor::ConfirmDoubtfulRecord(const AppFolderSetting& folder,
                                      const std::string& executable) {
  const std::vector<std::string> problems = CheckAppRecord(
      m_core, folder.AppFolder, std::string(WriteTruthText(folder.AppFolderFullPath)), executable,
      ReadCommaText(StoredTagText(tagsEdit->text().toStdString())));
  if (problems.empty()) {
    return true;
  }
  std::string question;
  for (const std::string& problem : problems) {
    question += problem + "\n";
  }
  question += "\n" + m_core.Messages().Text(rsguardarigualmente);
  return m_dialogs.AskYesNo(this, QString::fromStdString(question));
}

std::string AppEditor::RecordPath() const {
  return RecordFilePath(m_core.GetAppListFolderPath(), nameEdit->text().toStdString());
}

void AppEditor::DeleteApp() {
  if (DeleteRecordAfterAsking(m_core, m_dialogs, this, nameEdit->text().toStdString(), RecordPath(),
                              rsconfirmareliminarapp)) {
    accept();
    m_core.LoadApps();
  }
}

}  // namespace valmora
