// The apps that "Find emulators..." writes, and the same systems typed by hand, saved from the
// editor as they stand: the check before saving has nothing to ask about any of them.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "core/emulator_definition.h"
#include "core/emulator_finder.h"
#include "core/file_access.h"
#include "support/data_folder.h"
#include "windows/app_editor.h"
#include "windows/fake_dialogs.h"
#include "windows/main_window.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using testing::FakeDialogs;
using testing::WriteFile;

// Joins the names in the order given, so "NES" and "Lynx" become "NES, Lynx". No names give an
// empty text.
QString Typed(const std::vector<std::string>& systems) {
  QStringList names;
  for (const std::string& system : systems) {
    names.append(QString::fromStdString(system));
  }
  return names.join(", ");
}

// One window and one editor serve all definitions, so each pass has to undo what the last one
// left: the editor's result is reset before each opening and the recorded questions are cleared at
// the end.
TEST(FoundAppsEdit, EveryShippedDefinitionsSystemsSaveWithoutAQuestion) {
  DataFolder folder;
  // The starter records must be in place before the core starts, because starting it reads the
  // catalog.
  for (const fs::directory_entry& entry : fs::directory_iterator(VALMORA_STARTER_CATALOG)) {
    fs::copy_file(entry.path(), fs::path(folder.Data("syslist")) / entry.path().filename());
  }
  // The folder keeps its closing delimiter because the program's name is appended to it directly.
  // One empty file serves as the program of every definition.
  const std::string emulators = folder.root.Join("emulators") + kPathDelimiter;
  WriteFile(emulators + "emu", "");
  Core& core = folder.Start();
  const EmulatorDefinitions shipped =
      LoadEmulatorDefinitions(VALMORA_EMULATOR_DEFINITIONS "/", core.Messages());
  // Guards against a loop that passes because few or no definitions were loaded.
  ASSERT_GE(shipped.usable.size(), 25u);
  for (const EmulatorDefinition& definition : shipped.usable) {
    ASSERT_TRUE(core.AddFoundApp({definition.name, emulators, "emu", definition.parameters,
                                  definition.systems, definition.home_page, definition.name, ""}));
  }
  FakeDialogs dialogs;
  // Built after the apps were added, so its lists can already show them.
  MainWindow window(core, dialogs, QString());
  AppEditor* app_editor = window.MakeEditors().app_editor;
  window.show();
  auto* systemList = window.findChild<QListWidget*>("systemList");
  auto* appList = window.findChild<QListWidget*>("appList");
  auto* addAppButton = window.findChild<QPushButton*>("addAppButton");
  auto* saveButton = app_editor->findChild<QPushButton*>("addButton");

  for (const EmulatorDefinition& definition : shipped.usable) {
    SCOPED_TRACE(definition.name);
    // Opened from the list on the record just written, and saved unchanged.
    systemList->setCurrentRow(systemList->count() - 1);
    // The last row of the systems list is the all-apps entry, so the app is listed whatever its
    // systems are.
    const QList<QListWidgetItem*> found =
        appList->findItems(QString::fromStdString(definition.name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    appList->setCurrentItem(found.first());
    // Runs when the window opens the editor, so the save button is clicked in place of a modal
    // loop and the editor's own result goes back to the window.
    dialogs.exec = [&](QDialog*) {
      QTest::mouseClick(saveButton, Qt::LeftButton);
      return app_editor->result();
    };
    // Without this, an Accepted left by an earlier save would hide a save that was refused.
    app_editor->setResult(QDialog::Rejected);
    QTest::mouseClick(addAppButton, Qt::LeftButton);
    EXPECT_EQ(app_editor->result(), QDialog::Accepted);

    // A new app whose categories are typed as their names, one after another.
    appList->setCurrentRow(appList->count() - 1);
    dialogs.exec = [&](QDialog*) {
      // The prefix keeps this name apart from the record saved above.
      app_editor->nameEdit->setText(QString::fromStdString("Typed " + definition.name));
      app_editor->executableEdit->setText("emu");
      app_editor->folderEdit->setText(QString::fromStdString(emulators));
      app_editor->tagsEdit->setText(Typed(definition.systems));
      QTest::mouseClick(saveButton, Qt::LeftButton);
      return app_editor->result();
    };
    app_editor->setResult(QDialog::Rejected);
    QTest::mouseClick(addAppButton, Qt::LeftButton);
    EXPECT_EQ(app_editor->result(), QDialog::Accepted);
    // Covers both saves of this definition, since the questions are cleared only after this check.
    EXPECT_EQ(dialogs.questions, std::vector<QString>{});
    dialogs.questions.clear();
  }
}

}  // namespace
}  // namespace valmora
