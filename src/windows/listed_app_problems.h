#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/missing_app_file.h"

namespace valmora {

class Core;

// What keeps each app of a list from starting: a file it needs that is gone. Each entry is
// checked the first time it is asked about, with one status call, and the answer is kept until
// the list is filled anew.
class ListedAppProblems {
 public:
  // The list now holds the apps at `positions` of the core's catalog, in this order.
  void List(const Core& core, std::vector<size_t> positions);
  // Empty when the entry in `row` can start, or is not an app.
  QString Of(int row);

 private:
  const Core* m_core = nullptr;
  std::vector<size_t> m_positions;
  std::vector<std::optional<QString>> m_found;
  std::optional<AppFileCheck> m_files;
};

}  // namespace valmora
