#include "record_editing.h"

#include <exception>
#include <filesystem>

#include "core.h"
#include "error_text.h"
#include "file_access.h"
#include "ini_file.h"
#include "shown_text.h"
#include "text_compare.h"

namespace valmora {

std::string FileSafeName(std::string_view name) {
  std::string safe;
  for (const char c : name) {
    if (std::string_view("\\/:*?<>|").find(c) == std::string_view::npos) {
      safe += c;
    }
  }
  return safe;
}

std::string RecordFilePath(const std::string& folder, std::string_view name) {
  return folder + FileSafeName(name) + ".ini";
}

bool WriteRecord(Core& core, const std::string& path, const RecordValues& values, MessageId updated,
                 MessageId created) {
  const bool existed = IsExistingFile(path);
  std::string reason;
  try {
    if (std::optional<IniFile> ini = IniFile::OpenToRewrite(path, core.Messages(), reason)) {
      for (const auto& [key, value] : values) {
        ini->WriteString(kIniSection, key, value);
      }
      if (ini->Save(reason)) {
        core.ShowMessage(core.Messages().Text(existed ? updated : created));
        return true;
      }
    }
  } catch (const std::exception& error) {
    reason = ErrorText(core.Messages(), error);
  }
  core.ShowMessage(core.Messages().Format(rsnosepuedeguardar, Quoted(path)) + "\n" + reason,
                   MessageKind::Failure);
  return false;
}

AppFolderSetting ResolveAppFolder(std::string_view folder, const std::string& apps_folder) {
  const auto without_trailing_delimiter = [](std::string text) {
    if (!text.empty() && (text.back() == '\\' || text.back() == '/')) {
      text.pop_back();
    }
    return text;
  };
  if (folder.starts_with(apps_folder)) {
    // Removing the apps folder before the delimiter keeps the apps folder itself from
    // becoming a relative name that points at a folder beneath it.
    std::string relative;
    for (size_t at = 0; at < folder.size();) {
      if (SameTextIgnoringCase(folder.substr(at, apps_folder.size()), apps_folder)) {
        at += apps_folder.size();
      } else {
        relative += folder[at++];
      }
    }
    return {without_trailing_delimiter(relative), false};
  }
  std::error_code error;
  const bool beneath =
      std::filesystem::is_directory(PathFromUtf8(apps_folder + std::string(folder)), error);
  return {without_trailing_delimiter(std::string(folder)), !beneath};
}

bool DeleteRecord(Core& core, const std::string& path) {
  if (!IsExistingFile(path)) {
    core.ShowMessage(core.Messages().Text(rsnadaqueeliminar));
    return false;
  }
  std::error_code error;
  if (!std::filesystem::remove(PathFromUtf8(path), error)) {
    core.ShowMessage(
        core.Messages().Format(rsnosepuedeeliminararchivo, Quoted(path)) + "\n" + error.message(),
        MessageKind::Failure);
    return false;
  }
  core.ShowMessage(core.Messages().Text(rseliminado));
  return true;
}

}  // namespace valmora
