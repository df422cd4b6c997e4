// A file chosen in the window shows the system and app that play it, one Enter plays it once,
// and the window remembers what played it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <memory>

#include "support/data_folder.h"
#include "windows/fake_dialogs.h"
#include "windows/list_selection.h"
#include "windows/main_window.h"

namespace valmora {
namespace {

using testing::DataFolder;
using testing::FakeDialogs;
using testing::WriteFile;

// Two emulators for NES, one for Lynx, and game files of both in folders of their own.
class FilePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(folder.Data("syslist/1.ini"), "[VLM]\r\nSysName=Lynx\r\nSysExtensions=.lnx\r\n");
    WriteFile(folder.Data("syslist/2.ini"), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");
    for (const char* app : {"Fami", "Nestor"}) {
      WriteFile(folder.Data(std::string("applist/") + app + ".ini"),
                std::string("[VLM]\r\nAppName=") + app + "\r\nAppFolder=" + app +
                    "\r\nAppExecutable=run\r\nAppParameters=%1:s\r\nAppTags=NES\r\n");
      WriteFile(folder.Data(std::string("app/") + app + "/run"), "");
    }
    WriteFile(folder.Data("applist/Lynxy.ini"),
              "[VLM]\r\nAppName=Lynxy\r\nAppFolder=Fami\r\nAppExecutable=run\r\n"
              "AppParameters=%1:s\r\nAppTags=Lynx\r\n");
    for (const char* game : {"games/a.nes", "games/b.nes", "games/c.lnx"}) {
      WriteFile(folder.root.Join(game), "");
    }
  }

  void Open() {
    window = std::make_unique<MainWindow>(folder.Start(), dialogs, QString());
    window->MakeEditors();
    window->show();
    // Keys reach shortcuts only in the active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    systemList = window->findChild<QListWidget*>("systemList");
    appList = window->findChild<QListWidget*>("appList");
    fileEdit = window->findChild<QLineEdit*>("fileEdit");
  }

  // As the file button does: the dialog answers with the file.
  void ChooseWithTheButton(const std::string& game) {
    dialogs.files.push_back(QString::fromStdString(folder.root.Join(game)));
    QTest::mouseClick(window->findChild<QWidget*>("openFileButton"), Qt::LeftButton);
  }

  std::string Game(const char* game) const { return folder.root.Join(game); }

  DataFolder folder;
  FakeDialogs dialogs;
  std::unique_ptr<MainWindow> window;
  QListWidget* systemList = nullptr;
  QListWidget* appList = nullptr;
  QLineEdit* fileEdit = nullptr;
};

TEST_F(FilePlayTest, EveryFileChosenIsReadyForOneEnterAndTheAppPlayedIsChosenAgain) {
  Open();
  ChooseWithTheButton("games/a.nes");
  EXPECT_EQ(SelectedText(systemList), "NES");
  EXPECT_EQ(SelectedText(appList), "Fami");
  EXPECT_EQ(window->focusWidget(), appList);
  // The second emulator plays it.
  appList->setCurrentRow(1);
  QTest::keyClick(appList, Qt::Key_Return);
  ASSERT_EQ(folder.platform.started.size(), 1u);
  EXPECT_EQ(folder.platform.started[0].arguments, std::vector{Game("games/a.nes")});

  // Another file, chosen the same way, is ready too: its system's app is the one used last.
  ChooseWithTheButton("games/c.lnx");
  EXPECT_EQ(SelectedText(systemList), "Lynx");
  EXPECT_EQ(SelectedText(appList), "Lynxy");
  EXPECT_EQ(window->focusWidget(), appList);
  ChooseWithTheButton("games/b.nes");
  EXPECT_EQ(SelectedText(appList), "Nestor");
  QTest::keyClick(appList, Qt::Key_Return);
  EXPECT_EQ(folder.platform.started.size(), 2u);

  // A window started anew remembers, and the same file chosen twice is shown twice.
  window.reset();
  Open();
  ChooseWithTheButton("games/a.nes");
  appList->setCurrentRow(0);
  ChooseWithTheButton("games/a.nes");
  EXPECT_EQ(SelectedText(appList), "Nestor");
}

TEST_F(FilePlayTest, EnterTwiceStartsTheAppOnceAndAnotherAppStillStarts) {
  Open();
  ChooseWithTheButton("games/a.nes");
  QTest::keyClick(appList, Qt::Key_Return);
  QTest::keyClick(appList, Qt::Key_Return);
  EXPECT_EQ(folder.platform.started.size(), 1u);
  EXPECT_FALSE(window->findChild<QLabel*>("statusLabel")->text().isEmpty());
  appList->setCurrentRow(1);
  QTest::keyClick(appList, Qt::Key_Return);
  EXPECT_EQ(folder.platform.started.size(), 2u);
}

TEST_F(FilePlayTest, CtrlDMakesTheAppTheSystemsAndCtrlShiftDForgetsTheFile) {
  Open();
  ChooseWithTheButton("games/a.nes");
  appList->setCurrentRow(1);
  QTest::keyClick(appList, Qt::Key_D, Qt::ControlModifier);
  ChooseWithTheButton("games/b.nes");
  EXPECT_EQ(SelectedText(appList), "Nestor");
  EXPECT_TRUE(folder.platform.started.empty());

  // Played with Fami, then forgotten: the system's app comes back.
  appList->setCurrentRow(0);
  QTest::keyClick(appList, Qt::Key_Return);
  ChooseWithTheButton("games/b.nes");
  EXPECT_EQ(SelectedText(appList), "Fami");
  QTest::keyClick(appList, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(folder.core().Choices().FindFile(Game("games/b.nes")), nullptr);
  ChooseWithTheButton("games/b.nes");
  EXPECT_EQ(SelectedText(appList), "Fami");
}

TEST_F(FilePlayTest, RecentFilesListTheFilesPlayedNewestFirstAndTakeThemOff) {
  Open();
  for (const char* game : {"games/a.nes", "games/c.lnx"}) {
    ChooseWithTheButton(game);
    QTest::keyClick(appList, Qt::Key_Return);
  }
  std::filesystem::remove(Game("games/c.lnx"));
  QTest::keyClick(appList, Qt::Key_Down, Qt::AltModifier);
  auto* popup = window->findChild<QWidget*>("recentFilesPopup");
  auto* list = window->findChild<QListWidget*>("recentFileList");
  ASSERT_TRUE(popup->isVisible());
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text().toStdString(), Game("games/c.lnx"));
  EXPECT_EQ(list->item(1)->text().toStdString(), Game("games/a.nes"));
  // The file that is gone is greyed, and Delete takes it off the list and the memory.
  EXPECT_NE(list->item(0)->foreground(), list->item(1)->foreground());
  QTest::keyClick(list, Qt::Key_Delete);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(folder.core().Choices().Files().size(), 1u);
  // Enter chooses the other, with the system and app that played it.
  fileEdit->clear();
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(fileEdit->text().toStdString(), Game("games/a.nes"));
  EXPECT_EQ(SelectedText(systemList), "NES");
  EXPECT_EQ(SelectedText(appList), "Fami");
}

}  // namespace
}  // namespace valmora
