// Loading the catalog (LoadCatalog, its apps and systems at once) against the floor of reading the
// same record files and nothing else, at catalog sizes from ten to a hundred thousand record files,
// half apps and half systems. The floor is the fastest of the ways the load itself may read:
// one by one or in batches, on one thread or on one for each core; so the ratio is the load's
// own work (listing, parsing, indexing) and its choice of a way, never a way of reading that
// the floor did not have. Both run with the files in the system's cache, as they are when a
// user opens one file after another.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/core.h"
#include "core/record_files.h"
#include "figures.h"
#include "generated_catalog.h"
#include "platform/file_read.h"
#include "platform/platform.h"
#include "platform/read_limits.h"
#include "scratch_folder.h"

namespace valmora::bench {
namespace {

struct Size {
  int files;
  int rounds;
};

using ReadFiles = void (*)(std::span<const std::string>, uint64_t, const TakeFileRead&);

struct Way {
  const char* name;
  ReadFiles read;
  bool threads;
};

const std::vector<Way> kWays = {
    {"one by one", ReadFilesOneByOne, false},
    {"in batches", ReadFilesInBatches, false},
    {"one by one on every core", ReadFilesOneByOne, true},
    {"in batches on every core", ReadFilesInBatches, true},
};

// Reads the files the given way, each core taking an equal stretch when `threads`; the byte
// count is returned so that the reading cannot be left out.
size_t ReadEveryFile(const std::vector<std::string>& files, const Way& way) {
  std::atomic<size_t> total = 0;
  const auto read_stretch = [&](size_t begin, size_t end) {
    size_t bytes = 0;
    way.read(std::span(files).subspan(begin, end - begin), kMostIniFileBytes,
             [&](size_t, FileRead& outcome) { bytes += outcome.bytes.size(); });
    total += bytes;
  };
  const size_t threads = way.threads ? std::max(1U, std::thread::hardware_concurrency()) : 1;
  const size_t stretch = (files.size() + threads - 1) / threads;
  std::vector<std::future<void>> helpers;
  for (size_t begin = stretch; begin < files.size(); begin += stretch) {
    const size_t end = std::min(begin + stretch, files.size());
    helpers.push_back(std::async(std::launch::async, read_stretch, begin, end));
  }
  read_stretch(0, std::min(stretch, files.size()));
  for (std::future<void>& helper : helpers) {
    helper.get();
  }
  return total;
}

double TimeLoad(Core& core) {
  const Clock::time_point start = Clock::now();
  core.LoadCatalog();
  return SecondsSince(start);
}

double TimeReading(const std::vector<std::string>& files, const Way& way) {
  const Clock::time_point start = Clock::now();
  if (ReadEveryFile(files, way) == 0) {
    throw std::runtime_error("the record files are empty");
  }
  return SecondsSince(start);
}

// The floor of one round: every way timed, the fastest kept. The time of each way is kept too.
double TimeFloor(const std::vector<std::string>& files, std::vector<std::vector<double>>& ways) {
  double fastest = 0;
  for (size_t way = 0; way < kWays.size(); ++way) {
    const double seconds = TimeReading(files, kWays[way]);
    ways[way].push_back(seconds);
    fastest = way == 0 ? seconds : std::min(fastest, seconds);
  }
  return fastest;
}

int Run(const Options& options) {
  std::vector<Size> sizes = {{10, 2001}, {100, 301}, {1'000, 61}, {10'000, 15}, {100'000, 5}};
  if (options.smoke) {
    sizes.resize(1);
  }
  const std::unique_ptr<Platform> platform = CreateSystemPlatform();
  std::vector<double> per_record;
  std::vector<double> ratios;
  std::string batches_against_one_by_one;
  for (const Size& size : sizes) {
    std::fprintf(stderr, "catalog: writing %s record files...\n", CountText(size.files).c_str());
    const ScratchFolder folder("catalog");
    WriteCatalog(folder.path() / "valmora", size.files / 2, size.files / 2);
    const std::unique_ptr<Core> core = CoreOn(*platform, folder.path());

    std::vector<LeftOutFile> left_out;
    std::vector<std::string> files = ListRecordFiles(core->GetAppListFolderPath(), left_out);
    const std::vector<std::string> systems =
        ListRecordFiles(core->GetSysListFolderPath(), left_out);
    files.insert(files.end(), systems.begin(), systems.end());
    if (files.size() != static_cast<size_t>(size.files)) {
      throw std::runtime_error("the catalog has " + std::to_string(files.size()) + " files");
    }

    // One untimed round of each brings the files into the cache and the allocator up to size.
    std::vector<std::vector<double>> ways(kWays.size());
    TimeFloor(files, ways);
    TimeLoad(*core);
    ways.assign(kWays.size(), {});
    Pairs pairs;
    for (int round = 0; round < Rounds(options, size.rounds); ++round) {
      TimeInTurn(
          round, [&] { return TimeLoad(*core); }, [&] { return TimeFloor(files, ways); }, pairs);
    }
    std::fprintf(stderr, "catalog: reading %s files:", CountText(size.files).c_str());
    size_t fastest = 0;
    for (size_t way = 0; way < kWays.size(); ++way) {
      std::fprintf(stderr, " %s %s;", kWays[way].name, DurationText(Median(ways[way])).c_str());
      if (Median(ways[way]) < Median(ways[fastest])) {
        fastest = way;
      }
    }
    std::fprintf(stderr, "\n");
    batches_against_one_by_one += (batches_against_one_by_one.empty() ? "" : ", ") +
                                  CountText(size.files) + ": " +
                                  Fixed(Median(ways[1]) / Median(ways[0]), 2);
    if (core->Apps().size() + core->Systems().size() != files.size()) {
      throw std::runtime_error("the load left records out");
    }
    PrintRatioRow("catalog load, " + CountText(size.files) + " record files",
                  std::string("reading the files, fastest ") + kWays[fastest].name, pairs, 1.5);
    per_record.push_back(pairs.OursMedian() / size.files);
    ratios.push_back(pairs.MedianRatio());
  }

  // What a call to the system costs decides which way is fastest; this shows it for the record.
  PrintRow("reading record files in batches, against one by one", batches_against_one_by_one,
           "one by one", "-", "(for the record)", true);

  if (sizes.size() > 1) {
    // Cost that grows linearly keeps the same ratio to the floor, whose cost is linear by
    // nature, from a thousand records to the largest catalog; the cost per record itself also
    // follows the system's caches, which the floor shares. Ten and a hundred files are left
    // out, as their time is mostly the fixed cost of a load.
    const double growth = ratios.back() / ratios[2];
    PrintRow(
        "catalog load, growth " + CountText(sizes[2].files) + " -> " +
            CountText(sizes.back().files) + " files",
        "per record: " + Fixed(per_record.back() / per_record[2], 2) + "x",
        "ratio to reading the files: " + Fixed(ratios[2], 2) + " -> " + Fixed(ratios.back(), 2),
        Fixed(growth, 2), "<= 1.25", growth <= 1.25);
  }
  return 0;
}

}  // namespace
}  // namespace valmora::bench

int main(int argc, char** argv) {
  return valmora::bench::Main("catalog_bench", valmora::bench::Run, argc, argv);
}
