// A catalog of a hundred thousand records: it loads whole, the main window lists it, and the
// window still answers events. The bounds are generous; they tell a hang from a slow machine,
// and speed itself is measured by the benchmarks.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/data_folder.h"
#include "windows/app_editor.h"
#include "windows/category_picker.h"
#include "windows/fake_dialogs.h"
#include "windows/main_window.h"
#include "windows/system_editor.h"

namespace valmora {
namespace {

using testing::DataFolder;
using testing::FakeDialogs;

constexpr int kApps = 99'900;
constexpr int kSystems = 100;
constexpr int kAnswerWithinMs = 30'000;

// File names padded to one width, so that catalog order is the order of the numbers.
void WriteRecord(const DataFolder& folder, const char* list, char kind, int number,
                 const std::string& text) {
  std::string name = std::to_string(number);
  name.insert(0, 6 - name.size(), '0');
  std::ofstream(folder.Data(list + std::string("/") + kind + name + ".ini"), std::ios::binary)
      << text;
}

// Where a list does not show `expected`, entry for entry; empty when it does. A hundred
// thousand entries are too many to print whole.
std::string FirstDifference(const QListWidget* list, const std::vector<std::string>& expected) {
  for (size_t row = 0; row < expected.size(); ++row) {
    const QListWidgetItem* item = list->item(static_cast<int>(row));
    const std::string shown = item != nullptr ? item->text().toStdString() : "(nothing)";
    if (shown != expected[row]) {
      return "entry " + std::to_string(row) + " shows \"" + shown + "\" instead of \"" +
             expected[row] + "\"";
    }
  }
  if (list->count() != static_cast<int>(expected.size())) {
    return std::to_string(list->count()) + " entries instead of " + std::to_string(expected.size());
  }
  return "";
}

// The names numbered first, first + step, ... below `end`, then `last`.
std::vector<std::string> Numbered(const std::string& name, int first, int step, int end,
                                  const std::string& last) {
  std::vector<std::string> names;
  for (int number = first; number < end; number += step) {
    names.push_back(name + " " + std::to_string(number));
  }
  names.push_back(last);
  return names;
}

// True when an event posted now is handled before the bound.
bool Answers() {
  bool answered = false;
  QTimer::singleShot(0, [&answered] { answered = true; });
  return QTest::qWaitFor([&answered] { return answered; }, kAnswerWithinMs);
}

TEST(LargeCatalog, HundredThousandRecordsLoadAndTheWindowAnswers) {
  DataFolder folder;
  for (int i = 0; i < kSystems; ++i) {
    WriteRecord(folder, "syslist", 's', i,
                "[VLM]\r\nSysName=System " + std::to_string(i) + "\r\nSysExtensions=.s" +
                    std::to_string(i) + "\r\n");
  }
  for (int i = 0; i < kApps; ++i) {
    WriteRecord(
        folder, "applist", 'a', i,
        "[VLM]\r\nAppName=App " + std::to_string(i) +
            "\r\nAppFolder=a\r\nAppExecutable=run\r\nAppParameters=%1:s\r\nAppTags=\"System " +
            std::to_string(i % kSystems) + "\"\r\n");
  }

  Core& core = folder.Start();
  ASSERT_EQ(core.Apps().size(), static_cast<size_t>(kApps));
  ASSERT_EQ(core.Systems().size(), static_cast<size_t>(kSystems));

  FakeDialogs dialogs;
  MainWindow window(core, dialogs, {});
  CategoryPicker picker(core, &window);
  AppEditor apps(core, dialogs, picker, &window);
  SystemEditor categ(core, dialogs, &window);
  window.SetEditors(apps, categ);
  window.show();
  auto* systemList = window.findChild<QListWidget*>("systemList");
  auto* appList = window.findChild<QListWidget*>("appList");
  // Every system and app in catalog order, and the entries for all apps and for more apps.
  EXPECT_TRUE(Answers());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(FirstDifference(systemList, Numbered("System", 0, 1, kSystems, "==Todas las apps==")),
            "");
  EXPECT_EQ(FirstDifference(appList, Numbered("App", 0, 1, kApps, "==Descargar mas apps==")), "");

  // Choosing a system lists its apps out of the whole catalog, and only those.
  systemList->setCurrentRow(7);
  EXPECT_TRUE(Answers());
  ASSERT_EQ(systemList->selectedItems().size(), 1);
  EXPECT_EQ(systemList->selectedItems()[0]->text().toStdString(), "System 7");
  EXPECT_EQ(FirstDifference(appList, Numbered("App", 7, kSystems, kApps, "==Descargar mas apps==")),
            "");
}

}  // namespace
}  // namespace valmora
