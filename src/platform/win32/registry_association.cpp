#include "platform/win32/registry_association.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: shlobj.h builds on its types.
#include <shlobj.h>

#include <string>
#include <string_view>

#include "platform/win32/win32_services.h"

namespace valmora {
namespace {

// One open registry key, closed when it goes.
class Key {
 public:
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (m_key != nullptr) {
      RegCloseKey(m_key);
    }
  }
  HKEY* out() { return &m_key; }
  HKEY get() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};

// Writes values below one root key and keeps the first failure.
class RegistryWriter {
 public:
  RegistryWriter(HKEY root, std::string root_name, RegistrationFailure& failure)
      : m_root(root), m_root_name(std::move(root_name)), m_failure(failure) {}

  // A text value; an empty name is the key's default value.
  bool SetText(const std::string& key, const std::string& name, const std::string& value) {
    const std::wstring wide = WideFromUtf8(value);
    // The size counts the terminating null character.
    return Set(key, name, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
               static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
  }

  // A value that only has to be there (OpenWithProgids lists its types as value names).
  bool SetEmpty(const std::string& key, const std::string& name) {
    return Set(key, name, REG_NONE, nullptr, 0);
  }

 private:
  bool Set(const std::string& key, const std::string& name, DWORD type, const BYTE* data,
           DWORD size) {
    Key opened;
    LSTATUS status =
        RegCreateKeyExW(m_root, WideFromUtf8(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, opened.out(), nullptr);
    if (status == ERROR_SUCCESS) {
      const std::wstring wide_name = WideFromUtf8(name);
      status = RegSetValueExW(opened.get(), name.empty() ? nullptr : wide_name.c_str(), 0, type,
                              data, size);
    }
    if (status != ERROR_SUCCESS) {
      m_failure = {RegistrationProblem::CannotWriteRegistry,
                   m_root_name + "\\" + key + (name.empty() ? std::string() : " " + name),
                   {},
                   SystemErrorText(static_cast<unsigned long>(status))};
      return false;
    }
    return true;
  }

  HKEY m_root;
  std::string m_root_name;
  RegistrationFailure& m_failure;
};

// Names that become a single registry key: a backslash would make them a path of keys.
bool IsKeyName(std::string_view name) {
  return !name.empty() && name.find('\\') == std::string_view::npos;
}

class RegistryAssociation final : public FileAssociation {
 public:
  bool Register(RegistrationFailure& failure) override {
    if (ExtData.size() < 2 || ExtData.front() != '.' || !IsKeyName(ExtData)) {
      failure = {RegistrationProblem::NotAnExtension, ExtData, {}, {}};
      return false;
    }
    const std::string type = AppNameNoSpaces + "." + ExtNameNoSpaces;
    if (!IsKeyName(AppNameNoSpaces) || !IsKeyName(ExtNameNoSpaces) || !IsKeyName(CmdNameNoSpaces) ||
        (!Cmd2NameNoSpaces.empty() && !IsKeyName(Cmd2NameNoSpaces))) {
      failure = {RegistrationProblem::CannotNameFileType, type, {}, {}};
      return false;
    }
    RegistryWriter writer(RegisterForAllUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                          RegisterForAllUsers ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER",
                          failure);
    const std::string classes = "Software\\Classes\\";
    const std::string shell = classes + type + "\\shell";
    const std::string verb = shell + "\\" + CmdNameNoSpaces;
    if (!writer.SetText(classes + type, "", ExtName) ||
        !writer.SetText(classes + type + "\\DefaultIcon", "", ExtIcon) ||
        !writer.SetText(verb + "\\command", "", CmdData)) {
      return false;
    }
    // Without a display name of its own the verb shows the system's word for it.
    if ((!CmdName.empty() && !writer.SetText(verb, "", CmdName)) ||
        (!CmdIcon.empty() && !writer.SetText(verb, "Icon", CmdIcon))) {
      return false;
    }
    // The second verb sits beside the first, which the shell's default value keeps the one a
    // double-click runs.
    if (!Cmd2NameNoSpaces.empty()) {
      const std::string verb2 = shell + "\\" + Cmd2NameNoSpaces;
      if (!writer.SetText(shell, "", CmdNameNoSpaces) ||
          !writer.SetText(verb2 + "\\command", "", Cmd2Data) ||
          (!Cmd2Name.empty() && !writer.SetText(verb2, "", Cmd2Name))) {
        return false;
      }
    }
    if (RegisterAssociation && (!writer.SetText(classes + ExtData, "", type) ||
                                !writer.SetEmpty(classes + ExtData + "\\OpenWithProgids", type))) {
      return false;
    }
    // Default Programs lists only applications registered for every user.
    if (!RegisterForAllUsers) {
      return true;
    }
    const std::string capabilities = "Software\\" + AppNameNoSpaces + "\\Capabilities";
    if (AddAppToDefaultPrograms &&
        (!writer.SetText(capabilities, "ApplicationName", AppName) ||
         !writer.SetText(capabilities, "ApplicationDescription", AppDescription) ||
         !writer.SetText("Software\\RegisteredApplications", AppNameNoSpaces, capabilities))) {
      return false;
    }
    return !AddExtToDefaultPrograms ||
           writer.SetText(capabilities + "\\FileAssociations", ExtData, type);
  }

  bool NotifyShell(std::vector<RegistrationFailure>& failures) override {
    failures.clear();
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return true;
  }
};

}  // namespace

std::unique_ptr<FileAssociation> CreateRegistryAssociation() {
  return std::make_unique<RegistryAssociation>();
}

}  // namespace valmora
