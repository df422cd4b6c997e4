// The main window's part in changing the catalog: the record editors, packages, and the
// emulators found on the machine or offered for a system.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app_editor.h"
#include "category_picker.h"
#include "core/comma_text.h"
#include "core/core.h"
#include "core/typed_list.h"
#include "dialogs.h"
#include "emulator_picker.h"
#include "list_selection.h"
#include "main_window.h"
#include "notice_bar.h"
#include "system_editor.h"

namespace valmora {

void MainWindow::OfferEmulators() {
  const QString system = SelectedText(systemList);
  m_emulator_picker->ShowFor(system == Text(rstodaslasapps) ? std::string() : system.toStdString());
  if (m_dialogs.Exec(m_emulator_picker) != QDialog::Accepted) {
    return;
  }
  const FoundEmulator* chosen = m_emulator_picker->Chosen();
  if (chosen == nullptr || !m_core->AddFoundApp(*chosen)) {
    return;
  }
  RefreshLists();
  SelectEntry(appList, QString::fromStdString(chosen->app_name));
  appList->setFocus();
}

MainWindow::Editors MainWindow::MakeEditors() {
  // The picker comes before the app editor, which keeps a reference to it.
  auto* category_picker = new CategoryPicker(*m_core, this);
  auto* app_editor = new AppEditor(*m_core, m_dialogs, *category_picker, this);
  auto* system_editor = new SystemEditor(*m_core, m_dialogs, this);
  SetEditors(*app_editor, *system_editor);
  return {category_picker, app_editor, system_editor};
}

void MainWindow::SetEditors(AppEditor& app_editor, SystemEditor& system_editor) {
  m_app_editor = &app_editor;
  m_system_editor = &system_editor;
  connect(addAppButton, &QPushButton::clicked, this, &MainWindow::EditApp);
  connect(addSystemButton, &QPushButton::clicked, this, &MainWindow::EditSystem);
}

void MainWindow::InstallPackage() {
  if (const std::optional<QString> package =
          m_dialogs.OpenFile(this, "Valmora (*.valmora)", fileEdit->text())) {
    Install(FullFilePath(*package));
  }
}

void MainWindow::Install(const QString& package) {
  m_core->InstallApp(package.toStdString());
  m_core->LoadCatalog();
  RefreshLists();
  TellLeftOutRecords({});
}

void MainWindow::TellLeftOutRecords(const std::string& other_notice, bool other_is_failure) {
  const std::string left_out = m_core->LeftOutRecordsReport();
  if (left_out.empty() && other_notice.empty()) {
    return;
  }
  const std::string text = left_out.empty() || other_notice.empty()
                               ? left_out + other_notice
                               : other_notice + "\n\n" + left_out;
  noticeBar->Tell(QString::fromStdString(text), other_is_failure || !left_out.empty());
}

// The systems stay as they are, so the user keeps the file and system chosen and sees the
// apps just added among those of that system.
void MainWindow::FindEmulators() {
  m_core->ShowFindAppsReport(m_core->FindApps());
  RefreshLists();
}

void MainWindow::ShowStartNotices() {
  if (const std::string failure = m_core->DataFolderWriteFailure(); !failure.empty()) {
    TellLeftOutRecords(failure, true);
    return;
  }
  const std::optional<FindAppsReport> report = m_core->FindAppsAtFirstStart();
  if (!report) {
    TellLeftOutRecords({});
    return;
  }
  // A file chosen before the search was given the apps there were then: none.
  if (fileEdit->text().isEmpty()) {
    RefreshLists();
  } else {
    ShowChoiceForFile(fileEdit->text());
  }
  TellLeftOutRecords(FindAppsReportText(*report, m_core->Messages()), !report->failures.empty());
}

void MainWindow::EditApp() {
  const QString name = SelectedText(appList);
  const int index = name.isEmpty() || name == Text(rsdescargarmasapps)
                        ? -1
                        : m_core->IndexOfApp(name.toStdString());
  if (index >= 0) {
    const AppRecord& app = m_core->Apps()[static_cast<size_t>(index)];
    m_app_editor->nameEdit->setText(QString::fromStdString(app.AppName));
    m_app_editor->executableEdit->setText(QString::fromStdString(app.AppExecutable));
    m_app_editor->folderEdit->setText(QString::fromStdString(app.AppFolder));
    m_app_editor->webEdit->setText(QString::fromStdString(app.AppWeb));
    m_app_editor->parametersEdit->setText(
        QString::fromStdString(WriteCommaText(app.AppParameters)));
    m_app_editor->tagsEdit->setText(QString::fromStdString(WriteTypedList(app.AppTags)));
  } else {
    // A name the list still shows but whose record is gone starts a new record of that name.
    m_app_editor->nameEdit->setText(name == Text(rsdescargarmasapps) ? QString() : name);
    m_app_editor->executableEdit->clear();
    m_app_editor->folderEdit->clear();
    m_app_editor->webEdit->clear();
    m_app_editor->parametersEdit->setText("%1:s");
    m_app_editor->tagsEdit->clear();
  }
  // The message that closed the editor took the keys with it, and nothing gets them back.
  const int row = appList->currentRow();
  if (m_dialogs.Exec(m_app_editor) == QDialog::Accepted) {
    RefreshLists();
    ReturnToRecord(appList, m_app_editor->nameEdit->text(), row);
  }
}

void MainWindow::EditSystem() {
  const QList<QListWidgetItem*> selected = systemList->selectedItems();
  const QVariant position = selected.isEmpty() ? QVariant() : selected.first()->data(Qt::UserRole);
  if (position.isValid()) {
    const SystemRecord& system = m_core->Systems()[position.value<size_t>()];
    m_system_editor->nameEdit->setText(QString::fromStdString(system.SysName));
    m_system_editor->extensionsEdit->setText(
        QString::fromStdString(WriteCommaText(system.SysExtensions)));
  } else {
    m_system_editor->nameEdit->clear();
    m_system_editor->extensionsEdit->clear();
  }
  const int row = systemList->currentRow();
  if (m_dialogs.Exec(m_system_editor) == QDialog::Accepted) {
    RefreshLists();
    ReturnToRecord(systemList, m_system_editor->nameEdit->text(), row);
  }
}

}  // namespace valmora
