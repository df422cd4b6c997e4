#include "windows/umain.h"

#include <gtest/gtest.h>

#include "support/data_folder.h"

namespace valmora {
namespace {

TEST(TfrmMain, CopiesTheApplicationTitleIntoItsCaption) {
  testing::DataFolder folder;
  TfrmMain frmMain(folder.Start());
  EXPECT_EQ(frmMain.windowTitle().toStdString(), "Valmora 1.3 (64-bit)");
}

}  // namespace
}  // namespace valmora
