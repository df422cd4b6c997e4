#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/messages.h"
#include "support/access_rights.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::TempFolder;
using testing::WriteFile;

TEST(MessageTable, StartsWithTheDefaultTexts) {
  const MessageTable table;
  std::set<std::string_view> identifiers;
  for (size_t i = 0; i < kMessageCount; ++i) {
    const MessageDefinition& message = kMessageDefinitions[i];
    EXPECT_TRUE(message.identifier.starts_with("rs")) << message.identifier;
    EXPECT_TRUE(identifiers.insert(message.identifier).second) << message.identifier;
    EXPECT_EQ(table.Text(static_cast<MessageId>(i)), message.default_text);
  }
  EXPECT_EQ(kMessageCount, 205u);
  EXPECT_EQ(table.Text(rsagregar), "Agregar");
  EXPECT_EQ(FullMessageName(rsagregar), "uresourcestring.rsagregar");
}

TEST(MessageTable, FormatPutsTheArgumentInPlace) {
  const MessageTable table;
  EXPECT_EQ(table.Format(rselarchivonoexiste, "\"C:\\a %0:s.rom\""),
            "El archivo \"C:\\a %0:s.rom\" no existe.");
  EXPECT_EQ(table.Format(rsagregar, "x"), "Agregar");
  // Each placeholder takes its own argument; one without an argument stays as it is.
  EXPECT_EQ(table.Format(rsinstalandoprogreso, {"%1:s", "1", "2", "3"}),
            "Instalando %1:s: 1 de 2 archivos, 3 de %4:s");
}

TEST(MessageTable, TranslatesFromAFileAndKeepsWhatItDoesNotTranslate) {
  TempFolder folder;
  const std::string file = folder.Join("valmora.xx.po");
  WriteFile(file,
            "#: uresourcestring.rsagregar\nmsgid \"Agregar\"\nmsgstr \"Add\"\n"
            "#: uresourcestring.rseliminar\nmsgid \"Eliminar\"\nmsgstr \"\"\n");
  MessageTable table;
  std::string diagnostic;
  EXPECT_TRUE(table.TranslateFromFile(file, diagnostic));
  EXPECT_EQ(diagnostic, "");
  EXPECT_EQ(table.Text(rsagregar), "Add");
  EXPECT_EQ(table.Text(rseliminar), "Eliminar");
}

TEST(MessageTable, FilesThatCannotBeUsedLeaveTheTextsAsTheyWere) {
  TempFolder folder;
  const std::string good = folder.Join("good.po");
  WriteFile(good, "#: uresourcestring.rsagregar\nmsgid \"Agregar\"\nmsgstr \"Add\"\n");
  const std::string latin1 = folder.Join("latin1.po");
  WriteFile(latin1, "#: uresourcestring.rseliminar\nmsgid \"Eliminar\"\nmsgstr \"L\xF6schen\"\n");
  const std::string utf16 = folder.Join("utf16.po");
  WriteFile(utf16, std::string("\xFF\xFE#\0:\0 \0", 8));
  std::filesystem::create_directory(folder.path() / "folder.po");

  MessageTable table;
  std::string diagnostic;
  ASSERT_TRUE(table.TranslateFromFile(good, diagnostic));
  struct Case {
    const char* name;
    std::string path;
    bool tells;
  };
  const Case cases[] = {
      {"missing", folder.Join("missing.po"), false},
      {"empty path", "", false},
      {"a folder", folder.Join("folder.po"), false},
      {"not UTF-8", latin1, true},
      {"UTF-16", utf16, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(table.TranslateFromFile(c.path, diagnostic));
    EXPECT_EQ(!diagnostic.empty(), c.tells) << diagnostic;
    EXPECT_EQ(table.Text(rsagregar), "Add");
    EXPECT_EQ(table.Text(rseliminar), "Eliminar");
  }
}

TEST(MessageTable, UnreadableFileIsToldAndChangesNothing) {
  if (!testing::PermissionBitsHold()) {
    GTEST_SKIP() << "read permission does not hold for this process";
  }
  TempFolder folder;
  const std::string file = folder.Join("valmora.en.po");
  WriteFile(file, "#: uresourcestring.rsagregar\nmsgid \"Agregar\"\nmsgstr \"Add\"\n");
  std::filesystem::permissions(file, std::filesystem::perms::none);
  MessageTable table;
  std::string diagnostic;
  EXPECT_FALSE(table.TranslateFromFile(file, diagnostic));
  EXPECT_NE(diagnostic.find(file), std::string::npos) << diagnostic;
  EXPECT_EQ(table.Text(rsagregar), "Agregar");
}

}  // namespace
}  // namespace valmora
