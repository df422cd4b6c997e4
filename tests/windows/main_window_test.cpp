/*
 * Drives the main window as a user would, over a temporary data folder, and checks its lists, its
 * file box, its colours and pictures, and the programs and pages it starts. A test first writes
 * its records, then calls Open, which starts the core on them, builds the window with its editors
 * and finds the controls; a record changed after that shows up once the core has loaded it again.
 * FakeDialogs takes the place of modal windows: its queues answer file, colour and yes-or-no
 * questions, and its exec function acts inside a dialog while the window waits. Programs,
 * addresses and messages are recorded by the folder's platform and message objects, where the
 * tests read them.
 */
#include "windows/main_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

#include "core/select_language.h"
#include "support/data_folder.h"
#include "support/test_package.h"
#include "windows/app_editor.h"
#include "windows/category_picker.h"
#include "windows/fake_dialogs.h"
#include "windows/header_band.h"
#include "windows/list_entries.h"
#include "windows/system_editor.h"

namespace valmora {
namespace {

using testing::DataFolder;
using ::testing::ElementsAre;
using testing::Entries;
using testing::FakeDialogs;
using testing::WriteFile;

// Gives an empty text when nothing is selected, so it can be compared without a check.
QString Selected(const QListWidget* box) {
  const auto selected = box->selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->text();
}

// The tooltip shown when the pointer rests on the entry in `row`.
QString ToolTipOf(QListWidget* box, int row) {
  // Qt keeps one tooltip for the whole application, so the one of an earlier entry is told to hide
  // before this entry is asked.
  QToolTip::hideText();
  // The event goes to the viewport, whose coordinates the entry's rectangle uses; the global
  // position is where the tooltip is placed.
  const QPoint point = box->visualItemRect(box->item(row)).center();
  QHelpEvent help(QEvent::ToolTip, point, box->viewport()->mapToGlobal(point));
  QApplication::sendEvent(box->viewport(), &help);
  return QToolTip::text();
}

// The lightness of the darkest pixel of the entry in `row` as drawn: its text's.
int TextLightness(QListWidget* box, int row) {
  // Starts from 255, the lightest value, and keeps the lowest one found. Greyed text therefore
  // gives a higher number than ordinary text on the same background.
  const QImage picture = box->viewport()->grab(box->visualItemRect(box->item(row))).toImage();
  int darkest = 255;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      darkest = std::min(darkest, picture.pixelColor(x, y).lightness());
    }
  }
  return darkest;
}

// A catalog of four systems and three apps, with real program files so that apps can start.
class MainWindowTest : public ::testing::Test {
 protected:
  // The extension .rom belongs to both Home Computer and NES, the latter in capitals, so the
  // sample file narrows the systems to two. The tag "nes" is in small letters and still has to
  // match NES. Lynx has no app at all.
  void SetUp() override {
    WriteFile(folder.Data("syslist/1.ini"), "[VLM]\r\nSysName=Arcade\r\nSysExtensions=.zip\r\n");
    WriteFile(folder.Data("syslist/2.ini"),
              "[VLM]\r\nSysName=Home Computer\r\nSysExtensions=.rom,.dsk\r\n");
    WriteFile(folder.Data("syslist/3.ini"), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes,.ROM\r\n");
    WriteFile(folder.Data("syslist/4.ini"), "[VLM]\r\nSysName=Lynx\r\nSysExtensions=.lnx\r\n");
    WriteFile(folder.Data("applist/1.ini"),
              "[VLM]\r\nAppName=Micro\r\nAppFolder=micro\r\nAppExecutable=run\r\n"
              "AppParameters=%1:s\r\nAppTags=\"Home Computer\"\r\n");
    WriteFile(folder.Data("applist/2.ini"),
              "[VLM]\r\nAppName=Nestor\r\nAppFolder=nestor\r\nAppExecutable=run\r\n"
              "AppParameters=-rom,%1:s\r\nAppTags=nes\r\n");
    WriteFile(folder.Data("applist/3.ini"),
              "[VLM]\r\nAppName=Arcadia\r\nAppFolder=arcadia\r\nAppExecutable=run\r\n"
              "AppTags=Arcade\r\n");
    // With its program file in place, an app is neither greyed nor refused when it is started.
    for (const char* app : {"micro", "nestor", "arcadia"}) {
      WriteFile(folder.Data(std::string("app/") + app + "/run"), "");
    }
    // The blank in the name shows that the path reaches a program as one argument.
    rom = folder.root.Join("games/my game.rom");
    WriteFile(rom, "");
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    std::filesystem::create_directories(folder.root.path() / "valmora/sys/skins/VLM");
    picture.save(QString::fromStdString(header_path));
  }

  // Builds the window in one of two ways: with the core already started, or from the dialogs alone
  // and then handed the core through Start. Both end in the same state, so the tests below do not
  // depend on the way taken.
  MainWindow& Open(const QString& argument = {}) {
    // As at a start whose catalog takes longer to read than the toolkit to start.
    if (controls_first) {
      window = std::make_unique<MainWindow>(dialogs);
    }
    Core& core = folder.Start();
    // The language is chosen after the core has started and before the window receives it, so that
    // the window's texts can be taken from the chosen catalogue.
    if (translate) {
      SelectLanguage(core);
    }
    if (controls_first) {
      window->Start(core, argument);
    } else {
      window = std::make_unique<MainWindow>(core, dialogs, argument);
    }
    const MainWindow::Editors editors = window->MakeEditors();
    category_picker = editors.category_picker;
    app_editor = editors.app_editor;
    system_editor = editors.system_editor;
    window->show();
    // These pointers belong to the window: they are null before Open and must not be used once the
    // window is reset.
    systemList = window->findChild<QListWidget*>("systemList");
    appList = window->findChild<QListWidget*>("appList");
    fileEdit = window->findChild<QLineEdit*>("fileEdit");
    return *window;
  }

  // A real double click begins with a single one, which makes the row current before the second
  // acts on it. The row must lie within the visible part of the list, since the click goes to its
  // place there.
  void DoubleClick(QListWidget* box, int row) {
    const QPoint where = box->visualItemRect(box->item(row)).center();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, where);
  }

  DataFolder folder;
  FakeDialogs dialogs;
  // Whether the windows take the texts of the catalogue for the user's language, as at start.
  bool translate = false;
  // Whether the window's controls are made before the catalog is read.
  bool controls_first = false;
  std::string rom;
  // Initialised from the folder, which therefore has to be declared above it.
  const std::string header_path = folder.Data("sys/skins/VLM/header.png");
  // Declared after the folder and the dialogs, so that the window is destroyed before them.
  std::unique_ptr<MainWindow> window;
  CategoryPicker* category_picker = nullptr;
  AppEditor* app_editor = nullptr;
  SystemEditor* system_editor = nullptr;
  QListWidget* systemList = nullptr;
  QListWidget* appList = nullptr;
  QLineEdit* fileEdit = nullptr;
};

TEST_F(MainWindowTest, OpensWithEveryRecordAndNothingSelected) {
  MainWindow& main_window = Open();
  EXPECT_EQ(main_window.windowTitle(), "Valmora 1.3 (64-bit)");
  EXPECT_TRUE(main_window.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(main_window.findChild<QPushButton*>("addSystemButton")->text(), "&Categoría...");
  EXPECT_EQ(main_window.findChild<QPushButton*>("addAppButton")->text(), "&Acceso directo...");
  EXPECT_EQ(main_window.findChild<QPushButton*>("installAppButton")->text(),
            "&Instalar aplicación...");
  EXPECT_EQ(Entries(systemList),
            QStringList({"Arcade", "Home Computer", "NES", "Lynx", "==Todas las apps=="}));
  EXPECT_EQ(Entries(appList),
            QStringList({"Micro", "Nestor", "Arcadia", "==Descargar mas apps=="}));
  EXPECT_TRUE(systemList->selectedItems().isEmpty());
  EXPECT_TRUE(appList->selectedItems().isEmpty());
  // No settings file was written, so this is the colour the window takes by default.
  EXPECT_EQ(main_window.palette().color(QPalette::Window), QColor(0x8B, 0, 0));
  EXPECT_EQ(main_window.focusWidget(), systemList);
}

TEST_F(MainWindowTest, FileArgumentNarrowsTheSystemsAndListsTheFirstOnesApps) {
  Open(QString::fromStdString(rom));
  EXPECT_EQ(fileEdit->text().toStdString(), rom);
  // The file ends in .rom and NES lists .ROM, so the comparison ignores case. Arcade and Lynx do
  // not claim the file and drop out, while the all-apps entry stays at the end.
  EXPECT_EQ(Entries(systemList), QStringList({"Home Computer", "NES", "==Todas las apps=="}));
  EXPECT_EQ(Selected(systemList), "Home Computer");
  EXPECT_EQ(Entries(appList), QStringList({"Micro", "==Descargar mas apps=="}));
}

TEST_F(MainWindowTest, ControlsMadeBeforeTheCatalogIsReadShowTheSameWindow) {
  controls_first = true;
  // Repeats the checks of the two tests above on a window that got its core late, so any step that
  // only one of the two ways performs shows up here.
  MainWindow& main_window = Open(QString::fromStdString(rom));
  EXPECT_EQ(main_window.windowTitle(), "Valmora 1.3 (64-bit)");
  EXPECT_TRUE(main_window.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(main_window.findChild<QPushButton*>("addSystemButton")->text(), "&Categoría...");
  EXPECT_EQ(main_window.palette().color(QPalette::Window), QColor(0x8B, 0, 0));
  EXPECT_EQ(fileEdit->text().toStdString(), rom);
  EXPECT_EQ(Entries(systemList), QStringList({"Home Computer", "NES", "==Todas las apps=="}));
  EXPECT_EQ(Selected(systemList), "Home Computer");
  EXPECT_EQ(Entries(appList), QStringList({"Micro", "==Descargar mas apps=="}));
  // Its buttons still answer: the file box is cleared and every system comes back.
  QTest::mouseClick(main_window.findChild<QToolButton*>("clearFileButton"), Qt::LeftButton);
  EXPECT_EQ(Entries(systemList),
            QStringList({"Arcade", "Home Computer", "NES", "Lynx", "==Todas las apps=="}));
}

TEST_F(MainWindowTest, RelativeFileArgumentIsTakenFromTheStartingFolder) {
  const QString starting_folder = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.root.Join("games"))));
  Open("./my game.rom");
  // The current folder belongs to the whole process, so it is put back before the checks. The box
  // must by then hold the full path, without the "./" it was given.
  QDir::setCurrent(starting_folder);
  EXPECT_EQ(fileEdit->text().toStdString(), rom);
  EXPECT_EQ(Selected(systemList), "Home Computer");
}

TEST_F(MainWindowTest, EveryRefillSelectsTheFirstSystemAndListsItsApps) {
  Open();
  // The file does not exist and need not: the systems are chosen by the extension in the box, and
  // each change of the text refills the lists.
  fileEdit->setText("/roms/a.zip");
  EXPECT_EQ(Selected(systemList), "Arcade");
  EXPECT_EQ(Entries(appList), QStringList({"Arcadia", "==Descargar mas apps=="}));
  // The same row is selected again, for another system.
  fileEdit->setText("/roms/b.nes");
  EXPECT_EQ(Selected(systemList), "NES");
  EXPECT_EQ(Entries(appList), QStringList({"Nestor", "==Descargar mas apps=="}));
  // No system claims it: only the all-apps entry, which lists every app.
  fileEdit->setText("/roms/c.n64");
  EXPECT_EQ(Entries(systemList), QStringList({"==Todas las apps=="}));
  EXPECT_EQ(Entries(appList),
            QStringList({"Micro", "Nestor", "Arcadia", "==Descargar mas apps=="}));
  // Clearing lists every system and selects the first one, not the all-apps entry.
  window->findChild<QWidget*>("clearFileButton")->setFocus();
  QTest::mouseClick(window->findChild<QWidget*>("clearFileButton"), Qt::LeftButton);
  EXPECT_EQ(fileEdit->text(), "");
  // Four systems and the all-apps entry.
  EXPECT_EQ(Entries(systemList).size(), 5);
  EXPECT_EQ(Selected(systemList), "Arcade");
  EXPECT_EQ(Entries(appList), QStringList({"Arcadia", "==Descargar mas apps=="}));
}

TEST_F(MainWindowTest, FileButtonTakesTheChosenFile) {
  Open();
  // One file is queued, so the first click takes it and the second finds the queue empty, which
  // counts as cancelling.
  dialogs.files.push_back(QString::fromStdString(rom));
  QTest::mouseClick(window->findChild<QWidget*>("openFileButton"), Qt::LeftButton);
  EXPECT_EQ(fileEdit->text().toStdString(), rom);
  EXPECT_EQ(Selected(systemList), "Home Computer");
  // Cancelling changes nothing.
  QTest::mouseClick(window->findChild<QWidget*>("openFileButton"), Qt::LeftButton);
  EXPECT_EQ(fileEdit->text().toStdString(), rom);
  // The dialog opens beside the file chosen, once there is one.
  EXPECT_EQ(dialogs.near_files, std::vector<QString>({"", QString::fromStdString(rom)}));
}

TEST_F(MainWindowTest, DroppingFilesUsesTheFirst) {
  Open();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/roms/first.nes"), QUrl::fromLocalFile("/roms/second.zip"),
                QUrl::fromLocalFile("/roms/third.lnx")});
  // During a real drag, Qt delivers a drop only to a widget that accepted the drag on entering, so
  // the acceptance is checked before the drop is sent.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &drop);
  EXPECT_EQ(fileEdit->text(), "/roms/first.nes");
  EXPECT_EQ(Selected(systemList), "NES");
}

TEST_F(MainWindowTest, DoubleClickAndEnterLaunchTheSelectedApp) {
  Open(QString::fromStdString(rom));
  DoubleClick(appList, 0);
  ASSERT_EQ(folder.platform.started.size(), 1u);
  EXPECT_THAT(folder.platform.started[0].arguments, ElementsAre(rom));

  // Enter in the systems list moves to the apps list; Enter there launches.
  systemList->setFocus();
  // Row 1 of the narrowed list is NES; the rows are Home Computer, NES and the all-apps entry.
  systemList->setCurrentRow(1);
  QTest::keyClick(systemList, Qt::Key_Return);
  EXPECT_EQ(window->focusWidget(), appList);
  // Nothing was chosen in the apps list by hand: moving there with Enter selects its first app.
  EXPECT_EQ(Selected(appList), "Nestor");
  QTest::keyClick(appList, Qt::Key_Enter);
  ASSERT_EQ(folder.platform.started.size(), 2u);
  // The parameters "-rom,%1:s" are split at the comma into two arguments, and the second becomes
  // the file's path.
  EXPECT_THAT(folder.platform.started[1].arguments, ElementsAre("-rom", rom));
  EXPECT_THAT(folder.messages.Texts(), ::testing::IsEmpty());
}

// A record may hold a name of hundreds of kilobytes; the lists draw it shortened, so that neither
// the window nor each resize of it freezes, and still find the record by the whole name.
TEST_F(MainWindowTest, ANameLongerThanTheScreenIsDrawnShortenedAndStillStarts) {
  const std::string long_name(400'000, 'M');
  WriteFile(folder.Data("syslist/5.ini"),
            "[VLM]\r\nSysName=" + long_name + "\r\nSysExtensions=.rom\r\n");
  WriteFile(folder.Data("applist/4.ini"), "[VLM]\r\nAppName=" + long_name +
                                              "\r\nAppFolder=micro\r\nAppExecutable=run\r\n"
                                              "AppParameters=%1:s\r\nAppTags=" +
                                              long_name + "\r\n");
  Open(QString::fromStdString(rom));
  const QString whole_name = QString::fromStdString(long_name);
  // The search uses the entry's full text, so it works although the drawn name is shortened. If
  // nothing matched, value(0) would give null and the assertion below would stop the test.
  systemList->setCurrentItem(systemList->findItems(whole_name, Qt::MatchExactly).value(0));
  // The bound is the width of 2048 letters. The whole name has 400,000, about 195 times as many,
  // so an entry measured by its full text cannot pass.
  const int most_width = appList->fontMetrics().horizontalAdvance(QString(2 * 1024, 'M'));
  for (const QListWidgetItem* entry : {systemList->currentItem(), appList->item(0)}) {
    ASSERT_TRUE(entry != nullptr && entry->text() == whole_name);
    QListWidget* box = entry->listWidget();
    // Asks the delegate for the size the way the list does, with the font and palette of its
    // viewport.
    QStyleOptionViewItem option;
    option.initFrom(box->viewport());
    const QModelIndex index = box->model()->index(box->row(entry), 0);
    EXPECT_LT(box->itemDelegate()->sizeHint(option, index).width(), most_width);
  }
  DoubleClick(appList, 0);
  ASSERT_EQ(folder.platform.started.size(), 1u);
  EXPECT_THAT(folder.platform.started[0].arguments, ElementsAre(rom));
}

// An emulator removed after its app was made, and a RetroArch core removed the same way: both
// stay listed, greyed, and say what is missing rather than start.
TEST_F(MainWindowTest, AppsWhoseProgramOrCoreIsGoneAreGreyedAndExplained) {
  // Only retroarch is created here. The program nestopia and the folder of cores do not exist,
  // which gives one app without its program and one whose program is there but whose core is not.
  const std::string programs = folder.root.Join("usr/games");
  const std::string cores = folder.root.Join("usr/cores");
  WriteFile(programs + "/retroarch", "");
  WriteFile(folder.Data("applist/4.ini"),
            "[VLM]\r\nAppName=Gone\r\nAppFolder=" + programs +
                "/\r\nAppFolderFullPath=True\r\nAppExecutable=nestopia\r\nAppParameters=%1:s\r\n"
                "AppTags=\"Home Computer\"\r\n");
  WriteFile(folder.Data("applist/5.ini"),
            "[VLM]\r\nAppName=RetroArch (Gone)\r\nAppFolder=" + programs +
                "/\r\nAppFolderFullPath=True\r\nAppExecutable=retroarch\r\nAppParameters=-L," +
                cores + "/gone_libretro.so,%1:s\r\nAppTags=\"Home Computer\"\r\n");
  Open(QString::fromStdString(rom));
  ASSERT_EQ(Entries(appList),
            QStringList({"Micro", "Gone", "RetroArch (Gone)", "==Descargar mas apps=="}));
  const QString gone_program = QString::fromStdString(
      "No se encuentra el programa de la aplicación \"Gone\": \"nestopia\" "
      "no está en la carpeta \"" +
      programs + "\".");
  const QString gone_core = QString::fromStdString(
      "No se encuentra el núcleo que carga la aplicación \"RetroArch (Gone)\": "
      "\"gone_libretro.so\" no está en la carpeta \"" +
      cores + "\".");
  // Lightness runs from 0 to 255. The usable app's text must be darker than the greyed ones by
  // more than 50, so that small differences in drawing do not decide the result.
  EXPECT_LT(TextLightness(appList, 0) + 50, TextLightness(appList, 1));
  EXPECT_LT(TextLightness(appList, 0) + 50, TextLightness(appList, 2));
  // An app that can start has nothing to explain and shows no tooltip.
  EXPECT_EQ(ToolTipOf(appList, 0), "");
  EXPECT_EQ(ToolTipOf(appList, 1), gone_program);
  EXPECT_EQ(ToolTipOf(appList, 2), gone_core);

  // Starting one explains it, and its buttons lead to what mends it.
  QString text;
  QStringList buttons;
  // While this is empty it matches no caption, so the message box is read and closed without
  // pressing anything. Set to a caption, it names the button to press.
  QString press;
  dialogs.exec = [&](QDialog* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (box == nullptr) {
      // Dialogs other than message boxes, such as the app editor opened by one of the buttons, are
      // refused at once and change nothing.
      return int{QDialog::Rejected};
    }
    // Zero-width spaces are taken out so that the text can be compared with the same sentence as
    // the tooltip shows it.
    text = box->text().remove(QChar(0x200B));
    buttons.clear();
    for (QAbstractButton* button : box->buttons()) {
      buttons.append(button->text());
    }
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == press) {
        button->click();
      }
    }
    return int{QDialog::Rejected};
  };
  for (const auto& [row, expected] : {std::pair{1, gone_program}, std::pair{2, gone_core}}) {
    appList->setFocus();
    appList->setCurrentRow(row);
    QTest::keyClick(appList, Qt::Key_Enter);
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(buttons.contains("Buscar emuladores...")) << buttons.join(", ").toStdString();
    EXPECT_TRUE(buttons.contains("Cambiar la aplicación...")) << buttons.join(", ").toStdString();
  }
  // The explanation comes in the message box alone: nothing was started, and no message went
  // through the core's own channel.
  EXPECT_THAT(folder.platform.started, ::testing::IsEmpty());
  EXPECT_THAT(folder.messages.Texts(), ::testing::IsEmpty());

  // Definitions that name no emulator on this machine.
  std::filesystem::create_directories(folder.root.path() / "valmora" / "sys" / "emulators");
  // The RetroArch entry is still the current one from the loop above, so Enter opens its box again
  // and this time a button is pressed.
  press = "Buscar emuladores...";
  QTest::keyClick(appList, Qt::Key_Enter);
  EXPECT_THAT(folder.messages.Texts(), ElementsAre("No se encontró ningún emulador conocido."));
  press = "Cambiar la aplicación...";
  appList->setCurrentRow(1);
  QTest::keyClick(appList, Qt::Key_Enter);
  // The message box is recorded before it, so the editor is the last dialog shown.
  EXPECT_EQ(dialogs.shown.back(), app_editor);
  EXPECT_EQ(app_editor->nameEdit->text(), "Gone");
  EXPECT_THAT(folder.platform.started, ::testing::IsEmpty());
}

TEST_F(MainWindowTest, DoubleClickWithNothingSelectedDoesNothing) {
  Open();
  // The point lies near the bottom of the list, below its few entries, so the double click meets
  // no entry.
  QTest::mouseDClick(appList->viewport(), Qt::LeftButton, {}, QPoint(5, appList->height() - 5));
  EXPECT_TRUE(folder.platform.started.empty());
  EXPECT_THAT(folder.messages.Texts(), ::testing::IsEmpty());
}

// Two emulators for NES, one of them installed as a small script, and one for Lynx.
class DownloadEntryTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Only the first element has to name its type; the braces after it are converted to the same
    // tuple. Nesu's system is written "nes" and must still be offered for NES.
    for (const auto& [name, program, system] :
         {std::tuple{"Fami", "fami", "NES"}, {"Nesu", "nesu", "nes"}, {"Lynxy", "lynxy", "Lynx"}}) {
      WriteFile(folder.Data(std::string("sys/emulators/") + name + ".ini"),
                std::string("[Emulator]\r\nName=") + name + "\r\nLinuxPrograms=" + program +
                    "\r\nParameters=%1:s\r\nSystems=" + system + "\r\nHomePage=https://" + program +
                    ".example/\r\n");
    }
    // Fami's program is the only one created, in the only folder searched, so Fami counts as
    // installed while Nesu and Lynxy do not.
    WriteFile(folder.root.Join("bin/fami"), "#!/bin/sh\n");
    folder.platform.emulator_places.program_folders = {folder.root.Join("bin")};
  }

  // Opens the download entry of the system in row `system_row` and lets `user` act in the
  // window that shows; what the window closed with is what the test answers.
  void OpenDownloadEntry(int system_row, const std::function<void()>& user) {
    systemList->setCurrentRow(system_row);
    // The action is captured by value because the function stays in the dialogs after this call
    // has returned.
    dialogs.exec = [&, user](QDialog* dialog) {
      picker = dialog;
      emulatorList = dialog->findChild<QListWidget*>("emulatorList");
      // Copied as text, so the tests can check it after the dialog has closed; the picker and its
      // list are meant for use inside the action only.
      heading = dialog->findChild<QLabel*>("headingLabel")->text();
      user();
      return dialog->result();
    };
    DoubleClick(appList, appList->count() - 1);
    // Exactly one dialog may have been shown, so a test that opens the entry a second time clears
    // the record first.
    ASSERT_EQ(dialogs.shown.size(), 1u);
  }

  // Usable only after a picker has opened, since it searches in that dialog; an unknown name gives
  // null.
  QPushButton* Button(const char* name) const { return picker->findChild<QPushButton*>(name); }

  QDialog* picker = nullptr;
  QListWidget* emulatorList = nullptr;
  QString heading;
};

TEST_F(DownloadEntryTest, EnterOnAFoundEmulatorAddsItAndTheAppsListShowsItSelected) {
  Open();
  // Row 2 is NES: the list starts with Arcade and Home Computer.
  OpenDownloadEntry(2, [&] {
    EXPECT_EQ(Entries(emulatorList),
              QStringList({"Fami: instalado en este equipo", "Nesu: no instalado"}));
    EXPECT_EQ(emulatorList->currentRow(), 0);
    EXPECT_TRUE(Button("addButton")->isEnabled());
    // The settings give no site to search here, so the button is hidden. The question is put
    // relative to the picker, because a plain isVisible would also be false for a picker that is
    // not on screen.
    EXPECT_FALSE(Button("webSearchButton")->isVisibleTo(picker));
    QTest::keyClick(emulatorList, Qt::Key_Return);
  });
  EXPECT_EQ(heading, "Emuladores conocidos para \"NES\":");
  EXPECT_TRUE(std::filesystem::exists(folder.Data("applist/Fami.ini")));
  EXPECT_EQ(Selected(systemList), "NES");
  // The added app joins those of NES after Nestor, and the system stays selected through the
  // refill.
  EXPECT_EQ(Entries(appList), QStringList({"Nestor", "Fami", "==Descargar mas apps=="}));
  EXPECT_EQ(Selected(appList), "Fami");
  EXPECT_EQ(window->focusWidget(), appList);
  EXPECT_TRUE(folder.platform.opened_urls.empty());
  EXPECT_THAT(folder.messages.Texts(), ::testing::IsEmpty());

  // Once an app, it is offered as one, and closing the window adds nothing.
  dialogs.shown.clear();
  OpenDownloadEntry(2, [&] {
    EXPECT_EQ(Entries(emulatorList).first(), "Fami: ya está entre las apps");
    QTest::mouseClick(Button("closeButton"), Qt::LeftButton);
  });
  EXPECT_EQ(Entries(appList), QStringList({"Nestor", "Fami", "==Descargar mas apps=="}));
}

TEST_F(DownloadEntryTest, WithoutASystemAllAreOfferedAndMissingOnesOpenTheirHomePage) {
  Open();
  OpenDownloadEntry(systemList->count() - 1, [&] {
    EXPECT_EQ(Entries(emulatorList), QStringList({"Fami: instalado en este equipo",
                                                  "Lynxy: no instalado", "Nesu: no instalado"}));
    // Nesu is not installed, so Enter opens its home page instead of adding it. Lynxy's page is
    // then opened with the button, and the two addresses are recorded in that order.
    emulatorList->setCurrentRow(2);
    EXPECT_FALSE(Button("addButton")->isEnabled());
    QTest::keyClick(emulatorList, Qt::Key_Enter);
    emulatorList->setCurrentRow(1);
    QTest::mouseClick(Button("homePageButton"), Qt::LeftButton);
  });
  EXPECT_EQ(heading, "Todos los emuladores conocidos:");
  EXPECT_THAT(folder.platform.opened_urls,
              ElementsAre("https://nesu.example/", "https://lynxy.example/"));
  EXPECT_FALSE(std::filesystem::exists(folder.Data("applist/Fami.ini")));
  // The three apps of the catalog and the download entry, so nothing was added.
  EXPECT_EQ(Entries(appList).size(), 4);
}

TEST_F(DownloadEntryTest, ASystemWithoutEmulatorsSaysSoAndTheUsersOwnSiteStillOpens) {
  WriteFile(folder.Data("sys/valmora.ini"),
            "[VLM]\r\nHomePage=https://example.org/\r\n"
            "LabelSearchPrefix=https://example.org/search/label/\r\n");
  Open();
  OpenDownloadEntry(1, [&] {
    // Row 1 is Home Computer, which none of the three definitions names.
    EXPECT_EQ(emulatorList->count(), 0);
    EXPECT_FALSE(Button("addButton")->isEnabled());
    EXPECT_FALSE(Button("homePageButton")->isEnabled());
    QTest::mouseClick(Button("webSearchButton"), Qt::LeftButton);
  });
  EXPECT_EQ(heading, "No se conoce ningún emulador para \"Home Computer\".");
  dialogs.shown.clear();
  OpenDownloadEntry(systemList->count() - 1,
                    [&] { QTest::mouseClick(Button("webSearchButton"), Qt::LeftButton); });
  // With a system, its name follows the search prefix with its blank written as %20; with the
  // all-apps entry, the home page itself is opened.
  EXPECT_THAT(
      folder.platform.opened_urls,
      ElementsAre("https://example.org/search/label/Home%20Computer", "https://example.org/"));
  EXPECT_TRUE(folder.platform.started.empty());
}

TEST_F(MainWindowTest, EmptyCatalogHasOnlyTheLastEntries) {
  // SetUp has written these folders, and the core has not started yet, so it finds no catalog at
  // all.
  std::filesystem::remove_all(folder.root.path() / "valmora" / "applist");
  std::filesystem::remove_all(folder.root.path() / "valmora" / "syslist");
  Open();
  EXPECT_EQ(Entries(systemList), QStringList({"==Todas las apps=="}));
  // When there is no app to list, one entry still stands before the download entry, which makes
  // two.
  EXPECT_EQ(Entries(appList).size(), 2);
  EXPECT_EQ(Entries(appList).last(), "==Descargar mas apps==");
  systemList->setCurrentRow(0);
  // Row 1 is therefore the download entry, and it opens the emulator picker even without a system
  // or an app.
  DoubleClick(appList, 1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0]->objectName(), "emulatorPicker");
  EXPECT_TRUE(folder.platform.opened_urls.empty());
}

TEST_F(MainWindowTest, RightClickOnTheHeaderChoosesTheColourKeptAtExit) {
  Open();
  QWidget* header = window->findChild<QWidget*>("headerPicture");
  QTest::mouseClick(header, Qt::LeftButton);
  // A left click must not open the colour dialog, which would have recorded the colour it opened
  // on.
  EXPECT_TRUE(dialogs.initial_colors.empty());
  dialogs.colors.push_back(QColor(255, 0, 0));
  QTest::mouseClick(header, Qt::RightButton);
  // The number keeps red in its lowest byte, so pure red is 255.
  EXPECT_EQ(folder.core().Color(), 255);
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 0, 0));
  // The dialog opens on the colour last confirmed in it, not on the window's.
  QTest::mouseClick(header, Qt::RightButton);
  // The queue held one colour, so the second dialog is cancelled; it is opened only to see which
  // colour it starts from.
  EXPECT_THAT(dialogs.initial_colors, ElementsAre(QColor(0x8B, 0, 0), QColor(255, 0, 0)));
  // The window goes first and the settings are saved afterwards, as at exit. The file then names
  // the colour, clRed, instead of giving its number.
  window.reset();
  folder.core().SaveSettings();
  EXPECT_EQ(testing::ReadFile(folder.Data("sys/valmora.ini")), "[VLM]\r\nColor=clRed\r\n");
}

TEST_F(MainWindowTest, ShowsTheHeaderPictureAndTheButtonsPictures) {
  MainWindow& main_window = Open();
  EXPECT_EQ(main_window.findChild<HeaderBand*>("headerPicture")->Picture().size(), QSize(20, 10));
  EXPECT_THAT(folder.messages.Texts(), ::testing::IsEmpty());
  // Without an icon theme the pictures are drawn at 16 by 16, and sharp on dense screens too.
  for (const char* name : {"openFileButton", "clearFileButton"}) {
    const QIcon icon = main_window.findChild<QToolButton*>(name)->icon();
    // The second size is twice the first, for screens with two pixels to the point.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)})) << name;
    const QImage picture = icon.pixmap(QSize(16, 16), 1.0).toImage();
    EXPECT_GT(picture.pixelColor(8, 8).alpha(), 0) << name << " has nothing in its middle";
  }
}

TEST_F(MainWindowTest, ButtonsTellWhatTheyDoInTheUsersLanguage) {
  WriteFile(folder.Data("sys/i18n/valmora.en.po"),
            "#: uresourcestring.rsquitararchivo\nmsgid \"x\"\nmsgstr \"Clear the chosen file\"\n");
  // The catalogue has one entry and no other, so the clear button turns English while the install
  // button below keeps its Spanish text.
  folder.platform.language = {"en", "en_GB"};
  translate = true;
  MainWindow& main_window = Open();
  const auto* clear = main_window.findChild<QToolButton*>("clearFileButton");
  EXPECT_EQ(clear->toolTip(), "Clear the chosen file");
  EXPECT_EQ(clear->accessibleName(), "Clear the chosen file");
  // Buttons with a caption keep it as their name; the help is their description.
  const auto* install = main_window.findChild<QPushButton*>("installAppButton");
  EXPECT_EQ(install->toolTip(), "Instalar una aplicación desde un paquete .valmora");
  // An accessible name set here would replace the caption for a screen reader, so it must stay
  // empty.
  EXPECT_EQ(install->accessibleName(), "");
  EXPECT_EQ(install->accessibleDescription(), install->toolTip());
  for (QAbstractButton* button : main_window.findChildren<QAbstractButton*>()) {
    // The search also reaches buttons in dialogs that are children of the window; this keeps to
    // the main window's own.
    if (button->window() == &main_window) {
      EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
    }
  }
  // These buttons show a picture and no caption, so a screen reader depends on the accessible
  // name.
  for (const char* name : {"chooseExecutableButton", "pickTagsButton"}) {
    EXPECT_FALSE(app_editor->findChild<QToolButton*>(name)->accessibleName().isEmpty()) << name;
  }
}

TEST_F(MainWindowTest, TheDesktopsIconThemeGivesTheButtonsTheirPictures) {
  testing::TempFolder theme;
  // A minimal icon theme: an index that names one folder of 16 by 16 icons, in which the two
  // pictures below are saved under the names the buttons ask for.
  WriteFile(theme.Join("plain/index.theme"),
            "[Icon Theme]\nName=plain\nDirectories=16x16/actions\n\n"
            "[16x16/actions]\nSize=16\nType=Fixed\n");
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  for (const char* name : {"document-open", "edit-clear"}) {
    std::filesystem::create_directories(theme.path() / "plain/16x16/actions");
    picture.save(
        QString::fromStdString(theme.Join(std::string("plain/16x16/actions/") + name + ".png")));
  }
  QIcon::setThemeSearchPaths({QString::fromStdString(theme.path().string())});
  QIcon::setThemeName("plain");
  MainWindow& main_window = Open();
  const QStringList names = {main_window.findChild<QToolButton*>("openFileButton")->icon().name(),
                             main_window.findChild<QToolButton*>("clearFileButton")->icon().name()};
  // The theme is a setting of the whole application, so it is put back before the check, and a
  // failure cannot carry it into later tests. The names were read beforehand for that reason.
  QIcon::setThemeSearchPaths({});
  QIcon::setThemeName(QString());
  EXPECT_EQ(names, QStringList({"document-open", "edit-clear"}));
}

TEST_F(MainWindowTest, DebugShowsTheFoldersAndAMissingPictureIsToldWithoutStoppingTheWindow) {
  WriteFile(folder.Data("sys/valmora.ini"), "[VLM]\r\nDebug=True\r\n");
  // SetUp made the picture; removing it before Open is what brings the second message.
  std::filesystem::remove(header_path);
  Open();
  const Core& core = folder.core();
  // Two messages in this order: the six folders, each closed by a line break, and then the one
  // that names the picture's path.
  EXPECT_THAT(
      folder.messages.Texts(),
      ElementsAre(core.GetAppFolderPath() + "\r\n" + core.GetSysFolderPath() + "\r\n" +
                      core.GetAppListFolderPath() + "\r\n" + core.GetSysListFolderPath() + "\r\n" +
                      core.GetDataFolderPath() + "\r\n" + core.GetRootFolderPath() + "\r\n",
                  ::testing::HasSubstr(header_path)));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Entries(appList).size(), 4);
}

TEST_F(MainWindowTest, AppEditorOpensOnTheSelectedAppAndItsOkKeepsThePlace) {
  Open(QString::fromStdString(rom));
  appList->setCurrentRow(0);
  QStringList filled;
  dialogs.exec = [&](QDialog* dialog) {
    EXPECT_EQ(dialog, app_editor);
    filled = {app_editor->nameEdit->text(),       app_editor->executableEdit->text(),
              app_editor->folderEdit->text(),     app_editor->webEdit->text(),
              app_editor->parametersEdit->text(), app_editor->tagsEdit->text()};
    // The editor reports OK without having changed anything, so the window refreshes its lists and
    // everything selected before must be selected after.
    return int{QDialog::Accepted};
  };
  QTest::mouseClick(window->findChild<QPushButton*>("addAppButton"), Qt::LeftButton);
  EXPECT_EQ(filled, QStringList({"Micro", "run", "micro", "", "%1:s", "Home Computer"}));
  // The lists show what they showed: the file's systems, the same system, its apps, the app.
  EXPECT_EQ(Entries(systemList), QStringList({"Home Computer", "NES", "==Todas las apps=="}));
  EXPECT_EQ(Selected(systemList), "Home Computer");
  EXPECT_EQ(Entries(appList), QStringList({"Micro", "==Descargar mas apps=="}));
  EXPECT_EQ(Selected(appList), "Micro");

  // The download entry, and a name whose record has gone, open the editor for a new app.
  for (const auto& [row, name] : {std::pair{3, QString()}, std::pair{0, QString("Micro")}}) {
    // The record goes from the disk and the core while the window's list still shows its entry. In
    // the second pass the file is already gone, and removing it again does nothing.
    std::filesystem::remove(folder.Data("applist/1.ini"));
    folder.core().LoadApps();
    appList->setCurrentRow(row);
    dialogs.exec = [&](QDialog*) {
      filled = {app_editor->nameEdit->text(), app_editor->executableEdit->text(),
                app_editor->parametersEdit->text()};
      return int{QDialog::Rejected};
    };
    QTest::mouseClick(window->findChild<QPushButton*>("addAppButton"), Qt::LeftButton);
    // With no record behind the name, the editor keeps the name, leaves the program empty and
    // offers the default parameters %1:s.
    EXPECT_EQ(filled, QStringList({name, "", "%1:s"}));
  }
}

TEST_F(MainWindowTest, SystemEditorOpensOnTheRecordTheEntryStandsFor) {
  // A second system called NES, told from the first only by its extension. An editor that looked
  // its record up by name would open the wrong one.
  WriteFile(folder.Data("syslist/5.ini"), "[VLM]\r\nSysName=NES\r\nSysExtensions=.fds\r\n");
  Open();
  fileEdit->setText("/roms/disk.FDS");
  // The third record claims .nes and .ROM but not .fds, so the one NES listed here is the fifth.
  ASSERT_EQ(Entries(systemList), QStringList({"NES", "==Todas las apps=="}));
  QStringList filled;
  dialogs.exec = [&](QDialog*) {
    filled = {system_editor->nameEdit->text(), system_editor->extensionsEdit->text()};
    return int{QDialog::Accepted};
  };
  QTest::mouseClick(window->findChild<QPushButton*>("addSystemButton"), Qt::LeftButton);
  // The fifth record, not the third that has the same name.
  EXPECT_EQ(filled, QStringList({"NES", ".fds"}));
  EXPECT_EQ(Entries(systemList), QStringList({"NES", "==Todas las apps=="}));
  EXPECT_EQ(Selected(systemList), "NES");
}

TEST_F(MainWindowTest, AppEditorShowsAHandWrittenRecordsTagsAsTheyMatch) {
  // The tags stand without quotes, so each word is a tag of its own, unlike "Home Computer" in the
  // first app's record, which is quoted and stays whole.
  WriteFile(folder.Data("applist/4.ini"),
            "[VLM]\r\nAppName=Snes\r\nAppTags=Super Nintendo Entertainment System\r\n");
  Open();
  appList->setCurrentRow(3);
  ASSERT_EQ(Selected(appList), "Snes");
  QString tags;
  dialogs.exec = [&](QDialog*) {
    tags = app_editor->tagsEdit->text();
    return int{QDialog::Rejected};
  };
  QTest::mouseClick(window->findChild<QPushButton*>("addAppButton"), Qt::LeftButton);
  // The four words come back in alphabetical order and parted by commas.
  EXPECT_EQ(tags, "Entertainment, Nintendo, Super, System");
}

TEST_F(MainWindowTest, ADeletedAppOrSystemLeavesTheRestInPlace) {
  Open(QString::fromStdString(rom));
  systemList->setCurrentRow(1);
  appList->setCurrentRow(0);
  ASSERT_EQ(Selected(appList), "Nestor");
  // The editor deletes the app's record and closes with OK.
  dialogs.exec = [&](QDialog*) {
    // Does what the editor's delete button leads to: the record's file goes and the core reads the
    // apps again before the dialog closes.
    std::filesystem::remove(folder.Data("applist/2.ini"));
    folder.core().LoadApps();
    return int{QDialog::Accepted};
  };
  QTest::mouseClick(window->findChild<QPushButton*>("addAppButton"), Qt::LeftButton);
  EXPECT_EQ(Selected(systemList), "NES");
  // Nestor was the only app of NES, so the list falls back to its two entries for no apps, and
  // none of them is selected.
  EXPECT_EQ(Entries(appList).size(), 2);
  EXPECT_EQ(Entries(appList).last(), "==Descargar mas apps==");
  EXPECT_TRUE(appList->selectedItems().isEmpty());

  // The selected system is deleted: the file's first system with an app takes its place.
  dialogs.exec = [&](QDialog*) {
    std::filesystem::remove(folder.Data("syslist/3.ini"));
    folder.core().LoadSystems();
    return int{QDialog::Accepted};
  };
  QTest::mouseClick(window->findChild<QPushButton*>("addSystemButton"), Qt::LeftButton);
  EXPECT_EQ(Entries(systemList), QStringList({"Home Computer", "==Todas las apps=="}));
  // The file still ends in .rom, and with NES gone Home Computer is the one system left that
  // claims it.
  EXPECT_EQ(Selected(systemList), "Home Computer");
  EXPECT_EQ(Entries(appList), QStringList({"Micro", "==Descargar mas apps=="}));
}

TEST_F(MainWindowTest, TheFirstSystemWithAnAppIsChosenAndThoseWithoutAreGreyed) {
  // The name 0.ini puts this system first in the catalog. It claims .rom but has no app, so being
  // first is not enough to be selected.
  WriteFile(folder.Data("syslist/0.ini"), "[VLM]\r\nSysName=Atari 2600\r\nSysExtensions=.rom\r\n");
  Open(QString::fromStdString(rom));
  // The order stays the catalog's.
  EXPECT_EQ(Entries(systemList),
            QStringList({"Atari 2600", "Home Computer", "NES", "==Todas las apps=="}));
  EXPECT_EQ(Selected(systemList), "Home Computer");
  // Atari 2600 is greyed, while Home Computer and NES, which both have an app, share the ordinary
  // colour.
  EXPECT_NE(systemList->item(0)->foreground(), systemList->item(1)->foreground());
  EXPECT_EQ(systemList->item(1)->foreground(), systemList->item(2)->foreground());

  // A file whose systems have no app at all stays on the first of them.
  fileEdit->setText("/roms/game.lnx");
  // Lynx is the only system for .lnx and has no app; it is selected all the same, rather than the
  // all-apps entry.
  EXPECT_EQ(Selected(systemList), "Lynx");
}

TEST_F(MainWindowTest, InstallingAPackageReloadsBothLists) {
  Open();
  const std::string package = folder.root.Join("downloads/Super Emu.valmora");
  std::filesystem::create_directories(folder.root.path() / "downloads");
  // The package holds one app record, one system record and a program, in folders named like those
  // of the data folder. One install must therefore refresh both lists.
  testing::WritePackage(package, {{"applist/super.ini", "[VLM]\r\nAppName=Super\r\n"},
                                  {"syslist/super.ini", "[VLM]\r\nSysName=Superbox\r\n"},
                                  {"app/super/run", "#!/bin/sh\n"}});
  dialogs.files.push_back(QString::fromStdString(package));
  QTest::mouseClick(window->findChild<QPushButton*>("installAppButton"), Qt::LeftButton);
  EXPECT_EQ(dialogs.file_filters.back(), "Valmora (*.valmora)");
  EXPECT_TRUE(Entries(appList).contains("Super"));
  EXPECT_TRUE(Entries(systemList).contains("Superbox"));
  ASSERT_EQ(folder.messages.shown.size(), 1u);
  EXPECT_EQ(folder.messages.shown[0].kind, MessageKind::Information);
}

TEST_F(MainWindowTest, APackageDroppedOrGivenIsOfferedForInstallation) {
  // The extension is in capitals to show that a package is recognised whatever its case.
  const std::string package = folder.root.Join("downloads/Super Emu.VALMORA");
  std::filesystem::create_directories(folder.root.path() / "downloads");
  testing::WritePackage(package, {{"applist/super.ini", "[VLM]\r\nAppName=Super\r\n"}});
  // No keeps the package in the file box, as any other file.
  dialogs.answers = {false};
  Open(QString::fromStdString(package));
  EXPECT_THAT(dialogs.questions, ElementsAre("¿Instalar la aplicación del paquete \"" +
                                             QString::fromStdString(package) + "\"?"));
  EXPECT_EQ(fileEdit->text().toStdString(), package);
  // A negative index means that no app has that name.
  EXPECT_LT(folder.core().IndexOfApp("Super"), 0);

  // Yes installs it as the install button does.
  dialogs.answers = {true};
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(package))});
  // Emptied first, so that an empty box after the drop proves that an installed package is not put
  // into it.
  fileEdit->clear();
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &drop);
  EXPECT_EQ(dialogs.questions.size(), 2u);
  EXPECT_EQ(fileEdit->text(), "");
  EXPECT_GE(folder.core().IndexOfApp("Super"), 0);
  ASSERT_EQ(folder.messages.shown.size(), 1u);
  // The message takes the name from the package's file, "Super Emu", not from the record inside,
  // which is called "Super".
  EXPECT_EQ(folder.messages.shown[0].text, "La aplicación \"Super Emu\" ha sido instalada.");
}

TEST_F(MainWindowTest, TheHeaderBandContinuesThePicturesEdgeAcrossAWideWindow) {
  QImage picture(40, 174, QImage::Format_RGB32);
  picture.fill(Qt::green);
  // The last column, 39, is blue in rows 0 to 86 and yellow from 87 on, while the rest is green.
  // The band can only show blue or yellow beyond the picture by repeating this column.
  for (int y = 0; y < picture.height(); ++y) {
    picture.setPixelColor(39, y, y < 87 ? Qt::blue : Qt::yellow);
  }
  picture.save(QString::fromStdString(header_path));
  MainWindow& main_window = Open();
  // The window opens maximized, and a size set by hand holds only in the normal state.
  main_window.setWindowState(Qt::WindowNoState);
  main_window.resize(1920, 600);
  auto* band = main_window.findChild<QWidget*>("headerPicture");
  // Lets the new size reach the band before it is drawn into an image.
  QApplication::processEvents();
  const QImage shown = band->grab().toImage();
  ASSERT_EQ(shown.width(), 1920);
  // The picture itself at its natural size, then its last column to the right edge.
  EXPECT_EQ(shown.pixelColor(20, 10), QColor(Qt::green));
  // Column 39 is the picture's own edge, 40 the first one past it and 1919 the last of the window.
  // Row 10 lies in the blue half and row 150 in the yellow one.
  for (const int x : {39, 40, 1000, 1919}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(shown.pixelColor(x, 10), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(x, 150), QColor(Qt::yellow));
  }
}

TEST_F(MainWindowTest, FindEmulatorsTellsWhatItAddedAndListsItForTheChosenSystem) {
  // The definition names a program for Linux and one for Windows; the file created below has the
  // Linux name.
  WriteFile(folder.Data("sys/emulators/Fami.ini"),
            "[Emulator]\r\nName=Fami\r\nLinuxPrograms=fami\r\nWindowsPrograms=fami.exe\r\n"
            "Parameters=%1:s\r\nSystems=NES\r\n");
  WriteFile(folder.root.Join("bin/fami"), "#!/bin/sh\n");
  folder.platform.emulator_places.program_folders = {folder.root.Join("bin")};
  Open();
  // NES is chosen before the search, because the test wants the found app to appear in the list of
  // the system already selected.
  systemList->setCurrentRow(2);
  QTest::mouseClick(window->findChild<QPushButton*>("findEmulatorsButton"), Qt::LeftButton);
  EXPECT_THAT(folder.messages.Texts(), ElementsAre("Apps agregadas: \"Fami\""));
  EXPECT_EQ(Selected(systemList), "NES");
  EXPECT_THAT(Entries(appList), ElementsAre("Nestor", "Fami", "==Descargar mas apps=="));
}

}  // namespace
}  // namespace valmora
