#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace valmora {
class Platform;
}

namespace valmora::bench {

// A copy of the program in `root` as a user unpacks it: the program file, the watcher that
// stands beside it on Linux, and the data folder "valmora" beside them with the build's own
// translations and header picture and no records. The program finds its data folder beside
// its own real path, so a link to it would not do. Returns the copy's path.
std::filesystem::path CopyProgram(const std::filesystem::path& program,
                                  const std::filesystem::path& root);

// The starter systems as the build places them, from `starter_catalog`, with `apps` apps for
// them as WriteApps makes them, in the data folder beside `root`. Returns the systems' names
// in catalog order.
std::vector<std::string> WriteStarterCatalog(const std::filesystem::path& root,
                                             const std::filesystem::path& starter_catalog, int apps,
                                             Platform& platform);

}  // namespace valmora::bench
