#include "core/compressed_disc_identity.h"

#include <string>

#include "core/byte_fields.h"
#include "core/content_signature.h"

namespace valmora {
namespace {

constexpr std::string_view kTag = "MComprHD";
constexpr size_t kVersion = 12;
// Where the header keeps the offset of its first metadata entry, by header version; the
// versions before 3 have no metadata.
constexpr size_t kMetadataOffsetBeforeVersion5 = 36;
constexpr size_t kMetadataOffsetInVersion5 = 48;

// A metadata entry: a four-letter tag, flags and length, then the offset of the next entry.
constexpr size_t kEntryHeaderSize = 16;
constexpr size_t kNextEntry = 8;
// Track entries come first in a disc's image; a few entries are enough to meet one.
constexpr int kMostEntriesLookedAt = 4;

constexpr ContentSignature kMediumTags[] = {
    {"Sega Dreamcast", 0, "CHGD"},
    {"Sega Dreamcast", 0, "CHGT"},
    {"Sony PlayStation 2", 0, "DVD "},
};

}  // namespace

std::string_view IdentifyCompressedDisc(ContentWithHead& content) {
  const std::string_view header = content.head();
  if (!header.starts_with(kTag) || header.size() < kMetadataOffsetInVersion5 + 8) {
    return {};
  }
  const uint64_t version = BigEndianAt(header, kVersion, 4);
  if (version < 3 || version > 5) {
    return {};
  }
  uint64_t entry_offset = BigEndianAt(
      header, version == 5 ? kMetadataOffsetInVersion5 : kMetadataOffsetBeforeVersion5, 8);
  for (int i = 0; i < kMostEntriesLookedAt && entry_offset != 0; ++i) {
    const std::string entry = content.Read(entry_offset, kEntryHeaderSize);
    if (entry.size() < kEntryHeaderSize) {
      break;
    }
    const std::string_view system = FirstSignatureMatched(kMediumTags, entry);
    if (!system.empty()) {
      return system;
    }
    entry_offset = BigEndianAt(entry, kNextEntry, 8);
  }
  return {};
}

}  // namespace valmora
