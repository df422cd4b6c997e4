#include "play_choice.h"

#include <algorithm>
#include <string_view>

#include "core.h"
#include "file_systems.h"
#include "remembered_choices.h"
#include "text_compare.h"

namespace valmora {
namespace {

// The folder names of a path, the nearest to the file first. Any of the three separators ends
// a folder, as the file box may hold a name written for either system.
std::vector<std::string_view> FolderNames(std::string_view file) {
  std::vector<std::string_view> names;
  size_t end = file.find_last_of("\\/:");
  while (end != std::string_view::npos && end > 0) {
    const size_t start = file.find_last_of("\\/:", end - 1);
    const size_t first = start == std::string_view::npos ? 0 : start + 1;
    if (end > first) {
      names.push_back(file.substr(first, end - first));
    }
    if (start == std::string_view::npos) {
      break;
    }
    end = start;
  }
  return names;
}

// "Mega Drive" for "Sega Mega Drive"; empty for a name of one word.
std::string_view WithoutMaker(std::string_view name) {
  const size_t blank = name.find(' ');
  return blank == std::string_view::npos ? std::string_view() : name.substr(blank + 1);
}

std::optional<size_t> SystemNamedByFolder(const Core& core, const std::vector<size_t>& systems,
                                          std::string_view file) {
  const auto named = [&](std::string_view folder, auto name_of) -> std::optional<size_t> {
    for (const size_t position : systems) {
      const std::string_view name = name_of(core.Systems()[position].SysName);
      if (!name.empty() && SameTextIgnoringCase(name, folder)) {
        return position;
      }
    }
    return std::nullopt;
  };
  for (const std::string_view folder : FolderNames(file)) {
    // A full name wins over a shortened one: "Nintendo Entertainment System" is the NES, not
    // the Super Nintendo without its maker's word.
    if (auto found = named(folder, [](std::string_view name) { return name; })) {
      return found;
    }
    if (auto found = named(folder, WithoutMaker)) {
      return found;
    }
  }
  return std::nullopt;
}

std::optional<size_t> SystemNamed(const Core& core, const std::vector<size_t>& systems,
                                  std::string_view name) {
  const auto found = std::ranges::find_if(systems, [&](size_t position) {
    return SameTextIgnoringCase(core.Systems()[position].SysName, name);
  });
  return found == systems.end() ? std::nullopt : std::optional<size_t>(*found);
}

}  // namespace

std::optional<size_t> FirstSystemWithApps(const Core& core, const std::vector<size_t>& systems) {
  if (systems.empty()) {
    return std::nullopt;
  }
  const auto served = std::ranges::find_if(systems, [&](size_t position) {
    return core.CountAppsByTag(core.Systems()[position].SysName) > 0;
  });
  return served == systems.end() ? systems.front() : *served;
}

PlayChoice ChoosePlay(const Core& core, const std::string& file) {
  PlayChoice choice;
  FileSystems found = FindSystemsForFile(core, file);
  choice.systems = std::move(found.systems);
  const RememberedChoices& memory = core.Choices();
  const PlayedFile* played = file.empty() ? nullptr : memory.FindFile(file);

  bool system_certain = false;
  if (played != nullptr && played->system.empty()) {
    // Played from the list of every app: that list again.
    system_certain = true;
  } else if (played != nullptr &&
             (choice.system = SystemNamed(core, choice.systems, played->system))) {
    system_certain = true;
  } else if (found.identified) {
    // The file says what it is, whatever the folder it lies in.
    choice.system = found.identified;
    system_certain = true;
  } else if (!choice.systems.empty()) {
    choice.system = SystemNamedByFolder(core, choice.systems, file);
    if (!choice.system) {
      choice.system = FirstSystemWithApps(core, choice.systems);
    }
    system_certain = choice.systems.size() == 1;
  }

  std::vector<std::string> apps;
  if (choice.system) {
    core.ListAppsByTag(core.Systems()[*choice.system].SysName, apps);
  } else {
    core.ListApps(apps);
  }
  const auto listed = [&](const std::string& app) {
    return !app.empty() && std::ranges::find(apps, app) != apps.end();
  };
  if (played != nullptr && system_certain && listed(played->app)) {
    choice.app = played->app;
    choice.settled = true;
    return choice;
  }
  const std::string* system_app =
      choice.system ? memory.DefaultApp(core.Systems()[*choice.system].SysName) : nullptr;
  if (system_app != nullptr && listed(*system_app)) {
    choice.app = *system_app;
  } else if (apps.size() == 1 && choice.system) {
    choice.app = apps.front();
  }
  choice.settled = system_certain && !choice.app.empty() && !file.empty();
  return choice;
}

}  // namespace valmora
