#include "platform/posix/freedesktop_association.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "platform/file_read.h"
#include "platform/file_replace.h"
#include "platform/posix/freedesktop_files.h"
#include "platform/read_limits.h"

extern char** environ;

namespace valmora {
namespace {

namespace fs = std::filesystem;

// The file's text; a missing file reads as empty.
bool ReadText(const fs::path& file, std::string& text, RegistrationFailure& failure) {
  FileRead outcome = ReadFileBytes(file.string(), kMostDesktopFileBytes);
  text = std::move(outcome.bytes);
  if (!outcome.read && !outcome.missing) {
    failure = {RegistrationProblem::CannotRead, file.string(), {}, outcome.reason};
    return false;
  }
  return true;
}

// Writes the file in one step, with the folders on its way; a file that already says the same
// is left alone, so that a second registration changes nothing. Machine-wide files are for
// every user to read, whatever root's umask.
bool WriteText(const fs::path& file, const std::string& text, bool for_everyone,
               RegistrationFailure& failure) {
  std::string old_text;
  RegistrationFailure ignored;
  std::error_code error;
  if (fs::exists(file, error) && ReadText(file, old_text, ignored) && old_text == text) {
    return true;
  }
  fs::path first_missing;
  for (fs::path folder = file.parent_path(); !folder.empty() && !fs::exists(folder, error);
       folder = folder.parent_path()) {
    first_missing = folder;
    if (folder == folder.parent_path()) {
      break;
    }
  }
  fs::create_directories(file.parent_path(), error);
  if (error) {
    failure = {
        RegistrationProblem::CannotCreateFolder, file.parent_path().string(), {}, error.message()};
    return false;
  }
  std::string reason;
  if (!ReplaceFileContents(file, text, reason)) {
    failure = {RegistrationProblem::CannotWrite, file.string(), {}, reason};
    return false;
  }
  if (for_everyone) {
    constexpr fs::perms kRead =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr fs::perms kExecute =
        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(file, kRead, fs::perm_options::add, error);
    if (!first_missing.empty()) {
      for (fs::path folder = file.parent_path(); folder != first_missing.parent_path();
           folder = folder.parent_path()) {
        fs::permissions(folder, kRead | kExecute, fs::perm_options::add, error);
      }
    }
  }
  return true;
}

// An extension is what follows the last dot of a file name; anything else would turn into a
// glob that claims other files, or into a path.
bool IsExtension(const std::string& extension) {
  return extension.size() > 1 && extension.front() == '.' &&
         std::none_of(extension.begin(), extension.end(), [](char c) {
           return static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || c == '*' ||
                  c == '?' || c == '[' || c == ']';
         });
}

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

// A desktop action's identifier names its group and is listed in Actions=, so it keeps to
// the characters of a key's name.
bool IsActionName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
}

void AddOnce(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) {
    list.push_back(item);
  }
}

// Runs a tool of the desktop with its arguments and waits for it. Its output is kept only to
// explain a failure.
bool RunTool(const std::string& tool, const std::string& argument, const std::string& package,
             RegistrationFailure& failure) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    failure = {RegistrationProblem::CannotRunTool, tool, {}, std::strerror(errno)};
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 2);
  std::string tool_text = tool;
  std::string argument_text = argument;
  char* argv[] = {tool_text.data(), argument_text.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, tool.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(pipe_ends[0], buffer, sizeof buffer);
    if (got > 0) {
      output.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipe_ends[0]);
  if (spawned != 0) {
    failure = spawned == ENOENT
                  ? RegistrationFailure{RegistrationProblem::ToolMissing, tool, package, {}}
                  : RegistrationFailure{
                        RegistrationProblem::CannotRunTool, tool, {}, std::strerror(spawned)};
    return false;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    return true;
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) {
    output.pop_back();
  }
  failure = {RegistrationProblem::ToolFailed, tool, argument, output};
  return false;
}

class FreedesktopAssociation final : public FileAssociation {
 public:
  explicit FreedesktopAssociation(FreedesktopFolders folders) : m_folders(std::move(folders)) {}

  bool Register(RegistrationFailure& failure) override {
    const fs::path& data = RegisterForAllUsers ? m_folders.machine_data : m_folders.user_data;
    const fs::path& config = RegisterForAllUsers ? m_folders.machine_config : m_folders.user_config;
    if (data.empty() || config.empty()) {
      failure = {RegisterForAllUsers ? RegistrationProblem::NeedsRightsForAllUsers
                                     : RegistrationProblem::UserFoldersUnknown,
                 {},
                 {},
                 {}};
      return false;
    }
    if (!IsExtension(ExtData)) {
      failure = {RegistrationProblem::NotAnExtension, ExtData, {}, {}};
      return false;
    }
    std::vector<std::string> command;
    if (!ReadCommand(CmdData, command, failure)) {
      return false;
    }
    // The second verb becomes an action of the entry that the first one is written into.
    std::vector<DesktopAction> actions;
    if (!Cmd2NameNoSpaces.empty()) {
      if (!IsActionName(Cmd2NameNoSpaces)) {
        failure = {RegistrationProblem::CannotNameFileType, Cmd2NameNoSpaces, {}, {}};
        return false;
      }
      std::vector<std::string> command2;
      if (!ReadCommand(Cmd2Data, command2, failure)) {
        return false;
      }
      actions.push_back({Cmd2NameNoSpaces, Cmd2Name.empty() ? Cmd2NameNoSpaces : Cmd2Name,
                         DesktopExec(command2)});
    }
    const std::string app = MimeNamePart(AppNameNoSpaces);
    // The application's own type, named after the application itself, is its package. Other
    // types are named after their extension, never after their translated description, so
    // that a registration in another language finds and replaces what this one writes; the
    // suffix keeps an extension such as ".package" from taking the package's type.
    const std::string type_part =
        ExtNameNoSpaces == AppNameNoSpaces ? "package" : ExtensionTypePart(ExtData) + "-file";
    // The plain open is the application's own entry; a command with switches of its own
    // (installing a package) needs an entry of its own, hidden from the menus.
    const bool plain_open = command.size() == 2 && command[1] == "%1";
    const std::string desktop_id =
        plain_open ? app + ".desktop" : app + "-" + type_part + ".desktop";

    m_written.insert(data);
    std::vector<std::string> types;
    if (!DeclareTypes(data, app, type_part, types, failure)) {
      return false;
    }
    std::string icon;
    if (!InstallIcons(data, app, icon, failure)) {
      return false;
    }
    if (!WriteDesktopEntry(data / "applications" / desktop_id, AppName, DesktopExec(command), icon,
                           !plain_open, types, actions, failure)) {
      return false;
    }
    // A file's menu in most file managers lists the applications of its type and not their
    // actions, so the second verb also gets an entry of its own there, hidden from the menus
    // of applications. Its name sorts after the opener's: where no default is set or found,
    // the desktop takes the first entry of a type, and the type's first command is the default.
    for (const DesktopAction& action : actions) {
      const fs::path file =
          data / "applications" / (app + "_" + AsciiLower(action.id) + ".desktop");
      if (!WriteDesktopEntry(file, action.name, action.exec, icon, true, types, {}, failure)) {
        return false;
      }
    }
    if (RegisterAssociation) {
      const fs::path mimeapps = config / "mimeapps.list";
      std::string text;
      if (!ReadText(mimeapps, text, failure)) {
        return false;
      }
      for (const std::string& type : types) {
        text = SetDefaultApplication(text, type, desktop_id);
        m_defaults[mimeapps].insert(type);
      }
      return WriteText(mimeapps, text, RegisterForAllUsers, failure);
    }
    return true;
  }

  bool NotifyShell(std::vector<RegistrationFailure>& failures) override {
    failures.clear();
    for (const auto& [mimeapps, types] : m_defaults) {
      RegistrationFailure reason;
      if (!ForgetEarlierDefaults(mimeapps, types, reason)) {
        failures.push_back(reason);
      }
    }
    for (const fs::path& data : m_written) {
      // A registration that only used installed types wrote no package, and one that failed
      // early may have written nothing.
      RegistrationFailure reason;
      std::error_code error;
      if (fs::exists(data / "mime" / "packages", error) &&
          !RunTool("update-mime-database", (data / "mime").string(), "shared-mime-info", reason)) {
        failures.push_back(reason);
      }
      if (fs::exists(data / "applications", error) &&
          !RunTool("update-desktop-database", (data / "applications").string(),
                   "desktop-file-utils", reason)) {
        failures.push_back(reason);
      }
    }
    return failures.empty();
  }

 private:
  // One action of a desktop entry: its identifier, its display name and its Exec value.
  struct DesktopAction {
    std::string id;
    std::string name;
    std::string exec;
  };

  // Splits a verb's Windows command line into `command`. False, with the reason, when it is
  // empty or its program is a file that cannot be run: desktops ignore an entry whose program
  // is missing, so it is better said now.
  bool ReadCommand(const std::string& data, std::vector<std::string>& command,
                   RegistrationFailure& failure) const {
    command = SplitWindowsCommand(data);
    if (command.empty()) {
      failure = {RegistrationProblem::EmptyCommand, ExtData, {}, {}};
      return false;
    }
    if (command[0].starts_with('/') && ::access(command[0].c_str(), X_OK) != 0) {
      failure = {RegistrationProblem::CommandProgramCannotRun, command[0], ExtData,
                 std::strerror(errno)};
      return false;
    }
    return true;
  }

  // Points ExtData at the types that files with it are to have: the types that other programs
  // already declare for it, or else a type of the application's own, declared in its package.
  // Whatever the outcome, no other type of the package claims the extension any more.
  bool DeclareTypes(const fs::path& data, const std::string& app, const std::string& type_part,
                    std::vector<std::string>& types, RegistrationFailure& failure) {
    const std::string own_prefix = "application/x-" + app + "-";
    types.clear();
    for (const fs::path& folder : TypeFolders(data)) {
      std::string globs2;
      RegistrationFailure ignored;
      if (ReadText(folder / "mime" / "globs2", globs2, ignored)) {
        for (const std::string& type : TypesForExtension(globs2, ExtData)) {
          if (!type.starts_with(own_prefix)) {
            AddOnce(types, type);
          }
        }
      }
    }

    // The package holds the types of this run only: those of earlier runs (an extension no
    // system claims any more) go with the first write.
    const fs::path package = data / "mime" / "packages" / (app + ".xml");
    std::vector<MimeTypeDeclaration>& declared = m_packages[package];
    // Appended rather than joined with "+": GCC 12 takes the joining for an overlapping copy.
    std::string glob = "*";
    glob += AsciiLower(ExtData);
    for (MimeTypeDeclaration& declaration : declared) {
      std::erase(declaration.globs, glob);
    }
    if (types.empty()) {
      const std::string own_type = own_prefix + type_part;
      auto own = std::find_if(declared.begin(), declared.end(),
                              [&](const MimeTypeDeclaration& d) { return d.type == own_type; });
      if (own == declared.end()) {
        own = declared.insert(declared.end(), {own_type, {}, {}});
      }
      own->comment = ExtName;
      if (RegisterAssociation) {
        own->globs.push_back(glob);
      }
      types.push_back(own_type);
    }
    std::error_code error;
    if (declared.empty() && !fs::exists(package, error)) {
      return true;
    }
    return WriteText(package, WriteMimePackage(declared), RegisterForAllUsers, failure);
  }

  // Where installed types may be declared, most important first; the user's own folder does
  // not count for a machine-wide registration.
  std::vector<fs::path> TypeFolders(const fs::path& data) const {
    std::vector<fs::path> folders;
    if (data == m_folders.user_data) {
      folders.push_back(m_folders.user_data);
    }
    if (!m_folders.machine_data.empty()) {
      folders.push_back(m_folders.machine_data);
    }
    folders.insert(folders.end(), m_folders.data_dirs.begin(), m_folders.data_dirs.end());
    return folders;
  }

  // Copies the application's icons into the hicolor theme below `data`, each named `app`,
  // once per run; `icon` becomes that name, or stays empty when there are no icons to copy.
  bool InstallIcons(const fs::path& data, const std::string& app, std::string& icon,
                    RegistrationFailure& failure) {
    const auto installed = m_icons.find(data);
    if (installed != m_icons.end()) {
      icon = installed->second;
      return true;
    }
    icon.clear();
    const fs::path source = m_folders.icons / "hicolor";
    std::error_code error;
    if (m_folders.icons.empty() || !fs::is_directory(source, error)) {
      m_icons[data] = icon;
      return true;
    }
    const fs::path theme = data / "icons" / "hicolor";
    for (fs::recursive_directory_iterator it(source, error), end; !error && it != end;
         it.increment(error)) {
      if (!it->is_regular_file(error)) {
        continue;
      }
      const fs::path relative = it->path().lexically_relative(source);
      std::string bytes;
      if (!ReadText(it->path(), bytes, failure) ||
          !WriteText(theme / relative.parent_path() / (app + it->path().extension().string()),
                     bytes, RegisterForAllUsers, failure)) {
        return false;
      }
      icon = app;
    }
    if (error) {
      failure = {RegistrationProblem::CannotReadIcons, source.string(), {}, error.message()};
      return false;
    }
    if (!icon.empty()) {
      // Desktops trust an icon cache only while it is newer than the theme's folder.
      fs::last_write_time(theme, fs::file_time_type::clock::now(), error);
    }
    m_icons[data] = icon;
    return true;
  }

  // The entry lists the types and the actions that this run gave it, and none that an earlier
  // run gave it; an action given again replaces the earlier one of its name.
  bool WriteDesktopEntry(const fs::path& file, const std::string& name, const std::string& exec,
                         const std::string& icon, bool hidden,
                         const std::vector<std::string>& types,
                         const std::vector<DesktopAction>& actions, RegistrationFailure& failure) {
    std::vector<std::string>& mime_types = m_entry_types[file];
    for (const std::string& type : types) {
      AddOnce(mime_types, type);
    }
    std::vector<DesktopAction>& entry_actions = m_entry_actions[file];
    for (const DesktopAction& action : actions) {
      const auto same = std::find_if(entry_actions.begin(), entry_actions.end(),
                                     [&](const DesktopAction& a) { return a.id == action.id; });
      if (same == entry_actions.end()) {
        entry_actions.push_back(action);
      } else {
        *same = action;
      }
    }
    std::string entry =
        "[Desktop Entry]\nType=Application\nName=" + EscapeDesktopString(name) + "\n";
    if (!AppDescription.empty()) {
      entry += "Comment=" + EscapeDesktopString(AppDescription) + "\n";
    }
    if (!icon.empty()) {
      entry += "Icon=" + icon + "\n";
    }
    entry += "Exec=" + exec + "\nTerminal=false\n";
    if (hidden) {
      entry += "NoDisplay=true\n";
    }
    entry += "MimeType=";
    for (const std::string& type : mime_types) {
      entry += type + ";";
    }
    entry += "\n";
    if (!entry_actions.empty()) {
      entry += "Actions=";
      for (const DesktopAction& action : entry_actions) {
        entry += action.id + ";";
      }
      entry += "\n";
      for (const DesktopAction& action : entry_actions) {
        entry += "\n[Desktop Action " + action.id + "]\nName=" + EscapeDesktopString(action.name) +
                 "\nExec=" + action.exec + "\n";
      }
    }
    return WriteText(file, entry, RegisterForAllUsers, failure);
  }

  // Takes this application's entries off the defaults of every type that this run did not
  // make it the default of, so that nothing of an earlier run stays behind.
  bool ForgetEarlierDefaults(const fs::path& mimeapps, const std::set<std::string>& types,
                             RegistrationFailure& failure) const {
    std::string text;
    if (!ReadText(mimeapps, text, failure)) {
      return false;
    }
    const std::string app = MimeNamePart(AppNameNoSpaces);
    const std::string kept =
        WithoutDefaultApplications(text, [&](std::string_view type, std::string_view desktop_id) {
          return !types.contains(std::string(type)) && desktop_id.ends_with(".desktop") &&
                 (desktop_id == app + ".desktop" || desktop_id.starts_with(app + "-"));
        });
    return WriteText(mimeapps, kept, RegisterForAllUsers, failure);
  }

  FreedesktopFolders m_folders;
  // The data folders written to, whose caches NotifyShell rebuilds.
  std::set<fs::path> m_written;
  // What this run declared: the types of each package, the types and actions of each desktop
  // entry, and the types whose default application each mimeapps.list now names.
  std::map<fs::path, std::vector<MimeTypeDeclaration>> m_packages;
  std::map<fs::path, std::vector<std::string>> m_entry_types;
  std::map<fs::path, std::vector<DesktopAction>> m_entry_actions;
  std::map<fs::path, std::set<std::string>> m_defaults;
  // The name of the icon installed below each data folder, empty where there is none.
  std::map<fs::path, std::string> m_icons;
};

fs::path FolderFromEnvironment(const char* name, const fs::path& fallback) {
  const char* value = std::getenv(name);
  // The base directory rules ignore a relative path.
  if (value != nullptr && value[0] == '/') {
    return value;
  }
  return fallback;
}

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return home;
  }
  const passwd* user = ::getpwuid(::geteuid());
  return user != nullptr && user->pw_dir != nullptr ? fs::path(user->pw_dir) : fs::path();
}

}  // namespace

FreedesktopFolders FreedesktopFoldersOfThisProcess() {
  FreedesktopFolders folders;
  if (::geteuid() == 0) {
    folders.machine_data = "/usr/local/share";
    folders.machine_config = "/etc/xdg";
  }
  const fs::path home = HomeFolder();
  if (!home.empty()) {
    folders.user_data = FolderFromEnvironment("XDG_DATA_HOME", home / ".local" / "share");
    folders.user_config = FolderFromEnvironment("XDG_CONFIG_HOME", home / ".config");
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string_view list = dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share";
  while (!list.empty()) {
    const size_t end = list.find(':');
    const std::string_view folder = list.substr(0, end);
    if (folder.starts_with('/')) {
      folders.data_dirs.emplace_back(folder);
    }
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
  }
  return folders;
}

std::unique_ptr<FileAssociation> CreateFreedesktopAssociation(FreedesktopFolders folders) {
  return std::make_unique<FreedesktopAssociation>(std::move(folders));
}

}  // namespace valmora
