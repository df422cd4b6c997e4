/*
 * Looks for the programs that definitions name in the folders of the given places, and describes
 * each one found with the arguments that start it. FindEmulators drives a Finder, which searches
 * by system-specific routes through folder listings kept for the whole search. A first pass finds
 * programs and remembers RetroArch; a second pass pairs that program with the installed cores.
 */
#include "emulator_finder.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "file_access.h"
#include "platform/folder_listing.h"

namespace valmora {
namespace {

// Changes A to Z alone, so the bytes of other UTF-8 letters stay intact and do not depend on the
// locale.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

// The names in each folder, read once however many definitions ask.
class FolderNames {
 public:
  explicit FolderNames(bool ignore_case) : m_ignore_case(ignore_case) {}

  // The name as the folder spells it, when it holds an entry of that name and kind.
  std::optional<std::string> Find(const std::string& folder, std::string_view name,
                                  bool is_folder) {
    // The lookup goes by key, but the answer is the entry's own spelling: with case ignored,
    // asking for "stella.exe" may return "Stella.exe".
    const Listing& listing = In(folder);
    const auto found = listing.find(Key(name));
    if (found == listing.end() || found->second.is_folder != is_folder) {
      return std::nullopt;
    }
    return found->second.name;
  }

  // The entries of `folder` in no particular order.
  std::vector<FolderEntry> Entries(const std::string& folder) {
    std::vector<FolderEntry> entries;
    for (const auto& [key, entry] : In(folder)) {
      entries.push_back(entry);
    }
    return entries;
  }

  std::string Key(std::string_view name) const {
    return m_ignore_case ? LowerAscii(name) : std::string(name);
  }

 private:
  using Listing = std::unordered_map<std::string, FolderEntry>;

  // The first request for a folder lists it and later ones reuse the result, even when it was
  // empty. The reference stays good when more folders are added, as an unordered_map does not move
  // its elements.
  const Listing& In(const std::string& folder) {
    const auto [place, added] = m_listings.try_emplace(folder);
    if (added) {
      for (FolderEntry& entry : ListFolder(folder)) {
        // Key builds its own string before emplace takes the entry over. Where two names fold to
        // one key, the first listed stays.
        place->second.emplace(Key(entry.name), std::move(entry));
      }
    }
    return place->second;
  }

  bool m_ignore_case;
  std::unordered_map<std::string, Listing> m_listings;
};

// One search's state: `places` is only referred to, so it must outlive the Finder.
struct Finder {
  const EmulatorPlaces& places;
  FolderNames names;

  bool OnWindows() const { return places.naming == EmulatorPlaces::Naming::Windows; }

  // A program found at `folder` + `file`, with the arguments that come before the template.
  struct Program {
    std::string folder;
    std::string executable;
    std::vector<std::string> leading_arguments;
  };

  // The folders are tried in their order, so the first one that holds the program wins, as on a
  // shell's search path.
  std::optional<Program> OnSearchPath(std::string_view program) {
    for (const std::string& place : places.program_folders) {
      const std::string folder = WithDelimiter(place);
      if (auto name = names.Find(folder, program, false)) {
        return Program{folder, *name, {}};
      }
    }
    return std::nullopt;
  }

  // Tries the install folders, then the search path, then the registered programs.
  // "Stella\Stella.exe" is cut into "Stella\", looked up under each install folder, and
  // "Stella.exe", which alone serves the other two steps.
  std::optional<Program> Installed(std::string_view relative) {
    const size_t cut = relative.find_last_of("\\/");
    const std::string_view file =
        cut == std::string_view::npos ? relative : relative.substr(cut + 1);
    if (cut != std::string_view::npos) {
      std::string inside(relative.substr(0, cut + 1));
      std::ranges::replace(inside, '\\', kPathDelimiter);
      std::ranges::replace(inside, '/', kPathDelimiter);
      for (const std::string& place : places.install_folders) {
        const std::string folder = WithDelimiter(place) + inside;
        if (auto name = names.Find(folder, file, false)) {
          return Program{folder, *name, {}};
        }
      }
    }
    if (auto program = OnSearchPath(file)) {
      return program;
    }
    // The name is put in lower case for the lookup, so the map's keys must be in lower case to
    // match.
    const auto registered = places.registered_programs.find(LowerAscii(file));
    if (registered != places.registered_programs.end()) {
      const std::string& path = registered->second;
      const size_t end = path.find_last_of("\\/");
      // A registered path may outlast its program, so the file must still exist. The cut keeps the
      // delimiter at the folder's end.
      if (end != std::string::npos && IsExistingFile(path)) {
        return Program{path.substr(0, end + 1), path.substr(end + 1), {}};
      }
    }
    return std::nullopt;
  }

  std::optional<Program> AsFlatpak(const std::string& id) {
    for (const std::string& place : places.flatpak_folders) {
      // An installed application shows as a folder named by its id, hence the search for a folder
      // and not a file.
      if (names.Find(WithDelimiter(place), id, true)) {
        // Flatpak applications start through the flatpak program, which must be on the path.
        if (auto flatpak = OnSearchPath("flatpak")) {
          flatpak->leading_arguments = {"run", id};
          return flatpak;
        }
      }
    }
    return std::nullopt;
  }

  // AppImage names carry a version that sorts badly by name ("1.10" before "1.9"); of
  // several, the one saved last is the one the user most likely means.
  std::optional<Program> AsAppImage(std::string_view beginning) {
    const std::string prefix = LowerAscii(beginning);
    for (const std::string& place : places.appimage_folders) {
      const std::string folder = WithDelimiter(place);
      std::optional<std::string> newest;
      std::filesystem::file_time_type newest_time;
      for (const FolderEntry& entry : names.Entries(folder)) {
        const std::string lower = LowerAscii(entry.name);
        if (entry.is_folder || !lower.starts_with(prefix) || !lower.ends_with(".appimage")) {
          continue;
        }
        std::error_code error;
        const auto time =
            std::filesystem::last_write_time(PathFromUtf8(folder + entry.name), error);
        // A file whose time cannot be read is passed over; of two with equal times the first
        // listed stays.
        if (!error && (!newest || time > newest_time)) {
          newest = entry.name;
          newest_time = time;
        }
      }
      // The newest is chosen within one folder: a match in an earlier folder wins over a later
      // save in the next.
      if (newest) {
        return Program{folder, *newest, {}};
      }
    }
    return std::nullopt;
  }

  // Tries the routes in a fixed order and stops at the first hit, so an emulator installed both as
  // a plain program and as a Flatpak is found once, as the program.
  std::optional<Program> Find(const EmulatorDefinition& definition) {
    if (OnWindows()) {
      for (const std::string& program : definition.windows_programs) {
        if (auto found = Installed(program)) {
          return found;
        }
      }
      return std::nullopt;
    }
    for (const std::string& program : definition.linux_programs) {
      if (auto found = OnSearchPath(program)) {
        return found;
      }
    }
    for (const std::string& id : definition.flatpak_ids) {
      if (auto found = AsFlatpak(id)) {
        return found;
      }
    }
    for (const std::string& beginning : definition.appimages) {
      if (auto found = AsAppImage(beginning)) {
        return found;
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> CorePath(const std::string& core) {
    for (const std::string& place : places.retroarch_core_folders) {
      const std::string folder = WithDelimiter(place);
      if (auto name = names.Find(folder, core + places.library_ending, false)) {
        return folder + *name;
      }
    }
    return std::nullopt;
  }
};

// Joins the program's leading arguments with the given ones, leading first: {"run", id} must
// precede whatever is meant for the application inside the Flatpak.
FoundEmulator Found(const std::string& app_name, Finder::Program program,
                    const std::vector<std::string>& parameters,
                    const EmulatorDefinition& definition, std::string_view host = {}) {
  std::vector<std::string> arguments = std::move(program.leading_arguments);
  arguments.insert(arguments.end(), parameters.begin(), parameters.end());
  return {app_name,
          std::move(program.folder),
          std::move(program.executable),
          std::move(arguments),
          definition.systems,
          definition.home_page,
          definition.name,
          std::string(host)};
}

}  // namespace

std::string RetroArchCoreAppName(std::string_view definition) {
  return std::string(kRetroArch) + " (" + std::string(definition) + ")";
}

std::vector<FoundEmulator> FindEmulators(const std::vector<EmulatorDefinition>& definitions,
                                         const EmulatorPlaces& places) {
  // Windows file names ignore letter case, so the listings are keyed without it there.
  Finder finder{places, FolderNames(places.naming == EmulatorPlaces::Naming::Windows)};
  std::vector<FoundEmulator> found;
  std::optional<Finder::Program> retroarch;
  std::vector<std::string> core_parameters;
  for (const EmulatorDefinition& definition : definitions) {
    if (!definition.HasPrograms()) {
      continue;
    }
    if (auto program = finder.Find(definition)) {
      // Copied before the move below empties `program`; the first RetroArch definition found is
      // the host for all cores.
      if (definition.name == kRetroArch && !retroarch) {
        retroarch = *program;
        core_parameters = definition.core_parameters;
      }
      found.push_back(
          Found(definition.name, std::move(*program), definition.parameters, definition));
    }
  }
  // Cores need a second pass because a definition that names one may come before RetroArch's own
  // in the list.
  if (!retroarch) {
    return found;
  }
  for (const EmulatorDefinition& definition : definitions) {
    for (const std::string& core : definition.retroarch_cores) {
      if (auto path = finder.CorePath(core)) {
        std::vector<std::string> parameters = core_parameters;
        // For a Flatpak RetroArch the whole list becomes "run", the id, its core parameters, "-L",
        // the core's path and "%1:s".
        parameters.insert(parameters.end(), {"-L", *path, "%1:s"});
        found.push_back(Found(RetroArchCoreAppName(definition.name), *retroarch, parameters,
                              definition, kRetroArch));
        // The first core installed stands for the definition, so its other cores add no further
        // app.
        break;
      }
    }
  }
  return found;
}

}  // namespace valmora
