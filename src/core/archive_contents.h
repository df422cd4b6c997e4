#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace valmora {

struct ArchiveEntry {
  std::string name;
  // A plain file: not a folder, a link or a device.
  bool regular_file = true;
  uint64_t size = 0;
};

// An open archive of some format: its listing, read once when it opens, and the first bytes
// of any one of its entries, decompressed no further than asked.
class ArchiveContents {
 public:
  virtual ~ArchiveContents() = default;
  virtual const std::vector<ArchiveEntry>& Entries() const = 0;
  // Nothing when the entry cannot be read (damaged, encrypted, a method the reader lacks).
  virtual std::optional<std::string> ReadHead(size_t index, size_t head_size) = 0;
};

// Up to `size` bytes from a decompressing reader that may give fewer than asked at a time:
// `read` fills the buffer given and says how many bytes it put there, 0 at the end and less
// than 0 on an error, for which there is nothing.
std::optional<std::string> ReadUpTo(size_t size,
                                    const std::function<int64_t(char* buffer, size_t size)>& read);

}  // namespace valmora
