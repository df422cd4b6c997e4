#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <tuple>

#include "core/file_access.h"
#include "support/data_folder.h"
#include "windows/app_editor.h"
#include "windows/category_picker.h"
#include "windows/fake_dialogs.h"
#include "windows/system_editor.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using ::testing::ElementsAre;
using testing::FakeDialogs;
using testing::ReadFile;
using testing::WriteFile;

class Editors : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(folder.Data("syslist/1.ini"), "[VLM]\r\nSysName=Arcade\r\n");
    WriteFile(folder.Data("syslist/2.ini"), "[VLM]\r\nSysName=Home Computer\r\n");
    WriteFile(folder.Data("syslist/3.ini"), "[VLM]\r\nSysName=A, B\r\n");
    fs::create_directories(folder.root.path() / "valmora" / "app" / "Foo");
    Core& core = folder.Start();
    category_picker = std::make_unique<CategoryPicker>(core);
    app_editor = std::make_unique<AppEditor>(core, dialogs, *category_picker);
    system_editor = std::make_unique<SystemEditor>(core, dialogs);
  }

  // Fills the app editor as the main window does for a new app, then changes what is given.
  void FillApp(const QString& name, const QString& dest, const QString& folder_text) {
    app_editor->nameEdit->setText(name);
    app_editor->executableEdit->setText(dest);
    app_editor->folderEdit->setText(folder_text);
    app_editor->webEdit->clear();
    app_editor->parametersEdit->setText("%1:s");
    app_editor->tagsEdit->clear();
  }

  static void Click(QDialog* editor, const char* button) {
    QTest::mouseClick(editor->findChild<QPushButton*>(button), Qt::LeftButton);
  }

  std::vector<std::string> Messages() {
    std::vector<std::string> texts = folder.messages.Texts();
    folder.messages.shown.clear();
    return texts;
  }

  DataFolder folder;
  FakeDialogs dialogs;
  std::unique_ptr<CategoryPicker> category_picker;
  std::unique_ptr<AppEditor> app_editor;
  std::unique_ptr<SystemEditor> system_editor;
};

TEST_F(Editors, CaptionsComeFromTheMessages) {
  EXPECT_EQ(app_editor->windowTitle(), "Nueva app");
  EXPECT_EQ(system_editor->windowTitle(), "Nueva categoría");
  EXPECT_EQ(category_picker->windowTitle(), "Elegir categorías");
  EXPECT_EQ(app_editor->parametersEdit->text(), "%1:s");
  EXPECT_EQ(app_editor->findChild<QPushButton*>("deleteButton")->text(), "E&liminar");
}

TEST_F(Editors, TitleAndSaveButtonTellWhetherTheNameIsARecordAlready) {
  WriteFile(folder.Data("applist/Emu.ini"), "[VLM]\r\nAppName=Emu\r\n");
  WriteFile(folder.Data("syslist/NES.ini"), "[VLM]\r\nSysName=NES\r\n");
  struct Case {
    QDialog* editor;
    QLineEdit* name;
    const char* existing;
    const char* editing;
    const char* adding;
  };
  const Case cases[] = {
      {app_editor.get(), app_editor->nameEdit, "Emu", "Editar app", "Nueva app"},
      {system_editor.get(), system_editor->nameEdit, "NES", "Editar categoría", "Nueva categoría"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editing);
    auto* save = c.editor->findChild<QPushButton*>("addButton");
    for (const auto& [typed, title, button] :
         {std::tuple{c.existing, c.editing, "&Guardar"}, std::tuple{"Other", c.adding, "A&gregar"},
          std::tuple{c.existing, c.editing, "&Guardar"}}) {
      c.name->setText(typed);
      EXPECT_EQ(c.editor->windowTitle(), title);
      EXPECT_EQ(save->text().remove('&'), QString(button).remove('&'));
    }
  }
  // The record written since the name was typed: the next opening tells.
  system_editor->nameEdit->setText("Other");
  Click(system_editor.get(), "addButton");
  system_editor->show();
  EXPECT_EQ(system_editor->windowTitle(), "Editar categoría");
  system_editor->hide();
}

TEST_F(Editors, AppChecksComeInOrderAndWriteNothing) {
  struct Case {
    const char* name;
    const char* dest;
    const char* folder;
    const char* message;
  };
  const Case cases[] = {
      {"", "", "", "Ingresa un nombre para la aplicación."},
      {":::", "", "Foo", "Ingresa un ejecutable para la aplicación."},
      {":::", "bin/emu", "", "Ingresa una carpeta para la aplicación."},
      {":::", "emu", "Foo", "Ingresa un nombre válido para la aplicación."},
      // A bare name is looked for on the search path, a full path stands alone.
      {":::", "emu", "", "Ingresa un nombre válido para la aplicación."},
      {":::", "/opt/emu/emu", "", "Ingresa un nombre válido para la aplicación."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillApp(c.name, c.dest, c.folder);
    Click(app_editor.get(), "addButton");
    EXPECT_THAT(Messages(), ElementsAre(c.message));
    EXPECT_NE(app_editor->result(), QDialog::Accepted);
  }
  EXPECT_TRUE(fs::is_empty(folder.root.path() / "valmora" / "applist"));
}

TEST_F(Editors, AppFolderRule) {
  const std::string apps_folder = folder.core().GetAppFolderPath();
  struct Case {
    std::string folder;
    std::string stored;
    const char* full_path;
  };
  const Case cases[] = {
      {apps_folder + "Foo" + kPathDelimiter, "Foo", "False"},
      {"Foo", "Foo", "False"},
      {"Bar", "Bar", "True"},
      {"/opt/emus/bar/", "/opt/emus/bar", "True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    FillApp("Emu", "emu", QString::fromStdString(c.folder));
    Click(app_editor.get(), "addButton");
    EXPECT_EQ(ReadFile(folder.Data("applist/Emu.ini")),
              "[VLM]\r\nAppName=Emu\r\nAppFolder=" + c.stored +
                  "\r\nAppFolderFullPath=" + c.full_path +
                  "\r\nAppExecutable=emu\r\nAppWeb=\r\nAppParameters=%1:s\r\nAppTags=\r\n");
  }
}

TEST_F(Editors, AddRewriteRenameAndDeleteApps) {
  WriteFile(folder.Data("applist/AB.ini"), "; mine\r\n[VLM]\r\nAppName=AB\r\nExtra=kept\r\n");
  FillApp("A:B", "emu", "Foo");
  app_editor->parametersEdit->setText("-cart,%1:s");
  app_editor->tagsEdit->setText("\"Home Computer\",Arcade");
  Click(app_editor.get(), "addButton");
  EXPECT_THAT(Messages(), ElementsAre("Se ha actualizado la aplicación."));
  EXPECT_EQ(app_editor->result(), QDialog::Accepted);
  EXPECT_EQ(ReadFile(folder.Data("applist/AB.ini")),
            "; mine\r\n[VLM]\r\nAppName=A:B\r\nExtra=kept\r\nAppFolder=Foo\r\n"
            "AppFolderFullPath=False\r\nAppExecutable=emu\r\nAppWeb=\r\n"
            "AppParameters=-cart,%1:s\r\nAppTags=\"Home Computer\",Arcade\r\n");
  ASSERT_EQ(folder.core().Apps().size(), 1u);
  EXPECT_THAT(folder.core().Apps()[0].AppParameters, ElementsAre("-cart", "%1:s"));

  // A new name writes a second record; the first stays.
  app_editor->setResult(QDialog::Rejected);
  app_editor->nameEdit->setText("Renamed");
  Click(app_editor.get(), "addButton");
  EXPECT_THAT(Messages(), ElementsAre("Se ha creado la aplicación."));
  EXPECT_EQ(folder.core().Apps().size(), 2u);

  // Deleting asks first, naming the app and its file; No keeps both.
  dialogs.questions.clear();
  app_editor->nameEdit->setText("A:B");
  dialogs.answers = {false, true};
  Click(app_editor.get(), "deleteButton");
  EXPECT_THAT(Messages(), ::testing::IsEmpty());
  EXPECT_TRUE(fs::exists(folder.Data("applist/AB.ini")));
  Click(app_editor.get(), "deleteButton");
  const std::string question = "¿Eliminar la app \"A:B\"? Se borrará su archivo \"" +
                               folder.Data("applist/AB.ini") + "\"; el programa sigue instalado.";
  EXPECT_THAT(dialogs.questions,
              ElementsAre(QString::fromStdString(question), QString::fromStdString(question)));
  EXPECT_THAT(Messages(), ElementsAre("Eliminado."));
  EXPECT_FALSE(fs::exists(folder.Data("applist/AB.ini")));
  EXPECT_EQ(folder.core().Apps().size(), 1u);

  // Nothing to delete is told without a question.
  app_editor->setResult(QDialog::Rejected);
  app_editor->nameEdit->clear();
  Click(app_editor.get(), "deleteButton");
  EXPECT_THAT(Messages(), ElementsAre("Nada que eliminar.."));
  EXPECT_EQ(dialogs.questions.size(), 2u);
  EXPECT_NE(app_editor->result(), QDialog::Accepted);
}

TEST_F(Editors, DoubtfulAppIsKeptOnlyWhenTheUserSaysSo) {
  WriteFile(folder.Data("app/Foo/emu"), "");
  FillApp("Emu", "emu", "Foo");
  app_editor->tagsEdit->setText("Arcade,Nope");
  dialogs.answers = {false};
  Click(app_editor.get(), "addButton");
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0].toStdString(),
            "Ningún sistema del catálogo se llama \"Nope\".\n\n"
            "¿Guardar la aplicación de todos modos?");
  EXPECT_THAT(Messages(), ::testing::IsEmpty());
  EXPECT_NE(app_editor->result(), QDialog::Accepted);
  EXPECT_FALSE(fs::exists(folder.Data("applist/Emu.ini")));

  // Fixed, it is saved without a question; a missing program is asked about again.
  app_editor->tagsEdit->setText("Arcade,\"Home Computer\"");
  Click(app_editor.get(), "addButton");
  EXPECT_EQ(dialogs.questions.size(), 1u);
  EXPECT_THAT(Messages(), ElementsAre("Se ha creado la aplicación."));
  app_editor->executableEdit->setText("gone");
  dialogs.answers = {true};
  Click(app_editor.get(), "addButton");
  ASSERT_EQ(dialogs.questions.size(), 2u);
  EXPECT_EQ(dialogs.questions[1].toStdString(),
            "El archivo \"" + folder.Data("app/Foo") + kPathDelimiter +
                "gone\" no existe.\n\n¿Guardar la aplicación de todos modos?");
  EXPECT_THAT(ReadFile(folder.Data("applist/Emu.ini")), ::testing::HasSubstr("AppExecutable=gone"));
}

TEST_F(Editors, ExecutableDialogOnlyForAnEmptyBox) {
  FillApp("Emu", "", "");
  const QString chosen = QString::fromStdString(folder.Data("app/Foo/my emu"));
  dialogs.files.push_back(chosen);
  QTest::mouseClick(app_editor->executableEdit, Qt::LeftButton);
  EXPECT_EQ(app_editor->executableEdit->text(), "my emu");
  EXPECT_EQ(app_editor->folderEdit->text().toStdString(),
            folder.core().GetAppFolderPath() + "Foo" + kPathDelimiter);
  QTest::mouseClick(app_editor->executableEdit, Qt::LeftButton);
  EXPECT_EQ(dialogs.file_filters.size(), 1u);
  // The button opens it beside the program the boxes name.
  QTest::mouseClick(app_editor->findChild<QWidget*>("chooseExecutableButton"), Qt::LeftButton);
  EXPECT_EQ(dialogs.near_files, std::vector<QString>({"", chosen}));
}

TEST_F(Editors, PickerRoundTripsTagsThroughTheCheckedList) {
  FillApp("Emu", "emu", "Foo");
  app_editor->tagsEdit->setText("arcade,\"A, B\",Unknown,Home Computer");
  dialogs.exec = [](QDialog* dialog) {
    auto* list = dialog->findChild<QListWidget*>("systemList");
    QStringList checked;
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->checkState() == Qt::Checked) {
        checked.append(list->item(i)->text());
      }
    }
    // Typed tags end at commas only: "Home Computer" needs no quotes, "A, B" does.
    EXPECT_EQ(checked, QStringList({"Arcade", "Home Computer", "A, B"}));
    return int{QDialog::Accepted};
  };
  QTest::mouseClick(app_editor->tagsEdit, Qt::LeftButton);
  EXPECT_EQ(app_editor->tagsEdit->text(), "Arcade, Home Computer, \"A, B\"");

  dialogs.exec = [](QDialog*) { return int{QDialog::Rejected}; };
  app_editor->tagsEdit->setText("kept as typed");
  QTest::mouseClick(app_editor->tagsEdit, Qt::LeftButton);
  EXPECT_EQ(app_editor->tagsEdit->text(), "kept as typed");
}

TEST_F(Editors, SystemEditorAddsRewritesAndDeletes) {
  system_editor->nameEdit->setText("");
  Click(system_editor.get(), "addButton");
  system_editor->nameEdit->setText("/:");
  Click(system_editor.get(), "addButton");
  EXPECT_THAT(Messages(), ElementsAre("Ingresa un nombre para la categoría.",
                                      "Ingresa un nombre válido para la categoría."));

  system_editor->nameEdit->setText("A/B");
  system_editor->extensionsEdit->setText("");
  Click(system_editor.get(), "addButton");
  system_editor->extensionsEdit->setText("ab, *.ba");
  Click(system_editor.get(), "addButton");
  EXPECT_THAT(Messages(),
              ElementsAre("Se ha creado la categoría.", "Se ha actualizado la categoría."));
  EXPECT_EQ(ReadFile(folder.Data("syslist/AB.ini")),
            "[VLM]\r\nSysName=A/B\r\nSysExtensions=.ab,.ba\r\n");
  EXPECT_EQ(folder.core().Systems().size(), 4u);

  Click(system_editor.get(), "deleteButton");
  EXPECT_THAT(Messages(), ElementsAre("Eliminado."));
  EXPECT_THAT(dialogs.questions, ElementsAre(QString::fromStdString(
                                     "¿Eliminar la categoría \"A/B\"? Se borrará su archivo \"" +
                                     folder.Data("syslist/AB.ini") + "\"; las apps no cambian.")));
  EXPECT_EQ(folder.core().Systems().size(), 3u);
}

TEST_F(Editors, FailedWriteIsToldAndNothingIsAnnounced) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root writes into read-only folders";
  }
  WriteFile(folder.Data("syslist/NES.ini"), "[VLM]\r\nSysName=NES\r\n");
  fs::permissions(folder.root.path() / "valmora" / "syslist", fs::perms::owner_write,
                  fs::perm_options::remove);
  system_editor->nameEdit->setText("NES");
  system_editor->extensionsEdit->setText(".nes");
  Click(system_editor.get(), "addButton");
  const std::vector<std::string> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_THAT(messages[0], ::testing::StartsWith("No se puede guardar \"" +
                                                 folder.Data("syslist/NES.ini") + "\".\n"));
  EXPECT_NE(system_editor->result(), QDialog::Accepted);
  EXPECT_EQ(ReadFile(folder.Data("syslist/NES.ini")), "[VLM]\r\nSysName=NES\r\n");

  // A record that cannot be read cannot be saved either; the act that failed is the save.
  fs::permissions(folder.Data("syslist/NES.ini"), fs::perms::owner_read, fs::perm_options::remove);
  Click(system_editor.get(), "addButton");
  EXPECT_THAT(Messages(), ElementsAre("No se puede guardar \"" + folder.Data("syslist/NES.ini") +
                                      "\".\n" + std::strerror(EACCES)));

  Click(system_editor.get(), "deleteButton");
  EXPECT_THAT(Messages(), ElementsAre("No se puede eliminar \"" + folder.Data("syslist/NES.ini") +
                                      "\".\n" + std::strerror(EACCES)));
  EXPECT_TRUE(fs::exists(folder.Data("syslist/NES.ini")));
}

}  // namespace
}  // namespace valmora
