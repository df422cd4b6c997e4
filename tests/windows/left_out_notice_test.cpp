// What the window says about the files it could not read: the header picture, and the record
// files the catalog left out, told once in the notice band at start and after an install.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/read_limits.h"
#include "support/data_folder.h"
#include "support/hostile_files.h"
#include "support/test_package.h"
#include "windows/fake_dialogs.h"
#include "windows/main_window.h"
#include "windows/png_picture.h"

namespace valmora {
namespace {

using testing::DataFolder;
using testing::FakeDialogs;
using ::testing::HasSubstr;
using testing::HostileFile;
using testing::HostileFiles;
using testing::RunGuarded;
using testing::TempFolder;
using testing::WriteFile;

// Each file is made in a folder of its own and read under RunGuarded, which must give back an
// empty text. The reading passes only when there is no image and the reported problem is the one
// expected of that file.
TEST(HeaderPicture, AFileThatIsNotAPictureOfItsSizeIsRefusedAtOnce) {
  for (const HostileFile& hostile : HostileFiles()) {
    SCOPED_TRACE(hostile.name);
    TempFolder folder;
    const std::string path =
        hostile.make(folder.Join("sys/skins/VLM/header.png"), kMostHeaderPictureBytes);
    // No path means that no file was made for this case, so there is nothing to read.
    if (path.empty()) {
      continue;
    }
    EXPECT_EQ(RunGuarded(20,
                         [&] {
                           const PngPicture picture = ReadPngPicture(path);
                           return picture.image.isNull() && picture.file.problem == hostile.problem;
                         }),
              "");
  }
}

// SetUp only writes files; the core and the window start in Open, so that a test can first add the
// records it wants left out.
class LeftOutNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(folder.Data("syslist/NES.ini"), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");
    WriteFile(folder.Data("applist/Fami.ini"), "[VLM]\r\nAppName=Fami\r\nAppTags=NES\r\n");
    // The header picture, whose absence the window would tell in a message of its own.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // QImage does not create folders when it saves, so the picture's folder must exist first.
    std::filesystem::create_directories(folder.root.path() / "valmora/sys/skins/VLM");
    picture.save(QString::fromStdString(folder.Data("sys/skins/VLM/header.png")));
  }

  // The notices are asked for once the window is shown, and the band and its label are looked up
  // for the tests to read.
  void Open() {
    window = std::make_unique<MainWindow>(folder.Start(), dialogs, QString());
    window->show();
    window->ShowStartNotices();
    noticeBar = window->findChild<QWidget*>("noticeBar");
    noticeText = window->findChild<QLabel*>("noticeText");
  }

  DataFolder folder;
  FakeDialogs dialogs;
  std::unique_ptr<MainWindow> window;
  QWidget* noticeBar = nullptr;
  QLabel* noticeText = nullptr;
};

TEST_F(LeftOutNoticeTest, TheStartTellsOnceWhichRecordFilesWereLeftOutAndWhy) {
  WriteFile(folder.Data("applist/Zero.ini"), "[VLM]\r\n");
  // Grows the file to one byte over the limit, the smallest size that is refused.
  std::filesystem::resize_file(folder.Data("applist/Zero.ini"), kMostIniFileBytes + 1);
  // The length is given because the text holds a zero byte, where a plain literal would end.
  WriteFile(folder.Data("syslist/Noise.ini"), std::string("\xC3\x28\x00\xFF", 4));
  WriteFile(folder.Data("syslist/Nameless.ini"), "[VLM]\r\nSysExtensions=.nls\r\n");
  Open();

  ASSERT_TRUE(noticeBar->isVisible());
  EXPECT_EQ(noticeText->text().toStdString(),
            "Valmora ha dejado fuera de sus listas 2 archivos de registro:\n"
            "\"applist/Zero.ini\": ocupa 1,0 MB, demasiado para un archivo de su clase\n"
            "\"syslist/Noise.ini\": no es texto: ni UTF-8 ni UTF-16 con marca de orden de bytes\n"
            "Todos los detalles están en \"" +
                folder.core().GetLeftOutLogPath() + "\".");
  // The notice names the file by its place in the data folder, while the log holds its full path.
  EXPECT_THAT(testing::ReadFile(folder.core().GetLeftOutLogPath()),
              HasSubstr(folder.Data("applist/Zero.ini")));
  // A record without a name is listed by its file's.
  EXPECT_EQ(folder.core().Systems().size(), 2u);
  // "Nameless" comes before "NES" in the catalog, and the record refused as noise is not counted.
  EXPECT_EQ(folder.core().Systems()[0].SysName, "Nameless");
  EXPECT_TRUE(folder.messages.shown.empty());
}

TEST_F(LeftOutNoticeTest, AnInstallThatBringsAnUnreadableRecordTellsIt) {
  Open();
  // Nothing was left out at the start, so a band seen later must come from the install.
  EXPECT_FALSE(noticeBar->isVisible());
  const std::string package = folder.root.Join("Noise.valmora");
  testing::WritePackage(package, {{"applist/Noise.ini", std::string("\xFE\xFF\xD8\x00", 4)}});
  dialogs.files.push_back(QString::fromStdString(package));
  QTest::mouseClick(window->findChild<QPushButton*>("installAppButton"), Qt::LeftButton);

  ASSERT_TRUE(noticeBar->isVisible());
  EXPECT_THAT(noticeText->text().toStdString(), HasSubstr("\"applist/Noise.ini\": no es texto"));
}

}  // namespace
}  // namespace valmora
