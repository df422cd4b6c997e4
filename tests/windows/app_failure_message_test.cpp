// An app that fails at once, started from the main window for real: its end is learnt on
// another thread, and the message box comes up on the window's thread.

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/core.h"
#include "core/file_access.h"
#include "platform/platform.h"
#include "support/data_folder.h"
#include "support/scoped_variable.h"
#include "windows/fake_dialogs.h"
#include "windows/main_window.h"
#include "windows/qt_message_sink.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using testing::FakeDialogs;
using testing::ReadFileOnceItEndsWith;
using testing::ScopedVariable;
using testing::WriteFile;

struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QStringList buttons;
};

TEST(AppFailureMessage, ShowsTheAppItsStatusItsLastLinesAndItsLogOverTheWindow) {
  DataFolder folder;
  const std::string program = folder.Data("app/Broken/run");
  WriteFile(program,
            "#!/bin/sh\necho \"reading $1\"\necho 'Unrecognized file format.' >&2\nexit 3\n");
  fs::permissions(PathFromUtf8(program), fs::perms::owner_all);
  WriteFile(folder.Data("applist/Broken.ini"),
            "[VLM]\r\nAppName=Broken\r\nAppFolder=Broken\r\nAppExecutable=run\r\n"
            "AppParameters=%1:s\r\nAppTags=Lynx\r\n");
  WriteFile(folder.Data("syslist/Lynx.ini"), "[VLM]\r\nSysName=Lynx\r\nSysExtensions=.lnx\r\n");
  const std::string rom = folder.root.Join("game.lnx");
  WriteFile(rom, "rom");
  QImage header(20, 10, QImage::Format_RGB32);
  header.fill(Qt::green);
  fs::create_directories(PathFromUtf8(folder.Data("sys/skins/VLM")));
  header.save(QString::fromStdString(folder.Data("sys/skins/VLM/header.png")));
  // The desktop's opener, standing in for the editor a user would see.
  const std::string opened = folder.root.Join("opened");
  const std::string opener = folder.root.Join("bin/xdg-open");
  WriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + opened + "'\n");
  fs::permissions(PathFromUtf8(opener), fs::perms::owner_all);
  const ScopedVariable path("PATH", folder.root.Join("bin") + ":" + std::getenv("PATH"));

  const std::unique_ptr<Platform> platform = CreateSystemPlatform();
  const std::unique_ptr<Core> core = folder.StartOn(*platform);
  core->LoadSystems();
  FakeDialogs dialogs;
  std::vector<ShownBox> boxes;
  dialogs.exec = [&](QDialog* dialog) {
    const auto* box = qobject_cast<QMessageBox*>(dialog);
    if (box == nullptr) {
      return int{QDialog::Rejected};
    }
    ShownBox shown{box->windowTitle(), box->text(), box->icon(), {}};
    QPushButton* open_log = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      shown.buttons.append(button->text());
      if (button->text() == "Abrir el registro") {
        open_log = qobject_cast<QPushButton*>(button);
      }
    }
    boxes.push_back(shown);
    if (open_log != nullptr) {
      open_log->click();
    }
    return int{QMessageBox::Ok};
  };
  // As at start-up: the window's messages take the sink the core was given before it.
  QtMessageSink messages(dialogs);
  core->SetMessageSink(messages);
  MainWindow window(*core, dialogs, QString::fromStdString(rom));
  window.show();

  auto* appList = window.findChild<QListWidget*>("appList");
  ASSERT_EQ(appList->count(), 2);
  appList->setFocus();
  appList->setCurrentRow(0);
  QTest::keyClick(appList, Qt::Key_Enter);
  // The window stays responsive meanwhile: the box arrives through its event loop.
  QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), size_t{1}, 8000);
  core->DetachMessageSink();

  EXPECT_EQ(boxes[0].title, "Valmora 1.3 (64-bit)");
  EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
  // The box lets long paths wrap after each separator; the words are what the user reads.
  const QString words = QString(boxes[0].text).remove(QChar(0x200B));
  EXPECT_EQ(words.toStdString(),
            "La aplicación \"Broken\" terminó con un error al poco de empezar.\r\ncódigo de salida "
            "3:\r\n\r\nreading " +
                rom +
                "\nUnrecognized file format.\r\n\r\nLa salida completa de la aplicación está en "
                "\"" +
                folder.Data("logs/Broken.log") + "\".");
  EXPECT_TRUE(boxes[0].buttons.contains("Abrir el registro"))
      << boxes[0].buttons.join(", ").toStdString();
  EXPECT_EQ(ReadFileOnceItEndsWith(opened, "\n"), folder.Data("logs/Broken.log") + "\n");
}

}  // namespace
}  // namespace valmora
