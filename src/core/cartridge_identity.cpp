#include "core/cartridge_identity.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/byte_fields.h"
#include "core/content_signature.h"
#include "core/text_compare.h"

namespace valmora {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kAtari2600 = "Atari 2600";
constexpr std::string_view kGameGear = "Sega Game Gear";
constexpr std::string_view kMasterSystem = "Sega Master System";
constexpr std::string_view kSuperNintendo = "Super Nintendo Entertainment System";

// Checked in order: the 32X's text begins like the Mega Drive's.
constexpr ContentSignature kCartridgeHeaders[] = {
    {"Sega 32X", 0x100, "SEGA 32X"},
    {"Sega Mega Drive", 0x100, "SEGA"},
    {"Sega Mega Drive", 0x101, "SEGA"},
    {"Atari 7800", 0x01, "ATARI7800"},
    {"GCE Vectrex", 0x00, "g GCE"},
    // The same first word in the three byte orders that images are dumped in.
    {"Nintendo 64", 0x00, "\x80\x37\x12\x40"sv},
    {"Nintendo 64", 0x00, "\x37\x80\x40\x12"sv},
    {"Nintendo 64", 0x00, "\x40\x12\x37\x80"sv},
};

// Two bytes are the weakest sign, looked at after every header: the BIOS shows its title
// screen, or skips it.
constexpr ContentSignature kColecoVisionStarts[] = {
    {"Coleco ColecoVision", 0x00, "\xAA\x55"sv},
    {"Coleco ColecoVision", 0x00, "\x55\xAA"sv},
};

// The Master System BIOS looks for "TMR SEGA" at the end of the first 8, 16 or 32 KB; the
// high nibble of its last byte is the region, and regions 5 to 7 are the Game Gear's.
std::string_view IdentifySegaHeader(std::string_view head) {
  constexpr std::string_view kText = "TMR SEGA";
  for (const size_t offset : {0x7FF0, 0x3FF0, 0x1FF0}) {
    if (head.size() >= offset + 16 && head.substr(offset, kText.size()) == kText) {
      const int region = static_cast<unsigned char>(head[offset + 15]) >> 4;
      return region >= 5 && region <= 7 ? kGameGear : kMasterSystem;
    }
  }
  return {};
}

// The internal header of a LoROM or HiROM image, behind a copier's 512-byte header when the
// size tells of one: its map mode byte reads 001xxxxx, and its checksum and the checksum's
// complement add up to 0xFFFF.
std::string_view IdentifySuperNintendo(ContentWithHead& content) {
  constexpr uint64_t kMapMode = 0x15;  // then 6 bytes, the complement and the checksum
  constexpr size_t kFieldsSize = 11;
  const uint64_t copier_header = content.FullSize() % 1024 == 512 ? 512 : 0;
  for (const uint64_t header : {0x7FC0, 0xFFC0}) {
    const std::string fields = content.Read(copier_header + header + kMapMode, kFieldsSize);
    if (fields.size() == kFieldsSize && (static_cast<unsigned char>(fields[0]) & 0xE0) == 0x20 &&
        LittleEndianAt(fields, 7, 2) + LittleEndianAt(fields, 9, 2) == 0xFFFF) {
      return kSuperNintendo;
    }
  }
  return {};
}

// An Atari 2600 image has no header: only its size, and a reset vector at the end of the last
// bank that points into the cartridge's address space (address line 12 set). A blank image of
// one repeated byte is nobody's.
std::string_view IdentifyAtari2600(ContentWithHead& content, std::string_view extension) {
  constexpr std::array<std::string_view, 2> kExtensions = {".a26", ".bin"};
  constexpr std::array<uint64_t, 6> kSizes = {2048, 4096, 8192, 12288, 16384, 32768};
  const std::string_view image = content.head();
  if (std::ranges::none_of(
          kExtensions,
          [&](std::string_view known) { return SameAsciiIgnoringCase(known, extension); }) ||
      std::ranges::find(kSizes, content.FullSize()) == kSizes.end() ||
      image.size() != content.FullSize()) {
    return {};
  }
  const uint64_t reset_vector = LittleEndianAt(image, image.size() - 4, 2);
  const bool blank = image.find_first_not_of(image.front()) == std::string_view::npos;
  return (reset_vector & 0x1000) != 0 && !blank ? kAtari2600 : std::string_view();
}

}  // namespace

std::string_view IdentifyCartridge(ContentWithHead& content, std::string_view extension) {
  std::string_view system = FirstSignatureMatched(kCartridgeHeaders, content.head());
  if (system.empty()) {
    system = IdentifySegaHeader(content.head());
  }
  if (system.empty()) {
    system = IdentifySuperNintendo(content);
  }
  if (system.empty()) {
    system = FirstSignatureMatched(kColecoVisionStarts, content.head());
  }
  if (system.empty()) {
    system = IdentifyAtari2600(content, extension);
  }
  return system;
}

}  // namespace valmora
