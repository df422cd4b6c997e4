#include <exception>

#include "comma_text.h"
#include "core.h"
#include "error_text.h"
#include "file_access.h"
#include "ini_file.h"
#include "relative_path.h"
#include "shown_text.h"
#include "sorted_names.h"
#include "typed_list.h"

namespace valmora {
namespace {

// Why a record cannot have the name: what is wrong with it where that is plain, and otherwise
// where it would lead.
std::string RefusedNameText(const MessageTable& messages, const std::string& name) {
  if (name.find('\0') != std::string::npos) {
    return messages.Text(rsnombreregistroconnul);
  }
  if (StartsWithDrive(name)) {
    return messages.Format(rsnombreregistroconunidad, {Quoted(name), name.substr(0, 2)});
  }
  return messages.Format(rsnombrefueradecarpeta, Quoted(name));
}

// Opens the record file for `name` in `folder`, lets `write` fill it, and saves it. The name
// is used as it is, so one that would climb out of the folder is refused before anything
// is touched.
template <typename Write>
bool WriteRecordFile(const MessageTable& messages, const std::string& folder,
                     const std::string& name, Write write, std::string* failure) {
  const std::string file_name = name + ".ini";
  const std::string path = folder + file_name;
  std::string reason;
  if (!StaysInsideFolder(file_name)) {
    reason = RefusedNameText(messages, name);
  } else {
    try {
      if (std::optional<IniFile> ini = IniFile::OpenToRewrite(path, messages, reason)) {
        write(*ini);
        ini->Save(reason);
      }
    } catch (const std::exception& error) {
      reason = ErrorText(messages, error);
    }
  }
  if (failure != nullptr) {
    *failure = reason;
  }
  return StaysInsideFolder(file_name) && IsExistingFile(path);
}

}  // namespace

bool Core::RegisterApp(const std::string& AppName, const std::string& AppFolder,
                       const std::string& AppFolderFullPath, const std::string& AppExecutable,
                       const std::string& AppWeb, const std::string& AppParameters,
                       const std::string& AppTags, std::string* failure) {
  return WriteRecordFile(
      Messages(), GetAppListFolderPath(), AppName,
      [&](IniFile& ini) {
        const std::pair<std::string_view, const std::string&> values[] = {
            {"AppName", AppName},
            {"AppFolder", AppFolder},
            {"AppFolderFullPath", AppFolderFullPath},
            {"AppExecutable", AppExecutable},
            {"AppWeb", AppWeb},
            {"AppParameters", AppParameters},
        };
        for (const auto& [key, value] : values) {
          if (!value.empty()) {
            ini.WriteString(kIniSection, key, value);
          }
        }
        // Read as the app editor reads what is typed into its box, so that the same typing
        // stores the same tags however it arrives: "Arcade, Consoles" names two systems.
        if (!AppTags.empty()) {
          std::vector<std::string> tags = ReadTypedList(AppTags);
          SortNames(tags);
          ini.WriteString(kIniSection, "AppTags", WriteCommaText(tags));
        }
      },
      failure);
}

bool Core::RegisterSys(const std::string& SysName, const std::string& SysExtensions,
                       std::string* failure) {
  return WriteRecordFile(
      Messages(), GetSysListFolderPath(), SysName,
      [&](IniFile& ini) {
        ini.WriteString(kIniSection, "SysName", SysName);
        // In the form the system editor stores: "nes" and "*.nes" are ".nes".
        ini.WriteString(kIniSection, "SysExtensions", StoredExtensionText(SysExtensions));
      },
      failure);
}

}  // namespace valmora
