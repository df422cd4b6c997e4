/*
 * Finds the first file an app lacks at start-up and words the message about it. The program's
 * location is judged first, and the core named in the parameters is tested only once the program
 * is found. The result carries a name, a folder and a folder flag, and the message is chosen from
 * these. The checker for lists runs the same steps with a file test that remembers its answers.
 */
#include "missing_app_file.h"

#include <string_view>

#include "catalog_records.h"
#include "messages.h"
#include "shown_text.h"

namespace valmora {
namespace {

constexpr std::string_view kLongCoreSwitch = "--libretro";

bool IsCoreSwitch(std::string_view entry) {
  return entry == "-L" || entry == kLongCoreSwitch;
}

// A value with a placeholder changes with the file played, and one that is not a full path
// is looked up by the program in places of its own: neither can be checked beforehand.
std::string CheckableCoreFile(std::string_view value) {
  if (value.find('%') != std::string_view::npos || !PathFromUtf8(value).is_absolute()) {
    return {};
  }
  return std::string(value);
}

// The file name and the folder of a full path, the folder without its final delimiter.
MissingAppFile Split(MissingAppFile::Part part, const std::string& path) {
  const std::filesystem::path full = PathFromUtf8(path);
  return {part, Utf8FromPath(full.filename()), Utf8FromPath(full.parent_path())};
}

}  // namespace

std::string CoreFileOf(const std::vector<std::string>& AppParameters) {
  for (size_t i = 0; i < AppParameters.size(); ++i) {
    std::string_view entry = AppParameters[i];
    // The first switch with an entry after it decides, even when its value cannot be checked and
    // the result is empty. A switch in last place has no value and is passed over.
    if (IsCoreSwitch(entry) && i + 1 < AppParameters.size()) {
      return CheckableCoreFile(AppParameters[i + 1]);
    }
    // The size test keeps the index within the entry. From "--libretro=/a/b.so" the value starts
    // at 11, after the 10 characters of the switch and the "=".
    if (entry.starts_with(kLongCoreSwitch) && entry.size() > kLongCoreSwitch.size() &&
        entry[kLongCoreSwitch.size()] == '=') {
      return CheckableCoreFile(entry.substr(kLongCoreSwitch.size() + 1));
    }
  }
  return {};
}

std::optional<MissingAppFile> FindMissingAppFile(const AppProgram& program,
                                                 const std::vector<std::string>& AppParameters,
                                                 const FileTest& is_file) {
  if (!program.found) {
    if (program.searched) {
      // The folder stays empty here, which is how MissingAppFileText recognises a program that was
      // searched for.
      return MissingAppFile{MissingAppFile::Part::Program, program.executable, {}};
    }
    MissingAppFile missing = Split(MissingAppFile::Part::Program, program.executable);
    missing.is_folder = IsExistingFolder(program.executable);
    return missing;
  }
  const std::string core = CoreFileOf(AppParameters);
  if (!core.empty() && !is_file(core)) {
    return Split(MissingAppFile::Part::Core, core);
  }
  return std::nullopt;
}

std::string MissingAppFileText(const MessageTable& messages, const std::string& AppName,
                               const MissingAppFile& missing) {
  // Tested first, as there is no folder to name in the other texts.
  if (missing.folder.empty()) {
    return messages.Format(rsappsinprogramaenpath, {Quoted(AppName), Quoted(missing.name)});
  }
  if (missing.is_folder) {
    return messages.Format(rsappprogramaescarpeta,
                           {Quoted(AppName), Quoted(WithDelimiter(missing.folder) + missing.name)});
  }
  return messages.Format(
      missing.part == MissingAppFile::Part::Core ? rsappsinnucleo : rsappsinprograma,
      {Quoted(AppName), Quoted(missing.name), Quoted(missing.folder)});
}

std::optional<MissingAppFile> AppFileCheck::FindMissingFile(const AppRecord& app) {
  const FileTest is_file = [this](const std::string& path) { return IsFile(path); };
  return FindMissingAppFile(LocateAppProgram(m_platform, m_apps_folder, app.AppFolder,
                                             app.AppFolderFullPath, app.AppExecutable, is_file),
                            app.AppParameters, is_file);
}

bool AppFileCheck::IsFile(const std::string& path) {
  // One lookup both finds and reserves the entry; the false is overwritten at once for a new path.
  // Answers last as long as this object, so later changes on disk go unseen.
  const auto [place, added] = m_known.try_emplace(path, false);
  if (added) {
    place->second = IsExistingFile(path);
  }
  return place->second;
}

}  // namespace valmora
