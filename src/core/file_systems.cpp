#include "file_systems.h"

#include <algorithm>

#include "core.h"
#include "file_identification.h"
#include "file_name.h"
#include "text_compare.h"

namespace valmora {
namespace {

void AddEach(std::vector<size_t>& systems, const std::vector<size_t>& more) {
  for (const size_t position : more) {
    if (std::ranges::find(systems, position) == systems.end()) {
      systems.push_back(position);
    }
  }
}

std::optional<size_t> SystemNamed(const Core& core, const std::string& name) {
  const std::vector<SystemRecord>& systems = core.Systems();
  const auto found = std::ranges::find_if(systems, [&](const SystemRecord& system) {
    return SameTextIgnoringCase(system.SysName, name);
  });
  return found == systems.end() ? std::nullopt : std::optional<size_t>(found - systems.begin());
}

}  // namespace

FileSystems FindSystemsForFile(const Core& core, const std::string& file) {
  FileSystems found;
  const std::vector<size_t> claimants = core.FindSystemsByFile(file);
  if (claimants.size() < 2 && !MayHoldAGame(file)) {
    found.systems = claimants;
    return found;
  }
  const FileIdentity identity = IdentifyFile(file, [&](std::string_view extension) {
    return !core.FindSystemsByFile(std::string(extension)).empty();
  });
  if (!identity.system.empty()) {
    found.identified = SystemNamed(core, identity.system);
  }
  if (found.identified) {
    found.systems.push_back(*found.identified);
  }
  AddEach(found.systems, core.FindSystemsByFile(identity.game_file));
  AddEach(found.systems, claimants);
  return found;
}

}  // namespace valmora
