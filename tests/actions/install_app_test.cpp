#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/package_name.h"
#include "core/file_access.h"
#include "core/install_progress.h"
#include "platform/read_limits.h"
#include "support/access_rights.h"
#include "support/data_folder.h"
#include "support/test_package.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::PackageEntry;
using testing::ReadFile;
using testing::RecordingSink;
using ::testing::StartsWith;
using testing::TempFolder;
using testing::Tree;
using testing::UnixAttributes;
using testing::WriteFile;
using testing::WritePackage;

std::string Installed(const std::string& package) {
  return "La aplicación \"" + package + "\" ha sido instalada.";
}

// The failure message starts with the table's text and goes on, on a new line, with why.
std::string NotInstalled(const std::string& package) {
  return "Hubo un error al instalar \"" + package + "\".\r\n";
}

// Bytes that deflate to much less than themselves, yet are not all alike.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>((i * 7 + i / 1000) % 251);
  }
  return bytes;
}

class InstallAppTest : public ::testing::Test {
 protected:
  std::string Package(const std::string& file_name, const std::vector<PackageEntry>& entries) {
    const std::string path = packages.Join(file_name);
    WritePackage(path, entries);
    return path;
  }

  std::map<std::string, char> DataTree() const { return Tree(folder.root.path() / "valmora"); }
  // Everything in the program folder beside the data folder, which installing leaves alone.
  std::map<std::string, char> OutsideTree() const {
    std::map<std::string, char> tree = Tree(folder.root.path());
    std::erase_if(tree, [](const auto& item) {
      return item.first == "valmora" || item.first.starts_with("valmora/");
    });
    return tree;
  }

  std::vector<RecordingSink::Shown>& shown() { return folder.messages.shown; }

  DataFolder folder;
  Core& core = folder.Start();
  TempFolder packages;
};

TEST(PackageName, IsTheFileNameWithoutFolderAndLastExtension) {
  struct Case {
    const char* name;
    const char* file_name;
    const char* package;
  };
  const Case cases[] = {
      {"Windows path", "C:\\Users\\Ana\\Emu Pack.valmora", "Emu Pack"},
      {"Unix path", "/home/ana/Emu Pack.valmora", "Emu Pack"},
      {"only the last extension", "D:\\Emu.beta.valmora", "Emu.beta"},
      {"no extension", "pack", "pack"},
      {"drive only", "D:pack.zip", "pack"},
      {"dot in a folder", "/home/v1.2/pack", "pack"},
      {"nothing but an extension", "/tmp/.valmora", ""},
      {"empty", "", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(PackageName(test.file_name), test.package);
  }
}

TEST_F(InstallAppTest, ExtractsEveryEntryIntoTheDataFolderAndOverwritesOnTheSecondRun) {
  const std::string executable = Pattern(700 * 1024);  // several reads long
  const std::vector<PackageEntry> entries = {
      {"app/emu/", ""},
      {"app/emu/emu.exe", executable, true},
      {"applist/emu.ini", "[VLM]\r\nAppName=Emu\r\n"},
      {"syslist\\console.ini", "[VLM]\r\nSysName=Console\r\n", true},
      {"./app/emu/./docs//readme.txt", "read me"},
      {"app/emu/empty.txt", ""},
      // Folders known only by their attributes, as some archivers write them.
      {"app/dosdir", "", true, 0 /* MS-DOS */, 0x10},
      {"app/unixdir", "", true, 3 /* Unix */, UnixAttributes(040755)},
      {"app/dosdir/inside.txt", "inside"},
  };
  const std::string package = Package("Emu Pack.valmora", entries);
  // A first installation may find no data folder at all.
  fs::remove_all(folder.root.path() / "valmora");
  const auto outside = OutsideTree();

  ASSERT_TRUE(core.InstallApp(package));

  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, Installed("Emu Pack"));
  EXPECT_EQ(shown()[0].kind, MessageKind::Information);
  EXPECT_EQ(ReadFile(folder.Data("app/emu/emu.exe")), executable);
  EXPECT_EQ(ReadFile(folder.Data("applist/emu.ini")), "[VLM]\r\nAppName=Emu\r\n");
  EXPECT_EQ(ReadFile(folder.Data("syslist/console.ini")), "[VLM]\r\nSysName=Console\r\n");
  EXPECT_EQ(ReadFile(folder.Data("app/emu/docs/readme.txt")), "read me");
  EXPECT_EQ(ReadFile(folder.Data("app/dosdir/inside.txt")), "inside");
  // Nothing else: no temporary file left behind, no entry under another name.
  EXPECT_THAT(DataTree(), ElementsAreArray(std::map<std::string, char>{
                              {"app", 'd'},
                              {"app/dosdir", 'd'},
                              {"app/dosdir/inside.txt", 'f'},
                              {"app/emu", 'd'},
                              {"app/emu/docs", 'd'},
                              {"app/emu/docs/readme.txt", 'f'},
                              {"app/emu/emu.exe", 'f'},
                              {"app/emu/empty.txt", 'f'},
                              {"app/unixdir", 'd'},
                              {"applist", 'd'},
                              {"applist/emu.ini", 'f'},
                              {"syslist", 'd'},
                              {"syslist/console.ini", 'f'},
                          }));
  EXPECT_EQ(OutsideTree(), outside);

  WriteFile(folder.Data("applist/emu.ini"), "changed by the user, and longer than the entry");
  WriteFile(folder.Data("app/emu/mine.txt"), "not in the package");
  ASSERT_TRUE(core.InstallApp(package));
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[1].text, Installed("Emu Pack"));
  EXPECT_EQ(ReadFile(folder.Data("applist/emu.ini")), "[VLM]\r\nAppName=Emu\r\n");
  EXPECT_EQ(ReadFile(folder.Data("app/emu/mine.txt")), "not in the package");
}

TEST_F(InstallAppTest, StopsAtTheFirstBadEntryKeepingTheEntriesBeforeIt) {
  struct Case {
    const char* name;
    PackageEntry bad;
    const char* reason;
  };
  const Case cases[] = {
      {"climbs out", {"app/../../evil.txt", "evil"}, "\"..\""},
      {"absolute", {"/tmp/evil.txt", "evil"}, "ruta absoluta"},
      {"drive", {"C:evil.txt", "evil"}, "unidad"},
      {"symbolic link",
       {"app/link", "/etc/passwd", true, 3, UnixAttributes(0120777)},
       "enlace simbólico"},
      {"folder where a file stands", {"first.txt/", ""}, "hay un archivo en su lugar"},
      {"file where a folder stands", {"app", "data"}, "hay una carpeta en su lugar"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    DataFolder fresh;
    Core& fresh_core = fresh.Start();
    const std::string package =
        Package("pack.valmora", {{"first.txt", "first"}, test.bad, {"later.txt", "later"}});

    EXPECT_FALSE(fresh_core.InstallApp(package));

    ASSERT_EQ(fresh.messages.shown.size(), 1u);
    const RecordingSink::Shown& message = fresh.messages.shown[0];
    EXPECT_EQ(message.kind, MessageKind::Failure);
    EXPECT_THAT(message.text,
                StartsWith(NotInstalled("pack") + "Entrada \"" + test.bad.name + "\""));
    EXPECT_THAT(message.text, HasSubstr(test.reason));
    EXPECT_EQ(ReadFile(fresh.Data("first.txt")), "first");
    EXPECT_FALSE(fs::exists(fs::symlink_status(PathFromUtf8(fresh.Data("later.txt")))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(PathFromUtf8(fresh.Data("app/link")))));
    EXPECT_FALSE(fs::exists(fresh.root.path() / "evil.txt"));
  }
}

// Replaces every occurrence of `from` in the file by `to` of the same length.
void Patch(const std::string& path, std::string_view from, std::string_view to) {
  std::string bytes = ReadFile(path);
  size_t count = 0;
  for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1)) {
    bytes.replace(at, from.size(), to);
    ++count;
  }
  ASSERT_GT(count, 0u);
  WriteFile(path, bytes);
}

TEST_F(InstallAppTest, RefusesANameWithANulByteRatherThanWritingItUnderAnother) {
  const std::string package =
      Package("pack.valmora", {{"first.txt", "first"}, {"teXst.txt", "nul"}, {"z", "z"}});
  Patch(package, "teXst", std::string_view("te\0st", 5));

  EXPECT_FALSE(core.InstallApp(package));

  ASSERT_EQ(shown().size(), 1u);
  EXPECT_THAT(shown()[0].text, StartsWith(NotInstalled("pack")));
  EXPECT_THAT(shown()[0].text, HasSubstr("NUL"));
  EXPECT_THAT(
      DataTree(),
      ElementsAreArray(std::map<std::string, char>{
          {"app", 'd'}, {"applist", 'd'}, {"first.txt", 'f'}, {"sys", 'd'}, {"syslist", 'd'}}));
}

// Writes a little-endian 32-bit value at `offset` of every record with `signature`.
void PatchRecords(const std::string& path, std::string_view signature, size_t offset,
                  uint32_t value) {
  std::string bytes = ReadFile(path);
  for (size_t at = bytes.find(signature); at != std::string::npos;
       at = bytes.find(signature, at + 1)) {
    for (size_t i = 0; i < 4; ++i) {
      bytes[at + offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
  }
  WriteFile(path, bytes);
}

constexpr std::string_view kLocal("PK\x03\x04", 4);
constexpr std::string_view kCentral("PK\x01\x02", 4);

TEST_F(InstallAppTest, DataMustMatchItsDeclaredSizeAndChecksum) {
  struct Case {
    const char* name;
    bool stored;
    // Changes the package after it is written.
    void (*damage)(const std::string& path);
    const char* reason;
  };
  const Case cases[] = {
      {"inflates to more than declared", false,
       [](const std::string& path) {
         PatchRecords(path, kLocal, 22, 1000);
         PatchRecords(path, kCentral, 24, 1000);
       },
       "más largos que"},
      {"inflates to less than declared", false,
       [](const std::string& path) {
         PatchRecords(path, kLocal, 22, 200000);
         PatchRecords(path, kCentral, 24, 200000);
       },
       "el paquete"},
      {"stored data changed", true,
       [](const std::string& path) { Patch(path, "middle of the data", "MIDDLE OF THE DATA"); },
       "CRC-32"},
      {"deflated checksum changed", false,
       [](const std::string& path) {
         PatchRecords(path, kLocal, 14, 0x12345678);
         PatchRecords(path, kCentral, 16, 0x12345678);
       },
       "CRC-32"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    DataFolder fresh;
    Core& fresh_core = fresh.Start();
    WriteFile(fresh.Data("app/data.bin"), "the old file");
    const std::string data = Pattern(50000) + "middle of the data" + Pattern(50000);
    const std::string package = Package("pack.valmora", {{"app/data.bin", data, test.stored}});
    test.damage(package);

    EXPECT_FALSE(fresh_core.InstallApp(package));

    ASSERT_EQ(fresh.messages.shown.size(), 1u);
    EXPECT_THAT(fresh.messages.shown[0].text,
                StartsWith(NotInstalled("pack") + "Entrada \"app/data.bin\": "));
    EXPECT_THAT(fresh.messages.shown[0].text, HasSubstr(test.reason));
    // A file whose data failed its check never takes the old file's place.
    EXPECT_EQ(ReadFile(fresh.Data("app/data.bin")), "the old file");
    EXPECT_THAT(Tree(fresh.root.path() / "valmora" / "app"),
                ElementsAre(std::pair<const std::string, char>("data.bin", 'f')));
  }
}

TEST_F(InstallAppTest, FollowsTheUsersLinksButNeverOneThePackageBrings) {
  struct Case {
    const char* name;
    // Puts links into the data folder `data`; `outside` is a folder beside it, on "another
    // disk".
    void (*prepare)(const fs::path& data, const fs::path& outside);
    std::vector<PackageEntry> entries;
    // Where the last entry's bytes must land, below the program folder; empty when the
    // package is refused for a reason that holds `refused`.
    const char* lands;
    const char* refused;
  };
  const Case cases[] = {
      {"apps folder linked to another disk",
       [](const fs::path& data, const fs::path& outside) {
         fs::create_directories(outside / "apps");
         fs::remove(data / "app");
         fs::create_directory_symlink(outside / "apps", data / "app");
       },
       {{"app/emu/emu.exe", "new bytes"}},
       "outside/apps/emu/emu.exe",
       nullptr},
      {"record folder linked, relatively",
       [](const fs::path& data, const fs::path& outside) {
         fs::create_directories(outside / "lists");
         fs::remove(data / "applist");
         fs::create_directory_symlink("../outside/lists", data / "applist");
       },
       {{"applist/emu.ini", "new bytes"}},
       "outside/lists/emu.ini",
       nullptr},
      {"one app's folder linked",
       [](const fs::path& data, const fs::path& outside) {
         fs::create_directories(outside / "big emu");
         fs::create_directory_symlink(outside / "big emu", data / "app" / "emu");
       },
       {{"app/emu/data/emu.exe", "new bytes"}},
       "outside/big emu/data/emu.exe",
       nullptr},
      {"folder link that stays inside",
       [](const fs::path& data, const fs::path&) {
         fs::create_directories(data / "app" / "lists");
         fs::remove(data / "applist");
         fs::create_directory_symlink("app/lists", data / "applist");
       },
       {{"applist/emu.ini", "new bytes"}},
       "valmora/app/lists/emu.ini",
       nullptr},
      {"file link at the entry's place is replaced, not written through",
       [](const fs::path& data, const fs::path& outside) {
         fs::create_symlink(outside / "victim.txt", data / "app" / "emu.exe");
       },
       {{"app/emu.exe", "new bytes"}},
       "valmora/app/emu.exe",
       nullptr},
      {"link that leads nowhere",
       [](const fs::path& data, const fs::path& outside) {
         fs::remove(data / "app");
         fs::create_directory_symlink(outside / "unplugged disk", data / "app");
       },
       {{"app/emu.exe", "new bytes"}},
       nullptr,
       "es un enlace que no lleva a una carpeta"},
      {"package that plants a link and writes through it",
       [](const fs::path&, const fs::path&) {},
       {{"app/out", "../../outside", true, 3, UnixAttributes(0120777)},
        {"app/out/emu.exe", "new bytes"}},
       nullptr,
       "los enlaces no se instalan"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    DataFolder fresh;
    Core& fresh_core = fresh.Start();
    const fs::path data = fresh.root.path() / "valmora";
    const fs::path outside = fresh.root.path() / "outside";
    WriteFile(Utf8FromPath(outside / "victim.txt"), "victim");
    test.prepare(data, outside);
    const auto before = Tree(fresh.root.path());
    const std::string package = Package("pack.valmora", test.entries);

    EXPECT_EQ(fresh_core.InstallApp(package), test.lands != nullptr);

    ASSERT_EQ(fresh.messages.shown.size(), 1u);
    EXPECT_EQ(ReadFile(Utf8FromPath(outside / "victim.txt")), "victim");
    if (test.lands != nullptr) {
      const fs::path landed = fresh.root.path() / test.lands;
      EXPECT_EQ(fs::symlink_status(landed).type(), fs::file_type::regular);
      EXPECT_EQ(ReadFile(Utf8FromPath(landed)), "new bytes");
    } else {
      EXPECT_EQ(Tree(fresh.root.path()), before);
      EXPECT_THAT(fresh.messages.shown[0].text, StartsWith(NotInstalled("pack") + "Entrada \""));
      EXPECT_THAT(fresh.messages.shown[0].text, HasSubstr(test.refused));
    }
  }
}

TEST_F(InstallAppTest, RefusesAPackageThatCannotFitBeforeWritingAnything) {
  const std::vector<PackageEntry> entries = {
      {"app/emu/", ""}, {"app/emu/a.bin", Pattern(3000)}, {"app/emu/b.bin", Pattern(2000), true}};
  const std::string package = Package("big.valmora", entries);
  const auto before = DataTree();

  folder.platform.free_space = 4999;
  EXPECT_FALSE(core.InstallApp(package));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_THAT(shown()[0].text, StartsWith(NotInstalled("big") + "El paquete necesita 5,0 KB"));
  EXPECT_THAT(shown()[0].text, HasSubstr("5,0 KB libres"));
  EXPECT_EQ(DataTree(), before);

  // The check counts the sizes the package declares, not what the disk makes of them.
  folder.platform.free_space = 5000;
  EXPECT_TRUE(core.InstallApp(package));
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[1].text, Installed("big"));
}

// A package that would put a file where Valmora reads one of a kind it keeps small (a record of
// a gigabyte of deflated zeros) is refused whole before anything is written.
TEST_F(InstallAppTest, RefusesAFileLargerThanItsKindBeforeWritingAnything) {
  struct Case {
    const char* name;
    std::string entry;
    uint64_t most_bytes;
    const char* size;
  };
  const Case cases[] = {
      {"app record", "applist/Zero.ini", kMostIniFileBytes, "1,0 MB"},
      {"system record", "SysList/Zero.ini", kMostIniFileBytes, "1,0 MB"},
      {"emulator definition", "sys/emulators/Zero.ini", kMostIniFileBytes, "1,0 MB"},
      {"translation", "sys/i18n/valmora.xx.po", kMostTranslationBytes, "8,4 MB"},
  };
  const auto before = DataTree();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    shown().clear();
    const std::string package = Package(
        "zero.valmora",
        {{"app/Zero/run", "#!/bin/sh\n"}, {test.entry, std::string(test.most_bytes + 1, '\0')}});
    EXPECT_FALSE(core.InstallApp(package));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, NotInstalled("zero") + "Entrada \"" + test.entry + "\": ocupa " +
                                   test.size + ", demasiado para un archivo de su clase.");
    EXPECT_EQ(DataTree(), before);
  }
  // At its limit, it is one of its kind.
  const std::string package =
      Package("full.valmora",
              {{"applist/Full.ini", "[VLM]\r\n" + std::string(kMostIniFileBytes - 7, ';')}});
  EXPECT_TRUE(core.InstallApp(package));
}

// A package that names its record first still has its program written before it, so that an
// installation cut short never leaves an app whose program is not there.
TEST_F(InstallAppTest, WritesTheRecordsAfterEveryOtherEntry) {
  const std::string package =
      Package("pack.valmora", {{"applist/Emu.ini", "[VLM]\r\nAppName=Emu\r\n"},
                               {"SysList/NES.ini", "[VLM]\r\nSysName=NES\r\n"},
                               {"app/emu/emu", "program"},
                               {"app/emu/emu/cannot", "a file stands where this folder would"}});
  EXPECT_FALSE(core.InstallApp(package));
  EXPECT_EQ(ReadFile(folder.Data("app/emu/emu")), "program");
  EXPECT_FALSE(fs::exists(folder.Data("applist/Emu.ini")));
  EXPECT_FALSE(fs::exists(folder.Data("syslist/NES.ini")));
  EXPECT_FALSE(fs::exists(folder.Data("SysList/NES.ini")));
}

TEST_F(InstallAppTest, RemovesItsOwnLeftoversOfAMinuteAgoFromTheFoldersItWritesTo) {
  const std::vector<testing::PlacedFile> files = {
      {"valmora/app/emu/.valmora-0123456789.part", true, false},
      {"valmora/applist/.valmora-abcdefghij.part", true, false},
      {"valmora/applist/.Emu.ini.abcd1234", true, false},
      {"valmora/app/emu/.valmora-9876543210.part", false, true},
      {"valmora/app/emu/.valmora-01234.part", true, true},
      {"valmora/app/emu/.hidden", true, true},
      {"valmora/app/other/.valmora-0123456789.part", true, true},
  };
  testing::PlaceFiles(folder.root, files);
  ASSERT_TRUE(
      core.InstallApp(Package("pack.valmora", {{"app/emu/emu", "program"},
                                               {"applist/Emu.ini", "[VLM]\r\nAppName=Emu\r\n"}})));
  EXPECT_THAT(testing::FilesNotAsPlaced(folder.root, files), IsEmpty());
}

TEST_F(InstallAppTest, APackageThatCannotBeReadWritesNothing) {
  WriteFile(packages.Join("notes.valmora"), "notes, not an archive");
  WriteFile(packages.Join("begun.valmora"), "PK\x03\x04 but nothing of an archive after it");
  WriteFile(packages.Join("empty.valmora"), "");
  // A download cut short: the list of entries at the end is gone.
  const std::string whole = Package("whole.valmora", {{"app/emu/emu", Pattern(100000), true}});
  WriteFile(packages.Join("cut.valmora"), ReadFile(whole).substr(0, 60000));
  struct Case {
    const char* name;
    std::string file_name;
    std::string message;
  };
  const Case cases[] = {
      {"missing file", packages.Join("gone.valmora"),
       NotInstalled("gone") + "El archivo \"" + packages.Join("gone.valmora") + "\" no existe."},
      {"not an archive", packages.Join("notes.valmora"),
       NotInstalled("notes") + "El archivo \"" + packages.Join("notes.valmora") +
           "\" no es un archivo ZIP."},
      {"begins as an archive and no more", packages.Join("begun.valmora"),
       NotInstalled("begun") + "El archivo \"" + packages.Join("begun.valmora") +
           "\" es un archivo ZIP dañado o incompleto: le falta el final, donde está su lista de "
           "entradas."},
      {"cut short", packages.Join("cut.valmora"),
       NotInstalled("cut") + "El archivo \"" + packages.Join("cut.valmora") +
           "\" es un archivo ZIP dañado o incompleto: le falta el final, donde está su lista de "
           "entradas."},
      {"empty file", packages.Join("empty.valmora"),
       NotInstalled("empty") + "El archivo \"" + packages.Join("empty.valmora") +
           "\" no es un archivo ZIP."},
      {"a folder", packages.Text(), ""},
      {"no file name", "", NotInstalled("") + "No se indicó ningún paquete."},
  };
  const auto before = DataTree();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    shown().clear();
    EXPECT_FALSE(core.InstallApp(test.file_name));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].kind, MessageKind::Failure);
    if (!test.message.empty()) {
      EXPECT_EQ(shown()[0].text, test.message);
    }
    EXPECT_EQ(DataTree(), before);
  }
}

TEST_F(InstallAppTest, AFolderThatCannotBeWrittenStopsTheInstallationWithTheSystemsReason) {
  if (!testing::PermissionBitsHold()) {
    GTEST_SKIP() << "folder permissions do not hold for this process";
  }
  fs::permissions(folder.root.path() / "valmora" / "app",
                  fs::perms::owner_read | fs::perms::owner_exec);
  const std::string package =
      Package("pack.valmora", {{"applist/emu.ini", "[VLM]"}, {"app/emu/emu.exe", "program"}});

  EXPECT_FALSE(core.InstallApp(package));

  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, NotInstalled("pack") +
                                 "Entrada \"app/emu/emu.exe\": no se puede crear la carpeta "
                                 "\"app/emu\": Permission denied.");
  // The record comes after the app's files, which did not get there.
  EXPECT_FALSE(fs::exists(folder.Data("applist/emu.ini")));
}

// Keeps every call, with the number of messages shown by then.
class RecordingProgress final : public InstallProgress {
 public:
  explicit RecordingProgress(const RecordingSink& sink) : m_sink(sink) {}

  void Started(const std::string& package, uint64_t entries, uint64_t bytes) override {
    calls.push_back("started " + package + " " + std::to_string(entries) + " " +
                    std::to_string(bytes));
  }
  void Advanced(uint64_t entries, uint64_t bytes) override {
    advanced.emplace_back(entries, bytes);
  }
  void Finished() override {
    calls.push_back("finished after " + std::to_string(m_sink.shown.size()) + " messages");
  }

  std::vector<std::string> calls;
  std::vector<std::pair<uint64_t, uint64_t>> advanced;

 private:
  const RecordingSink& m_sink;
};

TEST_F(InstallAppTest, ReportsProgressFromStartToFinishBeforeTheMessage) {
  RecordingProgress progress(folder.messages);
  core.SetInstallProgress(&progress);
  const std::string big = Pattern(3 * 1024 * 1024);
  const std::string package = Package(
      "pack.valmora", {{"app/", ""}, {"app/big.bin", big}, {"app/small.txt", "small", true}});

  ASSERT_TRUE(core.InstallApp(package));

  const uint64_t total = big.size() + 5;
  EXPECT_THAT(progress.calls,
              ElementsAre("started pack 3 " + std::to_string(total), "finished after 0 messages"));
  ASSERT_THAT(progress.advanced, ::testing::Not(IsEmpty()));
  EXPECT_EQ(progress.advanced.back(), std::make_pair(uint64_t{3}, total));
  for (size_t i = 1; i < progress.advanced.size(); ++i) {
    EXPECT_LE(progress.advanced[i - 1].first, progress.advanced[i].first);
    EXPECT_LE(progress.advanced[i - 1].second, progress.advanced[i].second);
  }

  // A failure ends the progress too; a package that cannot be opened never starts it.
  progress.calls.clear();
  const std::string bad = Package("bad.valmora", {{"a.txt", "a"}, {"../b.txt", "b"}});
  EXPECT_FALSE(core.InstallApp(bad));
  EXPECT_THAT(progress.calls, ElementsAre("started bad 2 2", "finished after 1 messages"));
  progress.calls.clear();
  EXPECT_FALSE(core.InstallApp(packages.Join("missing.valmora")));
  EXPECT_THAT(progress.calls, IsEmpty());
}

}  // namespace
}  // namespace valmora
