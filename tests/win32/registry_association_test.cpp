// File-type registration written into the real registry and read back through the registry's
// own functions and through reg.exe, as an administrator would look.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "platform/win32/registry_association.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_access.h"
#include "platform/win32/win32_services.h"
#include "support/child_process.h"
#include "support/data_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;
using testing::DataFolder;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::RunChild;
using testing::RunWithoutDisplay;
using testing::TempFolder;
using testing::WriteFile;

const std::string kClasses = "Software\\Classes\\";
// What the registrations below write: the package's type and the types of the starter
// extensions and of one system, each behind its extension.
const std::vector<std::pair<std::string, std::string>> kTypes = {
    {".valmora", "Valmora.Valmora"},
    {".tap", "Valmora.Home Computer"},
    {".bin", "Valmora.Archivo Binario"},
    {".rom", "Valmora.Memoria de Solo Lectura"},
    {".iso", "Valmora.ISO"},
};

// The commands of the package's type, of every other type, and of the second verb that every
// other type has.
std::string InstallCommand(const std::string& program) {
  return "\"" + program + "\" -InstallApp \"%1\"";
}
std::string OpenCommand(const std::string& program) {
  return "\"" + program + "\" \"%1\"";
}
std::string PlayCommand(const std::string& program) {
  return "\"" + program + "\" -Play \"%1\"";
}

// A text value; nothing when the key or the value is missing.
std::optional<std::string> Text(HKEY root, const std::string& key, const std::string& name = "") {
  const std::wstring wide_key = WideFromUtf8(key);
  const std::wstring wide_name = WideFromUtf8(name);
  DWORD size = 0;
  if (RegGetValueW(root, wide_key.c_str(), wide_name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (RegGetValueW(root, wide_key.c_str(), wide_name.c_str(), RRF_RT_REG_SZ, nullptr, value.data(),
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.resize(size / sizeof(wchar_t) - 1);  // without the terminating null
  return Utf8FromWide(value);
}

bool HasValue(HKEY root, const std::string& key, const std::string& name) {
  return RegGetValueW(root, WideFromUtf8(key).c_str(), WideFromUtf8(name).c_str(), RRF_RT_ANY,
                      nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool HasKey(HKEY root, const std::string& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, WideFromUtf8(key).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(opened);
  return true;
}

// What reg.exe prints for a key; its exit status tells whether the key is there.
ChildOutcome RegQuery(const std::string& key) {
  return RunChild("reg.exe", {"query", key}, fs::current_path(), testing::Environment({}));
}

// Wine lets every user write HKEY_LOCAL_MACHINE. This refuses those writes as Windows does
// for a user without administrator's rights, and hands the rest to the registry.
class MachineWideRefused final : public FileAssociation {
 public:
  bool Register(RegistrationFailure& failure) override {
    if (RegisterForAllUsers) {
      failure = {RegistrationProblem::CannotWriteRegistry,
                 "HKEY_LOCAL_MACHINE\\Software\\Classes",
                 {},
                 SystemErrorText(ERROR_ACCESS_DENIED)};
      return false;
    }
    static_cast<FileAssociationProperties&>(*m_registry) = *this;
    return m_registry->Register(failure);
  }
  bool NotifyShell(std::vector<RegistrationFailure>& failures) override {
    return m_registry->NotifyShell(failures);
  }

 private:
  std::unique_ptr<FileAssociation> m_registry = CreateRegistryAssociation();
};

class RegistryRegistration : public ::testing::Test {
 protected:
  RegistryRegistration() {
    WriteFile(folder.Data("syslist/a.ini"),
              "[VLM]\r\nSysName=Home Computer\r\nSysExtensions=.tap\r\n");
    folder.platform.real_file_association = [] { return CreateRegistryAssociation(); };
    RemoveKeys();
  }
  ~RegistryRegistration() override { RemoveKeys(); }

  // The registry outlives the test: nothing of a registration stays behind.
  static void RemoveKeys() {
    for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      for (const auto& [extension, type] : kTypes) {
        RegDeleteTreeW(root, WideFromUtf8(kClasses + extension).c_str());
        RegDeleteTreeW(root, WideFromUtf8(kClasses + type).c_str());
      }
      RegDeleteTreeW(root, L"Software\\Valmora");
      RegDeleteKeyValueW(root, L"Software\\RegisteredApplications", L"Valmora");
    }
  }

  // Checks every extension's type, and each type's name, icon and commands: the package's
  // type has one verb, every other type a second one, "Play", beside the default "Open".
  void ExpectTypes(HKEY root, const std::string& program) {
    for (const auto& [extension, type] : kTypes) {
      SCOPED_TRACE(extension);
      EXPECT_EQ(Text(root, kClasses + extension), type);
      EXPECT_TRUE(HasValue(root, kClasses + extension + "\\OpenWithProgids", type));
      EXPECT_EQ(Text(root, kClasses + type + "\\DefaultIcon"), program + ",0");
      const std::string command = kClasses + type + "\\shell\\Open\\command";
      // Only a package installs; every other file opens in the main window.
      EXPECT_EQ(Text(root, command),
                extension == ".valmora" ? InstallCommand(program) : OpenCommand(program));
      const std::string shell = kClasses + type + "\\shell";
      EXPECT_FALSE(HasValue(root, shell + "\\Open", "")) << "the system's word for it";
      if (extension == ".valmora") {
        EXPECT_FALSE(HasKey(root, shell + "\\Play"));
        EXPECT_FALSE(HasValue(root, shell, ""));
      } else {
        EXPECT_EQ(Text(root, shell), "Open");
        EXPECT_EQ(Text(root, shell + "\\Play"), "Jugar");
        EXPECT_EQ(Text(root, shell + "\\Play\\command"), PlayCommand(program));
      }
    }
    EXPECT_EQ(Text(root, kClasses + "Valmora.Valmora"), "Valmora");
    EXPECT_EQ(Text(root, kClasses + "Valmora.Memoria de Solo Lectura"), "Memoria de Solo Lectura");
  }

  DataFolder folder;
};

TEST_F(RegistryRegistration, MachineWideWithTheDefaultProgramsEntries) {
  Core& core = folder.Start();
  std::string failure = "unset";
  EXPECT_TRUE(core.RegisterFileAssociation(&failure));
  EXPECT_EQ(failure, "");
  const std::string program = folder.platform.program_file_path;

  ExpectTypes(HKEY_LOCAL_MACHINE, program);
  const std::string capabilities = "Software\\Valmora\\Capabilities";
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "Software\\RegisteredApplications", "Valmora"), capabilities);
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, capabilities, "ApplicationName"), "Valmora");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, capabilities, "ApplicationDescription"),
            "Valmora organiza tus emuladores.");
  for (const auto& [extension, type] : kTypes) {
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, capabilities + "\\FileAssociations", extension), type)
        << extension;
  }
  EXPECT_FALSE(HasKey(HKEY_CURRENT_USER, kClasses + ".valmora"));
  EXPECT_FALSE(HasKey(HKEY_CURRENT_USER, "Software\\Valmora"));
}

TEST_F(RegistryRegistration, RegExeSeesTheSameKeys) {
  Core& core = folder.Start();
  EXPECT_TRUE(core.RegisterFileAssociation());
  const std::string program = folder.platform.program_file_path;

  ChildOutcome outcome = RegQuery("HKLM\\Software\\Classes\\Valmora.Valmora\\shell\\Open\\command");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, HasSubstr("REG_SZ    " + InstallCommand(program) + "\r\n"));
  outcome = RegQuery("HKLM\\Software\\Classes\\.rom");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, HasSubstr("REG_SZ    Valmora.Memoria de Solo Lectura\r\n"));
  outcome =
      RegQuery("HKLM\\Software\\Classes\\Valmora.Memoria de Solo Lectura\\shell\\Open\\command");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, HasSubstr("REG_SZ    " + OpenCommand(program) + "\r\n"));
  EXPECT_THAT(outcome.out, Not(HasSubstr("-InstallApp")));
  // A game also offers "Play" (in Spanish, the language of these tests); "Open" stays the
  // default verb.
  outcome = RegQuery("HKLM\\Software\\Classes\\Valmora.Memoria de Solo Lectura\\shell");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, HasSubstr("REG_SZ    Open\r\n"));
  outcome = RegQuery("HKLM\\Software\\Classes\\Valmora.Memoria de Solo Lectura\\shell\\Play");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, HasSubstr("REG_SZ    Jugar\r\n"));
  outcome =
      RegQuery("HKLM\\Software\\Classes\\Valmora.Memoria de Solo Lectura\\shell\\Play\\command");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, HasSubstr("REG_SZ    " + PlayCommand(program) + "\r\n"));
  // A package has nothing to play.
  EXPECT_EQ(RegQuery("HKLM\\Software\\Classes\\Valmora.Valmora\\shell\\Play").status, 1);
  outcome = RegQuery("HKLM\\Software\\RegisteredApplications");
  EXPECT_THAT(outcome.out, HasSubstr("Valmora    REG_SZ    Software\\Valmora\\Capabilities\r\n"));
  // reg.exe exits 1 for a key that is not there.
  EXPECT_EQ(RegQuery("HKCU\\Software\\Classes\\Valmora.Valmora").status, 1);
}

TEST_F(RegistryRegistration, ForTheUserAloneWhenMachineWideIsRefused) {
  folder.platform.real_file_association = [] { return std::make_unique<MachineWideRefused>(); };
  Core& core = folder.Start();
  std::string failure = "unset";
  EXPECT_TRUE(core.RegisterFileAssociation(&failure));
  // A registration of the user's own is the usual outcome, not a failure.
  EXPECT_EQ(failure, "");

  ExpectTypes(HKEY_CURRENT_USER, folder.platform.program_file_path);
  // Default Programs lists only applications registered for every user.
  EXPECT_FALSE(HasKey(HKEY_CURRENT_USER, "Software\\Valmora"));
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, "Software\\RegisteredApplications", "Valmora"));
  EXPECT_FALSE(HasKey(HKEY_LOCAL_MACHINE, kClasses + ".valmora"));
  EXPECT_FALSE(HasKey(HKEY_LOCAL_MACHINE, "Software\\Valmora"));
  EXPECT_EQ(RegQuery("HKCU\\Software\\Classes\\.valmora").status, 0);
  EXPECT_EQ(RegQuery("HKLM\\Software\\Classes\\.valmora").status, 1);
}

// The console program registers itself by its own path.
TEST_F(RegistryRegistration, TheProgramRegistersItsOwnFile) {
  const TempFolder place;
  const fs::path program = place.path() / "Valmora Ñandú" / "valmora-console.exe";
  fs::create_directories(program.parent_path() / "valmora" / "syslist");
  fs::copy_file(VALMORA_CONSOLE_PROGRAM, program);
  const ChildOutcome outcome =
      RunWithoutDisplay(program, place.path(), {"-RegisterFileAssociation"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out + outcome.err, "");
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "Software\\Classes\\Valmora.Valmora\\shell\\Open\\command"),
            InstallCommand(Utf8FromPath(program)));
  EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "Software\\Classes\\Valmora.ISO\\shell\\Play\\command"),
            PlayCommand(Utf8FromPath(program)));
}

}  // namespace
}  // namespace valmora
