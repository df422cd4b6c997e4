#include "known_emulators.h"

#include <algorithm>
#include <tuple>

#include "text_compare.h"

namespace valmora {
namespace {

bool Serves(const EmulatorDefinition& definition, std::string_view system) {
  return system.empty() || std::ranges::any_of(definition.systems, [&](const std::string& served) {
           return SameTextIgnoringCase(served, system);
         });
}

// Where an entry stands: first by its state's group, then by the position of the definition
// whose program it runs, with the cores right after their host's own program, then by its
// own definition's position. A host the definitions lack leaves its cores in their own place.
struct Placed {
  KnownEmulator emulator;
  size_t host_position;
  bool is_core;
  size_t position;

  auto Key() const { return std::tuple(emulator.state, host_position, is_core, position); }
};

size_t PositionOf(const std::vector<EmulatorDefinition>& definitions, std::string_view name,
                  size_t otherwise) {
  const auto found = std::ranges::find(definitions, name, &EmulatorDefinition::name);
  return found == definitions.end() ? otherwise : static_cast<size_t>(found - definitions.begin());
}

}  // namespace

std::vector<KnownEmulator> KnownEmulatorsFor(
    const std::vector<EmulatorDefinition>& definitions, const std::vector<FoundEmulator>& found,
    std::string_view system, const std::function<bool(const std::string&)>& has_app) {
  std::vector<Placed> placed;
  const auto place = [&](KnownEmulator emulator, std::string_view host, size_t position) {
    const bool is_core = !host.empty();
    placed.push_back({std::move(emulator),
                      is_core ? PositionOf(definitions, host, position) : position, is_core,
                      position});
  };
  for (size_t position = 0; position < definitions.size(); ++position) {
    const EmulatorDefinition& definition = definitions[position];
    if (!Serves(definition, system)) {
      continue;
    }
    bool any_found = false;
    for (const FoundEmulator& emulator : found) {
      if (emulator.definition != definition.name) {
        continue;
      }
      any_found = true;
      const bool is_app = has_app(emulator.app_name);
      place({emulator.app_name, is_app ? KnownEmulator::State::Listed : KnownEmulator::State::Found,
             definition.home_page, emulator},
            emulator.host, position);
    }
    if (!any_found) {
      // A definition of cores alone is got through RetroArch, and named so.
      const bool core_only = !definition.HasPrograms();
      place({core_only ? RetroArchCoreAppName(definition.name) : definition.name,
             KnownEmulator::State::Missing, definition.home_page, std::nullopt},
            core_only ? kRetroArch : std::string_view(), position);
    }
  }
  std::ranges::stable_sort(placed, {}, &Placed::Key);
  std::vector<KnownEmulator> known;
  known.reserve(placed.size());
  for (Placed& entry : placed) {
    known.push_back(std::move(entry.emulator));
  }
  return known;
}

}  // namespace valmora
