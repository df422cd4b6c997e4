// Where the file dialogs open: beside the file at hand, else where the user last chose one,
// never in the folder the program happened to be started in.

#include "windows/dialog_start_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>

#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::TempFolder;

TEST(DialogStartFolder, TheFilesFolderThenTheLastOneThenHome) {
  TempFolder root;
  std::filesystem::create_directories(root.path() / "games" / "Mis Juegos");
  std::filesystem::create_directories(root.path() / "last");
  const QString games = QString::fromStdString(root.Join("games/Mis Juegos"));
  const QString last = QString::fromStdString(root.Join("last"));
  const QString gone = QString::fromStdString(root.Join("gone"));
  struct Case {
    const char* name;
    QString near;
    QString last_folder;
    QString expected;
  };
  const Case cases[] = {
      {"a file, which need not exist", games + "/Pitfall.a26", last, games},
      {"a folder ending in a separator", games + "/", last, games},
      {"no file", "", last, last},
      {"a file whose folder is gone", gone + "/Pitfall.a26", last, last},
      {"a relative name, which the current folder would resolve", "Mis Juegos/Pitfall.a26", last,
       last},
      {"nothing at hand and the last folder gone", "", gone, QDir::homePath()},
      {"nothing at all", "", "", QDir::homePath()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QDir(DialogStartFolder(c.near, c.last_folder)), QDir(c.expected));
  }
}

}  // namespace
}  // namespace valmora
