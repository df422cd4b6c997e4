#include "actions/central_directory_names.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

namespace valmora {
namespace {

// Record layouts of the ZIP format: signatures and the fixed sizes before variable fields.
constexpr std::string_view kEndSignature("PK\x05\x06", 4);
constexpr std::string_view kZip64LocatorSignature("PK\x06\x07", 4);
constexpr std::string_view kZip64EndSignature("PK\x06\x06", 4);
constexpr std::string_view kCentralSignature("PK\x01\x02", 4);
constexpr size_t kEndSize = 22;
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kZip64EndSize = 56;
constexpr size_t kCentralSize = 46;
// The end record's comment is at most this long, so the record lies within this many bytes
// of the end, with a Zip64 locator before it.
constexpr uint64_t kTailSize = 0xFFFF + kEndSize + kZip64LocatorSize;

uint64_t Little(std::string_view bytes, size_t offset, size_t width) {
  uint64_t value = 0;
  for (size_t i = width; i > 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + i - 1]);
  }
  return value;
}

bool ReadAt(std::ifstream& file, uint64_t offset, uint64_t size, std::string& bytes) {
  bytes.resize(size);
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(bytes.data(), static_cast<std::streamsize>(size));
  return static_cast<uint64_t>(file.gcount()) == size;
}

struct DirectoryPlace {
  uint64_t count = 0;
  uint64_t size = 0;
  uint64_t offset = 0;
};

// Where the end record at `at` in the tail says the central directory is; a Zip64 locator
// right before it takes precedence, as it does for the reader.
DirectoryPlace PlaceFromEnd(std::ifstream& file, std::string_view tail, size_t at) {
  DirectoryPlace place{Little(tail, at + 10, 2), Little(tail, at + 12, 4),
                       Little(tail, at + 16, 4)};
  if (at >= kZip64LocatorSize && tail.substr(at - kZip64LocatorSize, 4) == kZip64LocatorSignature) {
    std::string record;
    const uint64_t record_offset = Little(tail, at - kZip64LocatorSize + 8, 8);
    if (ReadAt(file, record_offset, kZip64EndSize, record) &&
        std::string_view(record).substr(0, 4) == kZip64EndSignature) {
      place = {Little(record, 32, 8), Little(record, 40, 8), Little(record, 48, 8)};
    }
  }
  return place;
}

bool WalkDirectory(std::string_view directory, const std::vector<uint32_t>& crcs,
                   std::vector<bool>& has_nul) {
  has_nul.assign(crcs.size(), false);
  size_t at = 0;
  for (size_t i = 0; i < crcs.size(); ++i) {
    if (directory.size() - at < kCentralSize || directory.substr(at, 4) != kCentralSignature ||
        Little(directory, at + 16, 4) != crcs[i]) {
      return false;
    }
    const size_t name_size = Little(directory, at + 28, 2);
    const size_t rest = name_size + Little(directory, at + 30, 2) + Little(directory, at + 32, 2);
    if (directory.size() - at - kCentralSize < rest) {
      return false;
    }
    const std::string_view name = directory.substr(at + kCentralSize, name_size);
    has_nul[i] = name.find('\0') != std::string_view::npos;
    at += kCentralSize + rest;
  }
  return true;
}

}  // namespace

bool FindNamesWithNul(const std::filesystem::path& archive, const std::vector<uint32_t>& crcs,
                      std::vector<bool>& has_nul) {
  has_nul.assign(crcs.size(), false);
  if (crcs.empty()) {
    return true;
  }
  std::ifstream file(archive, std::ios::binary);
  std::error_code error;
  const uint64_t file_size = std::filesystem::file_size(archive, error);
  if (!file || error || file_size < kEndSize) {
    return false;
  }
  const uint64_t tail_size = std::min(file_size, kTailSize);
  std::string tail;
  if (!ReadAt(file, file_size - tail_size, tail_size, tail)) {
    return false;
  }
  std::string directory;
  // The reader takes the first end record of the tail that gives a readable central
  // directory, so the candidates are tried in the same order.
  for (size_t at = 0; at + kEndSize <= tail.size(); ++at) {
    if (std::string_view(tail).substr(at, 4) != kEndSignature) {
      continue;
    }
    const DirectoryPlace place = PlaceFromEnd(file, tail, at);
    if (place.count != crcs.size() || place.offset > file_size ||
        place.size > file_size - place.offset) {
      continue;
    }
    if (ReadAt(file, place.offset, place.size, directory) &&
        WalkDirectory(directory, crcs, has_nul)) {
      return true;
    }
  }
  has_nul.assign(crcs.size(), false);
  return false;
}

}  // namespace valmora
