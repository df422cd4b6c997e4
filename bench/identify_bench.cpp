// Identifying a file by its content, as the window and -Play do for a file whose extension
// several systems share: a 700 MB PlayStation disc image in raw 2352-byte sectors (a sparse
// file: only its first sectors hold anything), a 4 MB Mega Drive cartridge and a ZIP archive
// of 2,000 entries, against the floor of reading the first 64 KB of each. The files are put out
// of the page cache before every round, as a file chosen in a file manager usually is, so that
// both sides wait for the disk as the user does. A second row counts the bytes read.

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/file_identification.h"
#include "figures.h"
#include "generated_catalog.h"
#include "platform/platform.h"
#include "scratch_folder.h"
#include "support/disc_images.h"

namespace valmora::bench {
namespace {

namespace fs = std::filesystem;

constexpr double kTarget = 2.0;
constexpr size_t kFloorBytes = 64 * 1024;
constexpr uint64_t kDiscBytes = 700ull * 1000 * 1000;
constexpr size_t kCartridgeBytes = 4 * 1024 * 1024;
constexpr int kArchiveEntries = 2000;

// A PlayStation disc's first sectors, as the tests write them; the rest of the image is a hole.
void WriteDisc(const fs::path& path) {
  const std::string boot = "BOOT = cdrom:\\SLUS_000.00;1\r\nTCB = 4\r\nEVENT = 10\r\n";
  std::ofstream file(path, std::ios::binary);
  file << testing::RawSectors(testing::IsoVolume({{"SYSTEM.CNF", boot}}), 2);
  file.close();
  fs::resize_file(path, kDiscBytes);
}

void WriteCartridge(const fs::path& path) {
  std::string bytes(kCartridgeBytes, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
  }
  bytes.replace(0x100, 16, "SEGA MEGA DRIVE ");
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

// An arcade set as the machines' dumps come: many chips, none with a game file's extension.
void WriteArchive(const fs::path& path) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    throw std::runtime_error("cannot create " + path.string());
  }
  for (int i = 0; i < kArchiveEntries; ++i) {
    std::string data(512, static_cast<char>(i));
    void* copy = std::malloc(data.size());
    std::copy(data.begin(), data.end(), static_cast<char*>(copy));
    zip_source_t* source = zip_source_buffer(archive, copy, data.size(), 1);
    const std::string name = "chip" + std::to_string(i) + ".u" + std::to_string(i % 90);
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      throw std::runtime_error("cannot add " + name);
    }
  }
  if (zip_close(archive) != 0) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

// Out of the page cache, so that the next read waits for the disk.
void Evict(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
      throw std::runtime_error("cannot open " + file);
    }
    ::fdatasync(descriptor);
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    ::close(descriptor);
  }
}

// The bytes this process has read through system calls so far.
uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") {
      return value;
    }
  }
  throw std::runtime_error("/proc/self/io has no rchar");
}

size_t ReadHeads(const std::vector<std::string>& files) {
  std::vector<char> buffer(kFloorBytes);
  size_t total = 0;
  for (const std::string& file : files) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = descriptor < 0 ? -1 : ::read(descriptor, buffer.data(), buffer.size());
    ::close(descriptor);
    if (got <= 0) {
      throw std::runtime_error("cannot read " + file);
    }
    total += static_cast<size_t>(got);
  }
  return total;
}

int Run(const Options& options) {
  const int rounds = Rounds(options, 31);
  // Made as the program makes it at start-up, which settles how the C library reads local
  // times (an archive's listing reads one per entry).
  const std::unique_ptr<Platform> platform = CreateSystemPlatform();
  const ScratchFolder folder("identify");
  const std::vector<std::string> files = {(folder.path() / "Game.bin").string(),
                                          (folder.path() / "Cartridge.bin").string(),
                                          (folder.path() / "set.zip").string()};
  WriteDisc(files[0]);
  WriteCartridge(files[1]);
  WriteArchive(files[2]);
  const std::array<const char*, 3> expected = {"Sony PlayStation", "Sega Mega Drive", "Arcade"};
  const GameExtensionTest is_game_extension = [](std::string_view extension) {
    return extension == ".bin" || extension == ".nes" || extension == ".iso";
  };

  uint64_t ours_bytes = 0;
  uint64_t floor_bytes = 0;
  const auto ours = [&] {
    Evict(files);
    const uint64_t before = BytesRead();
    const Clock::time_point start = Clock::now();
    for (size_t i = 0; i < files.size(); ++i) {
      const FileIdentity identity = IdentifyFile(files[i], is_game_extension);
      if (identity.system != expected[i]) {
        throw std::runtime_error(files[i] + " was taken for \"" + identity.system + "\"");
      }
    }
    const double seconds = SecondsSince(start);
    ours_bytes = BytesRead() - before;
    return seconds;
  };
  const auto peer = [&] {
    Evict(files);
    const uint64_t before = BytesRead();
    const Clock::time_point start = Clock::now();
    ReadHeads(files);
    const double seconds = SecondsSince(start);
    floor_bytes = BytesRead() - before;
    return seconds;
  };
  Pairs pairs;
  for (int round = 0; round < rounds; ++round) {
    TimeInTurn(round, ours, peer, pairs);
  }
  PrintRatioRow("identify a file: a 700 MB disc image, a 4 MB cartridge, a ZIP of " +
                    CountText(kArchiveEntries) + " entries",
                "reading the first 64 KB of each", pairs, kTarget);
  const double byte_ratio = static_cast<double>(ours_bytes) / static_cast<double>(floor_bytes);
  PrintRow("bytes read to identify the same three files", std::to_string(ours_bytes / 1024) + " KB",
           "the first 64 KB of each: " + std::to_string(floor_bytes / 1024) + " KB",
           Fixed(byte_ratio, 2), "<= " + Fixed(kTarget, 2), byte_ratio <= kTarget);
  return 0;
}

}  // namespace
}  // namespace valmora::bench

int main(int argc, char** argv) {
  return valmora::bench::Main("identify_bench", valmora::bench::Run, argc, argv);
}
