#pragma once

#include <optional>
#include <string>
#include <vector>

namespace valmora {

class Core;

// The systems that may play a file, as the systems list shows them for it.
struct FileSystems {
  // Positions in the catalog's systems, each once: the one that the file's content names, then
  // those that claim the extension of the game it holds or points at (inside an archive, behind
  // a playlist), then those that claim its own extension, each group in catalog order.
  std::vector<size_t> systems;
  // The first of them, when the content named it.
  std::optional<size_t> identified;
};

// Reads the file only where its name leaves the system open: an extension that several systems
// claim, an archive or a playlist. A file that cannot be read is listed by its extension alone.
FileSystems FindSystemsForFile(const Core& core, const std::string& file);

}  // namespace valmora
