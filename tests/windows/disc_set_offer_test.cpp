// A disc of a game whose other discs lie beside it: the window offers once, in its notice band,
// to write their playlist and choose it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "support/data_folder.h"
#include "windows/fake_dialogs.h"
#include "windows/main_window.h"

namespace valmora {
namespace {

using testing::DataFolder;
using testing::FakeDialogs;
using testing::ReadFile;
using testing::WriteFile;

class DiscSetOfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(folder.Data("syslist/PlayStation.ini"),
              "[VLM]\r\nSysName=PlayStation\r\nSysExtensions=.cue,.m3u\r\n");
    for (const char* game : {"games/Myst (Disc 2).cue", "games/Myst (Disc 1).cue", "games/a.cue"}) {
      WriteFile(folder.root.Join(game), "");
    }
  }

  void Open() {
    window = std::make_unique<MainWindow>(folder.Start(), dialogs, QString());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    noticeBar = window->findChild<QWidget*>("noticeBar");
    noticeText = window->findChild<QLabel*>("noticeText");
    actionButton = window->findChild<QPushButton*>("noticeActionButton");
    fileEdit = window->findChild<QLineEdit*>("fileEdit");
  }

  void Choose(const char* game) {
    dialogs.files.push_back(QString::fromStdString(folder.root.Join(game)));
    QTest::mouseClick(window->findChild<QWidget*>("openFileButton"), Qt::LeftButton);
  }

  bool Offers() const { return noticeBar->isVisible() && actionButton->isVisible(); }

  DataFolder folder;
  FakeDialogs dialogs;
  std::unique_ptr<MainWindow> window;
  QWidget* noticeBar = nullptr;
  QLabel* noticeText = nullptr;
  QPushButton* actionButton = nullptr;
  QLineEdit* fileEdit = nullptr;
};

TEST_F(DiscSetOfferTest, TheButtonWritesThePlaylistAndChoosesIt) {
  Open();
  Choose("games/Myst (Disc 1).cue");
  ASSERT_TRUE(Offers());
  EXPECT_EQ(noticeText->text().toStdString(),
            "Este juego tiene 2 discos. Valmora puede escribir junto a ellos la lista de discos "
            "\"Myst.m3u\" y elegirla: el emulador cambiará de disco cuando el juego lo pida.");
  const std::string playlist = folder.root.Join("games/Myst.m3u");
  EXPECT_FALSE(std::filesystem::exists(playlist));

  // Reached with Tab after the file's buttons, and with its Alt key.
  window->findChild<QWidget*>("clearFileButton")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), actionButton);
  const QString caption = actionButton->text();
  const qsizetype mark = caption.indexOf('&');
  ASSERT_GE(mark, 0);
  QTest::keyClick(window.get(), caption.at(mark + 1).toLower().toLatin1(), Qt::AltModifier);
  // A button's key clicks it a moment later, as a click would look.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !noticeBar->isVisible(); }));
  EXPECT_EQ(ReadFile(playlist), "Myst (Disc 1).cue\nMyst (Disc 2).cue\n");
  EXPECT_EQ(fileEdit->text().toStdString(), playlist);

  Choose("games/Myst (Disc 2).cue");
  EXPECT_FALSE(noticeBar->isVisible());
}

TEST_F(DiscSetOfferTest, ClosingTheBandDeclinesForGood) {
  Open();
  Choose("games/Myst (Disc 2).cue");
  ASSERT_TRUE(Offers());
  // Another file withdraws the offer, which was made all the same.
  Choose("games/a.cue");
  EXPECT_FALSE(noticeBar->isVisible());
  Choose("games/Myst (Disc 1).cue");
  EXPECT_FALSE(noticeBar->isVisible());

  window.reset();
  WriteFile(folder.root.Join("games/Riven (Disc 1).cue"), "");
  WriteFile(folder.root.Join("games/Riven (Disc 2).cue"), "");
  Open();
  Choose("games/Myst (Disc 1).cue");
  EXPECT_FALSE(noticeBar->isVisible());
  Choose("games/Riven (Disc 2).cue");
  ASSERT_TRUE(Offers());
  QTest::mouseClick(window->findChild<QToolButton*>("closeNoticeButton"), Qt::LeftButton);
  Choose("games/Riven (Disc 1).cue");
  EXPECT_FALSE(noticeBar->isVisible());
  EXPECT_FALSE(std::filesystem::exists(folder.root.Join("games/Myst.m3u")));
  EXPECT_FALSE(std::filesystem::exists(folder.root.Join("games/Riven.m3u")));
}

TEST_F(DiscSetOfferTest, APlaylistThatCannotBeWrittenIsToldInTheBand) {
  Open();
  Choose("games/Myst (Disc 1).cue");
  ASSERT_TRUE(Offers());
  const std::string playlist = folder.root.Join("games/Myst.m3u");
  std::filesystem::create_directory(playlist);
  QTest::mouseClick(actionButton, Qt::LeftButton);
  EXPECT_TRUE(noticeBar->isVisible());
  EXPECT_FALSE(actionButton->isVisible());
  EXPECT_TRUE(noticeText->text().startsWith(
      QString::fromStdString("No se puede escribir la lista de discos \"" + playlist + "\": ")))
      << noticeText->text().toStdString();
  EXPECT_EQ(fileEdit->text().toStdString(), folder.root.Join("games/Myst (Disc 1).cue"));
  EXPECT_TRUE(std::filesystem::is_directory(playlist));
}

}  // namespace
}  // namespace valmora
