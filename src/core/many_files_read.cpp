#include "many_files_read.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "background_work.h"

namespace valmora {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// Enough files to time one reading of a file well, few enough to cost nothing on their own.
constexpr size_t kTimedFiles = 16;
constexpr size_t kStretch = FileBatchReader::kMostFiles;

// Until it is first timed in this process, starting a batch reader or a helper thread is taken
// to cost this little, so that the first large read tries them.
constexpr double kHopedStartSeconds = 50e-6;

// What starting a batch reader cost; a thread keeps its reader, so one timing is enough.
std::atomic<double> g_batch_reader_start_seconds = kHopedStartSeconds;

// Until a helper's start has been timed, it is taken to cost what the first start of a process
// does, about ten times what later ones cost: a process that has just started, such as one
// that plays a file at once, then reads a catalog of a hundred records alone, about 3 ms
// sooner than with a helper (the benchmark row "file to emulator").
constexpr double kFirstHelperStartSeconds = 10 * kHopedStartSeconds;
// What starting a helper thread costs: the mean of the starts timed so far, leaving out the
// process's first. That one has been seen to take ten times as long as those after it, and
// taken alone it would keep any later reading of a thousand files from trying a helper again.
class HelperStartCost {
 public:
  std::optional<double> Timed() const {
    const std::lock_guard lock(m_mutex);
    if (m_counted == 0) {
      return std::nullopt;
    }
    return m_total / static_cast<double>(m_counted);
  }

  double Seconds() const { return Timed().value_or(kFirstHelperStartSeconds); }

  void Add(double seconds) {
    const std::lock_guard lock(m_mutex);
    if (!m_first_seen) {
      m_first_seen = true;
      return;
    }
    m_total += seconds;
    ++m_counted;
  }

 private:
  mutable std::mutex m_mutex;
  bool m_first_seen = false;
  double m_total = 0;
  size_t m_counted = 0;
};
HelperStartCost g_helper_start;

// Where a batch reader is tried, it is taken to read a file in this share of the time that
// reading it alone takes, until the trial says.
constexpr double kHopedBatchShare = 0.5;

// A thread that has started a batch reader keeps it for its next reading of many files: the
// catalog is read as two folders, and again after every change.
thread_local std::unique_ptr<FileBatchReader> t_batch_reader;

double SecondsSince(Clock::time_point start) {
  return Seconds(Clock::now() - start).count();
}

// Hands out the files left, a stretch at a time, to every thread that reads.
class Stretches {
 public:
  Stretches(std::span<const std::string> paths, size_t first) : m_paths(paths), m_next(first) {}

  // The first position of the next stretch and its length; a length of 0 when none is left.
  std::pair<size_t, size_t> Take() {
    const size_t first = m_next.fetch_add(kStretch);
    if (first >= m_paths.size()) {
      return {first, 0};
    }
    return {first, std::min(kStretch, m_paths.size() - first)};
  }

  std::span<const std::string> Paths(size_t first, size_t count) const {
    return m_paths.subspan(first, count);
  }

 private:
  std::span<const std::string> m_paths;
  std::atomic<size_t> m_next;
};

void ReadOneByOne(std::span<const std::string> paths, size_t first, uint64_t most_bytes,
                  const TakeFileRead& take) {
  ReadFilesOneByOne(paths, most_bytes,
                    [&](size_t position, FileRead& outcome) { take(first + position, outcome); });
}

// Reads stretches until none is left, in batches while there is a reader.
void ReadStretches(Stretches& stretches, std::unique_ptr<FileBatchReader>& reader,
                   uint64_t most_bytes, const TakeFileRead& take) {
  for (auto [first, count] = stretches.Take(); count > 0;
       std::tie(first, count) = stretches.Take()) {
    if (reader == nullptr) {
      ReadOneByOne(stretches.Paths(first, count), first, most_bytes, take);
    } else if (!reader->Read(stretches.Paths(first, count), first, most_bytes, take)) {
      reader.reset();
    }
  }
}

// Reads `paths` (at most FileBatchReader::kMostFiles) with `read` and hands the outcomes to
// `take` after `first`; the time the reading alone took is returned, so that the work done
// with each outcome does not count as reading.
template <typename Read>
double TimeReading(std::span<const std::string> paths, size_t first, const Read& read,
                   const TakeFileRead& take) {
  std::array<FileRead, FileBatchReader::kMostFiles> outcomes;
  const Clock::time_point start = Clock::now();
  read(paths, [&](size_t position, FileRead& outcome) { outcomes[position] = std::move(outcome); });
  const double seconds = SecondsSince(start);
  for (size_t position = 0; position < paths.size(); ++position) {
    take(first + position, outcomes[position]);
  }
  return seconds;
}

}  // namespace

std::optional<double> TimedHelperThreadStart() {
  return g_helper_start.Timed();
}

void ReadManyFiles(std::span<const std::string> paths, uint64_t most_bytes,
                   const TakeFileRead& take) {
  const size_t timed = std::min(kTimedFiles, paths.size());
  const auto one_by_one = [most_bytes](std::span<const std::string> files,
                                       const TakeFileRead& keep) {
    ReadFilesOneByOne(files, most_bytes, keep);
  };
  double seconds_per_file =
      TimeReading(paths.first(timed), 0, one_by_one, take) / static_cast<double>(timed);
  size_t read = timed;
  if (read == paths.size()) {
    return;
  }

  // A batch reader is tried where it would save more than it costs to start, timed on a
  // batch of the same files, and used on only where it read them faster than one by one.
  bool batches = false;
  const double hoped_saving =
      static_cast<double>(paths.size() - read) * seconds_per_file * (1 - kHopedBatchShare);
  if (t_batch_reader == nullptr && hoped_saving > g_batch_reader_start_seconds.load()) {
    const Clock::time_point start = Clock::now();
    t_batch_reader = StartFileBatchReader();
    g_batch_reader_start_seconds = SecondsSince(start);
  }
  if (t_batch_reader != nullptr) {
    const size_t count = std::min(FileBatchReader::kMostFiles, paths.size() - read);
    bool whole = true;
    const double batch_seconds_per_file =
        TimeReading(
            paths.subspan(read, count), read,
            [&](std::span<const std::string> batch, const TakeFileRead& keep) {
              whole = t_batch_reader->Read(batch, 0, most_bytes, keep);
            },
            take) /
        static_cast<double>(count);
    read += count;
    if (!whole) {
      t_batch_reader.reset();
    } else if (batch_seconds_per_file < seconds_per_file) {
      batches = true;
      seconds_per_file = batch_seconds_per_file;
    }
  }
  // A helper thread is started for each stretch of reading that takes twice what starting one
  // costs, up to one thread for each core: with a helper the reading (T) ends at about
  // (T + start) / 2, which gains from T = start on, and twice leaves room for their sharing
  // the machine. A helper's start lasts until it can read: with its own batch reader, which
  // it starts first, and which costs more than the thread itself.
  Stretches stretches(paths, read);
  const double seconds_left = static_cast<double>(paths.size() - read) * seconds_per_file;
  const size_t threads =
      std::clamp<size_t>(1 + static_cast<size_t>(seconds_left / (2 * g_helper_start.Seconds())), 1,
                         std::max(1U, std::thread::hardware_concurrency()));
  std::vector<std::future<void>> helpers;
  for (size_t helper = 1; helper < threads; ++helper) {
    helpers.push_back(StartInBackground([&, asked = Clock::now()] {
      std::unique_ptr<FileBatchReader> own = batches ? StartFileBatchReader() : nullptr;
      g_helper_start.Add(SecondsSince(asked));
      ReadStretches(stretches, own, most_bytes, take);
    }));
  }
  std::unique_ptr<FileBatchReader> none;
  ReadStretches(stretches, batches ? t_batch_reader : none, most_bytes, take);
  for (std::future<void>& helper : helpers) {
    helper.get();
  }
}

}  // namespace valmora
