// The editors saving onto a full disk or read-only media (a real small file system as the
// data folder): the user is told the file could not be saved and why, the editor stays open
// for another try, and the old record is whole.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "support/data_folder.h"
#include "support/skip_or_fail.h"
#include "support/small_volume.h"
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
using ::testing::HasSubstr;
using testing::kVolumeTroubles;
using testing::ReadFile;
using testing::SmallVolume;
using ::testing::StartsWith;
using testing::VolumeTrouble;
using testing::WriteFile;

constexpr char kOldApp[] = "[VLM]\r\nAppName=Emu\r\nAppFolder=emu\r\nAppExecutable=emu\r\n";
constexpr char kOldSystem[] = "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n";

class EditorsOnTroubledVolume : public ::testing::TestWithParam<VolumeTrouble> {
 protected:
  void SetUp() override {
    if (!volume.mounted()) {
      return testing::SkipOrFailUnderCi(volume.why_not());
    }
    for (const char* name : {"app/emu", "sys", "applist", "syslist"}) {
      fs::create_directories(folder.root.path() / "valmora" / name);
    }
    WriteFile(folder.Data("applist/Emu.ini"), kOldApp);
    WriteFile(folder.Data("syslist/NES.ini"), kOldSystem);
    Core& core = folder.Start();
    category_picker = std::make_unique<CategoryPicker>(core);
    app_editor = std::make_unique<AppEditor>(core, dialogs, *category_picker);
    system_editor = std::make_unique<SystemEditor>(core, dialogs);
    volume.Cause(GetParam());
  }

  // The one message shown since the last call, which must say that `record` was not saved
  // and why.
  void ExpectNotSaved(const std::string& record) {
    const std::vector<std::string> messages = folder.messages.Texts();
    folder.messages.shown.clear();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], StartsWith("No se puede guardar \"" + folder.Data(record) + "\".\n"));
    EXPECT_THAT(messages[0], HasSubstr(GetParam().reason));
  }

  DataFolder folder;
  SmallVolume volume{folder.root.path() / "valmora", 64 * 1024};
  FakeDialogs dialogs;
  std::unique_ptr<CategoryPicker> category_picker;
  std::unique_ptr<AppEditor> app_editor;
  std::unique_ptr<SystemEditor> system_editor;
};

TEST_P(EditorsOnTroubledVolume, SaveIsRefusedAloudAndTheEditorStaysOpen) {
  app_editor->nameEdit->setText("Emu");
  app_editor->executableEdit->setText("emu2");
  app_editor->folderEdit->setText("emu");
  app_editor->parametersEdit->setText("%1:s");
  QTest::mouseClick(app_editor->findChild<QPushButton*>("addButton"), Qt::LeftButton);
  ExpectNotSaved("applist/Emu.ini");
  EXPECT_NE(app_editor->result(), QDialog::Accepted);

  for (const char* name : {"NES", "SNES"}) {
    SCOPED_TRACE(name);
    system_editor->nameEdit->setText(name);
    system_editor->extensionsEdit->setText(".sfc");
    QTest::mouseClick(system_editor->findChild<QPushButton*>("addButton"), Qt::LeftButton);
    ExpectNotSaved("syslist/" + std::string(name) + ".ini");
    EXPECT_NE(system_editor->result(), QDialog::Accepted);
  }

  EXPECT_EQ(ReadFile(folder.Data("applist/Emu.ini")), kOldApp);
  EXPECT_EQ(ReadFile(folder.Data("syslist/NES.ini")), kOldSystem);
  EXPECT_FALSE(fs::exists(folder.Data("syslist/SNES.ini")));
  EXPECT_THAT(folder.core().Apps().size(), 1u);
  EXPECT_THAT(folder.core().Systems().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Volumes, EditorsOnTroubledVolume, ::testing::ValuesIn(kVolumeTroubles),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace valmora
