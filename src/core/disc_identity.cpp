#include "core/disc_identity.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/content_signature.h"
#include "core/iso9660_root.h"
#include "core/text_compare.h"
#include "core/text_lines.h"

namespace valmora {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kPlayStation = "Sony PlayStation";
constexpr std::string_view kPlayStation2 = "Sony PlayStation 2";

// Offsets into the track's user data: sector 1 begins at 2048.
constexpr ContentSignature kSystemAreas[] = {
    {"Sega Saturn", 0, "SEGA SEGASATURN"},
    {"Sega Mega-CD", 0, "SEGADISCSYSTEM"},
    {"Sega Dreamcast", 0, "SEGA SEGAKATANA"},
    {"Nintendo Wii", 0x18, "\x5D\x1C\x9E\xA3"sv},
    {"Nintendo GameCube", 0x1C, "\xC2\x33\x9F\x3D"sv},
    // The Opera file system's volume header: record type, five sync bytes, version.
    {"3DO Interactive Multiplayer", 0, "\x01\x5A\x5A\x5A\x5A\x5A\x01"sv},
    // The boot program's second sector, after its 32 bytes of load addresses.
    {"NEC PC Engine CD", 2048 + 32, "PC Engine CD-ROM SYSTEM"},
};
constexpr size_t kSystemAreaSize = 2 * kDataSectorSize;

// Names in the root directory that only one system's discs have.
struct RootName {
  std::string_view system;
  std::string_view name;
  bool is_folder;
};
constexpr RootName kRootNames[] = {
    {"Sony PlayStation Portable", "PSP_GAME", true},
    {"Sony PlayStation Portable", "UMD_DATA.BIN", false},
    // The program that a PlayStation starts when the disc has no SYSTEM.CNF.
    {"Sony PlayStation", "PSX.EXE", false},
};

// SYSTEM.CNF names the program to start: "BOOT2 = cdrom0:\..." on a PlayStation 2 disc,
// "BOOT = cdrom:\..." on a PlayStation one.
std::string_view SystemOfBootSettings(std::string_view text) {
  while (!text.empty()) {
    const std::string_view line = TakeLine(text);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      continue;
    }
    const std::string_view key = WithoutBlanksAround(line.substr(0, equals));
    if (SameAsciiIgnoringCase(key, "BOOT2")) {
      return kPlayStation2;
    }
    if (SameAsciiIgnoringCase(key, "BOOT")) {
      return kPlayStation;
    }
  }
  return {};
}

std::string_view IdentifyIsoVolume(DiscData& disc) {
  const std::vector<IsoDirectoryEntry> root = ReadIsoRootDirectory(disc);
  for (const IsoDirectoryEntry& entry : root) {
    if (!entry.is_folder && SameAsciiIgnoringCase(entry.name, "SYSTEM.CNF")) {
      const std::string text =
          disc.Read(entry.first_sector * kDataSectorSize,
                    static_cast<size_t>(std::min<uint64_t>(entry.size, kDataSectorSize)));
      return SystemOfBootSettings(text);
    }
  }
  for (const RootName& known : kRootNames) {
    if (std::ranges::any_of(root, [&](const IsoDirectoryEntry& entry) {
          return entry.is_folder == known.is_folder &&
                 SameAsciiIgnoringCase(entry.name, known.name);
        })) {
      return known.system;
    }
  }
  return {};
}

}  // namespace

std::string_view IdentifyDisc(ContentWithHead& track, SectorLayout layout) {
  DiscData disc(track, layout);
  const std::string_view system =
      FirstSignatureMatched(kSystemAreas, disc.Read(0, kSystemAreaSize));
  return system.empty() ? IdentifyIsoVolume(disc) : system;
}

}  // namespace valmora
