// The main window's part in playing a file: choosing it, showing the system and app that play
// it, starting that app once, and what the window remembers of it.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <algorithm>

#include "core/core.h"
#include "core/missing_app_file.h"
#include "core/play_choice.h"
#include "core/shown_text.h"
#include "list_selection.h"
#include "main_window.h"
#include "message_box.h"
#include "recent_files_popup.h"

namespace valmora {
namespace {

// A note beside the buttons stays this long.
constexpr int kStatusMilliseconds = 5000;

}  // namespace

void MainWindow::ChooseFileToPlay(const QString& file) {
  // The box tells of a change of text alone; the same file chosen again is shown again.
  if (fileEdit->text() == file) {
    ShowChoiceForFile(file);
  } else {
    fileEdit->setText(file);
  }
}

void MainWindow::ShowChoiceForFile(const QString& file) {
  // Another start of Valmora may have played files since this window last looked.
  m_core->LoadChoices();
  // Comes before the return for an empty file, so an offer left from the file chosen before is
  // looked at again when the box is cleared too.
  OfferPlaylistForDiscs(file);
  if (file.isEmpty()) {
    FillSystemList();
    SelectFirstSystemWithApps();
    return;
  }
  const PlayChoice choice = ChoosePlay(*m_core, file.toStdString());
  SetSystems(choice.systems);
  // Every app's entry, last, stands for no system.
  const auto row =
      choice.system ? std::ranges::find(choice.systems, *choice.system) : choice.systems.end();
  // SetSystems fills the rows in the order of the positions, so an index into them is also a row.
  // With positions {4, 9}, system 9 gives row 1, and no system gives row 2, one past the records,
  // where the entry for every app stands.
  systemList->setCurrentRow(static_cast<int>(row - choice.systems.begin()));
  // The app to play may not be in the list; the first usable entry then takes the selection.
  if (!SelectEntry(appList, QString::fromStdString(choice.app))) {
    SelectFirstUsableEntry(appList);
  }
  appList->setFocus();
  UpdatePlayActions();
}

std::string MainWindow::SelectedSystemName() const {
  const QString system = SelectedText(systemList);
  return system == Text(rstodaslasapps) ? std::string() : system.toStdString();
}

void MainWindow::LaunchSelectedApp() {
  const QString app = SelectedText(appList);
  // The download entry stands in the list among the apps but has no record, so it must be caught
  // before its text is used as an app's name.
  if (app == Text(rsdescargarmasapps)) {
    OfferEmulators();
    return;
  }
  if (app.isEmpty()) {
    return;
  }
  const std::string name = app.toStdString();
  if (ExplainMissingFile(name)) {
    return;
  }
  const std::string file = fileEdit->text().toStdString();
  // One reading of the clock serves both the check and the record below, so the time that Play
  // takes counts as part of the guarded window.
  const RepeatedStartGuard::Clock::time_point now = RepeatedStartGuard::Clock::now();
  if (!m_start_guard.Allows(name, file, now)) {
    ShowStatus(Format(rsappyaseinicia, app));
    return;
  }
  ShowStatus(Format(rsiniciandoapp, app), true);
  // A failed start is not told to the guard, so the user can try the same app and file again at
  // once.
  if (!m_core->Play(file, SelectedSystemName(), name)) {
    ClearStatus();
    return;
  }
  m_start_guard.Started(name, file, now);
  UpdatePlayActions();
}

// True means that the user has been told and the launch must stop, even when the emulators were
// searched again or the app was edited: the app is not started from here afterwards.
bool MainWindow::ExplainMissingFile(const std::string& app) {
  const int index = m_core->IndexOfApp(app);
  // A listed app whose record is gone has no files to check; the launch goes on and Play decides.
  if (index < 0) {
    return false;
  }
  AppFileCheck files(m_core->platform(), m_core->GetAppFolderPath());
  const std::optional<MissingAppFile> missing =
      files.FindMissingFile(m_core->Apps()[static_cast<size_t>(index)]);
  if (!missing) {
    return false;
  }
  // The emulator was most likely removed or moved: finding it again mends the first, and the
  // editor the second.
  constexpr size_t kFindEmulators = 0;
  // Both numbers are positions in the button list passed below and must change with its order.
  // Closing the box gives no value, which equals neither.
  constexpr size_t kEditApp = 1;
  const std::optional<size_t> choice = ShowMessageBoxWithButtons(
      m_dialogs, this, QMessageBox::Warning,
      QString::fromStdString(MissingAppFileText(m_core->Messages(), app, *missing)),
      {Text(rsbuscaremuladores), Text(rscambiarapp)});
  if (choice == kFindEmulators) {
    FindEmulators();
  } else if (choice == kEditApp) {
    EditApp();
  }
  return true;
}

void MainWindow::MakeSelectedAppDefault() {
  const std::string system = SelectedSystemName();
  const QString app = SelectedText(appList);
  // Only a real system and a real app can be paired; UpdatePlayActions greys the action under the
  // same conditions, so the two must be kept alike.
  if (system.empty() || app.isEmpty() || app == Text(rsdescargarmasapps)) {
    return;
  }
  if (m_core->SetDefaultApp(system, app.toStdString())) {
    ShowStatus(QString::fromStdString(
        m_core->Messages().Format(rsappporomision, {Quoted(app.toStdString()), Quoted(system)})));
  }
}

void MainWindow::ForgetChosenFile() {
  const QString file = fileEdit->text();
  // The lookup comes first, so a file with nothing remembered is neither passed to ForgetFile nor
  // reported as forgotten.
  if (m_core->Choices().FindFile(file.toStdString()) != nullptr &&
      m_core->ForgetFile(file.toStdString())) {
    ShowStatus(Format(rseleccionolvidada, file));
    UpdatePlayActions();
  }
}

void MainWindow::UpdatePlayActions() {
  const std::string system = SelectedSystemName();
  const QString app = SelectedText(appList);
  makeDefaultAction->setText(Format(rsusarsiempre, QString::fromStdString(system)));
  makeDefaultAction->setEnabled(!system.empty() && !app.isEmpty() &&
                                app != Text(rsdescargarmasapps));
  forgetFileAction->setEnabled(m_core->Choices().FindFile(fileEdit->text().toStdString()) !=
                               nullptr);
}

void MainWindow::ShowRecentFiles() {
  m_core->LoadChoices();
  std::vector<QString> files;
  for (const PlayedFile& played : m_core->Choices().Files()) {
    files.push_back(QString::fromStdString(played.file));
  }
  m_recent_files->ShowBelow(fileEdit, files);
}

void MainWindow::RemoveRecentFile(const QString& file) {
  m_core->ForgetFile(file.toStdString());
}

void MainWindow::ShowStatus(const QString& text, bool starting) {
  statusLabel->setText(text);
  if (starting) {
    setCursor(Qt::BusyCursor);
  }
  // Starting a running timer begins its time anew, so a newer note gets its full stay. A start's
  // note lasts as long as the guard's repeat window, not the five seconds of a plain one.
  m_status_timer->start(
      starting
          ? static_cast<int>(std::chrono::milliseconds(RepeatedStartGuard::kRepeatWindow).count())
          : kStatusMilliseconds);
}

void MainWindow::ClearStatus() {
  // A start that fails comes here before the time is up; a timer left running could end the next
  // note early.
  m_status_timer->stop();
  statusLabel->clear();
  unsetCursor();
}

}  // namespace valmora
