// What a new user meets in the window: the hints of an empty window, and the notices of the
// first start inside the shown window rather than in boxes before it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "support/access_rights.h"
#include "support/data_folder.h"
#include "windows/fake_dialogs.h"
#include "windows/list_entries.h"
#include "windows/list_selection.h"
#include "windows/main_window.h"

namespace valmora {
namespace {

using testing::DataFolder;
using testing::FakeDialogs;
using testing::WriteFile;

// Two systems and no apps yet, with an emulator for NES installed where the platform says to
// look, as at the first start on a machine that has one.
class FirstStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(folder.Data("syslist/1.ini"), "[VLM]\r\nSysName=Lynx\r\nSysExtensions=.lnx\r\n");
    WriteFile(folder.Data("syslist/2.ini"), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");
    WriteFile(folder.Data("sys/emulators/Fami.ini"),
              "[Emulator]\r\nName=Fami\r\nLinuxPrograms=fami\r\nWindowsPrograms=fami.exe\r\n"
              "Parameters=%1:s\r\nSystems=NES\r\n");
    WriteFile(folder.root.Join("bin/fami"), "#!/bin/sh\n");
    folder.platform.emulator_places.program_folders = {folder.root.Join("bin")};
    WriteFile(game, "");
    // The header picture, whose absence the window would tell in a message of its own.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    std::filesystem::create_directories(folder.root.path() / "valmora/sys/skins/VLM");
    picture.save(QString::fromStdString(folder.Data("sys/skins/VLM/header.png")));
  }

  void Open(const QString& file = {}) {
    window = std::make_unique<MainWindow>(folder.Start(), dialogs, file);
    window->show();
    systemList = window->findChild<QListWidget*>("systemList");
    appList = window->findChild<QListWidget*>("appList");
    noticeBar = window->findChild<QWidget*>("noticeBar");
    noticeText = window->findChild<QLabel*>("noticeText");
  }

  DataFolder folder;
  FakeDialogs dialogs;
  const std::string game = folder.root.Join("games/a.nes");
  std::unique_ptr<MainWindow> window;
  QListWidget* systemList = nullptr;
  QListWidget* appList = nullptr;
  QWidget* noticeBar = nullptr;
  QLabel* noticeText = nullptr;
};

TEST_F(FirstStartTest, TheEmptyWindowSaysWhatToDoNext) {
  Open();
  EXPECT_EQ(window->findChild<QLineEdit*>("fileEdit")->placeholderText(),
            "Elige o suelta un archivo de juego");
  EXPECT_THAT(
      testing::Entries(appList),
      ::testing::ElementsAre("Aún no hay ninguna app: elige \"==Descargar mas apps==\" o pulsa "
                             "\"Buscar emuladores...\".",
                             "==Descargar mas apps=="));
  systemList->setCurrentRow(1);
  EXPECT_THAT(testing::Entries(appList),
              ::testing::ElementsAre(
                  "Aún no hay ninguna app para \"NES\": elige \"==Descargar mas apps==\" "
                  "o pulsa \"Buscar emuladores...\".",
                  "==Descargar mas apps=="));
  EXPECT_EQ(appList->item(0)->flags(), Qt::NoItemFlags);
  // Enter passes the line by, to the entry that offers emulators for the system.
  QTest::keyClick(systemList, Qt::Key_Return);
  EXPECT_EQ(SelectedText(appList), "==Descargar mas apps==");
  EXPECT_FALSE(noticeBar->isVisible());
}

TEST_F(FirstStartTest, WhatTheSearchAddedIsToldInTheShownWindowAndListed) {
  Open(QString::fromStdString(game));
  EXPECT_TRUE(appList->item(0)->text().startsWith("Aún no hay ninguna app para \"NES\""));
  window->ShowStartNotices();
  EXPECT_TRUE(noticeBar->isVisible());
  EXPECT_EQ(noticeText->text(), "Apps agregadas: \"Fami\"");
  EXPECT_TRUE(folder.messages.shown.empty());
  EXPECT_TRUE(dialogs.shown.empty());
  // The chosen file is shown again with the app found for it, ready for Enter.
  EXPECT_EQ(SelectedText(systemList), "NES");
  EXPECT_EQ(SelectedText(appList), "Fami");

  QTest::mouseClick(window->findChild<QToolButton*>("closeNoticeButton"), Qt::LeftButton);
  EXPECT_FALSE(noticeBar->isVisible());
  // The next start has nothing to tell.
  Open();
  window->ShowStartNotices();
  EXPECT_FALSE(noticeBar->isVisible());
}

TEST_F(FirstStartTest, ADataFolderThatCannotBeWrittenIsToldOnceAndNotSearched) {
  if (!testing::PermissionBitsHold()) {
    GTEST_SKIP() << "folder permissions do not hold for this process";
  }
  for (const char* name : {"sys", "applist"}) {
    std::filesystem::permissions(folder.root.path() / "valmora" / name,
                                 std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  }
  Open();
  window->ShowStartNotices();
  EXPECT_TRUE(noticeBar->isVisible());
  EXPECT_TRUE(noticeText->text().startsWith("Valmora no puede escribir en su carpeta de datos"))
      << noticeText->text().toStdString();
  EXPECT_TRUE(folder.messages.shown.empty());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.Data("applist/Fami.ini")));
  EXPECT_EQ(testing::Entries(appList).size(), 2);
}

}  // namespace
}  // namespace valmora
