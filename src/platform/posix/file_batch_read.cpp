#include <fcntl.h>
#include <liburing.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>

#include "platform/file_read.h"

namespace valmora {
namespace {

// Opening, reading and closing a small file costs four calls to the system, and on a virtual
// machine each call costs more than the work it asks for. An io_uring takes the four steps of
// many files in one call: each file is opened into a slot of the ring's own file table, read,
// read once more to see its end, and closed, the steps chained so that they run in turn.
constexpr unsigned kFilesAtOnce = FileBatchReader::kMostFiles;
constexpr unsigned kStepsPerFile = 4;
// Record files are a few hundred bytes; a longer file is read again the usual way, which also
// holds it to its limit.
constexpr size_t kBufferSize = 4096;

enum Step : unsigned { kOpen, kRead, kEndRead, kClose };

class FileRing final : public FileBatchReader {
 public:
  FileRing() = default;
  FileRing(const FileRing&) = delete;
  FileRing& operator=(const FileRing&) = delete;
  ~FileRing() override {
    if (m_started) {
      io_uring_queue_exit(&m_ring);
    }
  }

  // False where the system offers no io_uring, or one too old for a file table without files
  // (before Linux 5.19), or forbids it (containers often do).
  bool Start() {
    if (io_uring_queue_init(kFilesAtOnce * kStepsPerFile, &m_ring, 0) < 0) {
      return false;
    }
    m_started = true;
    return io_uring_register_files_sparse(&m_ring, kFilesAtOnce) == 0;
  }

  // Any file the ring did not read whole and cleanly is read again the usual way, which gives
  // it the same outcome and reason as ReadFileBytes always does. The ring asks no file's status:
  // its files come from a listing that gave each as a regular file.
  bool Read(std::span<const std::string> paths, size_t first, uint64_t most_bytes,
            const TakeFileRead& take) override {
    for (unsigned slot = 0; slot < paths.size(); ++slot) {
      Queue(slot, paths[slot]);
    }
    const bool completed = Complete(static_cast<unsigned>(paths.size()) * kStepsPerFile);
    for (unsigned slot = 0; slot < paths.size(); ++slot) {
      const std::array<int, kStepsPerFile>& result = m_results[slot];
      FileRead outcome;
      if (completed && result[kOpen] >= 0 && result[kRead] >= 0 && result[kEndRead] == 0) {
        outcome.read = true;
        outcome.bytes.assign(Buffer(slot), static_cast<size_t>(result[kRead]));
      } else {
        outcome = ReadFileBytes(paths[slot], most_bytes);
      }
      take(first + slot, outcome);
    }
    return completed;
  }

 private:
  char* Buffer(unsigned slot) { return m_buffers.get() + slot * (kBufferSize + 1); }

  // Hard links keep the chain going when a step fails, so that the slot is always closed; the
  // reads of a file that did not open find the slot empty and fail, and are not looked at.
  void Queue(unsigned slot, const std::string& path) {
    io_uring_sqe* open = io_uring_get_sqe(&m_ring);
    // Without blocking, as ReadFileBytes opens: a file that has become a named pipe since it
    // was listed would otherwise hold the ring's worker, and this thread, for ever.
    io_uring_prep_openat_direct(open, AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK, 0, slot);
    io_uring_sqe* read = io_uring_get_sqe(&m_ring);
    // Offset -1 reads from the file's own position, so the second read starts where the first
    // ended and gives 0 at the end of the file.
    io_uring_prep_read(read, static_cast<int>(slot), Buffer(slot), kBufferSize, -1);
    io_uring_sqe* end_read = io_uring_get_sqe(&m_ring);
    io_uring_prep_read(end_read, static_cast<int>(slot), Buffer(slot) + kBufferSize, 1, -1);
    io_uring_sqe* close = io_uring_get_sqe(&m_ring);
    io_uring_prep_close_direct(close, slot);
    const std::array<io_uring_sqe*, kStepsPerFile> steps = {open, read, end_read, close};
    for (unsigned step = 0; step < kStepsPerFile; ++step) {
      if (step != kClose) {
        steps[step]->flags |= IOSQE_IO_HARDLINK;
      }
      if (step == kRead || step == kEndRead) {
        steps[step]->flags |= IOSQE_FIXED_FILE;
      }
      io_uring_sqe_set_data64(steps[step], slot * kStepsPerFile + step);
    }
  }

  // Submits the `count` steps queued and collects their completions. False when the ring
  // failed; the steps it never took are then dropped with it.
  bool Complete(unsigned count) {
    unsigned submitted = 0;
    while (submitted < count) {
      // A step the system refuses ends its completion and stops the submission, which the
      // next call goes on with.
      const int result = io_uring_submit(&m_ring);
      if (result > 0) {
        submitted += static_cast<unsigned>(result);
      } else if (result != -EINTR) {
        break;
      }
    }
    for (unsigned completed = 0; completed < submitted;) {
      io_uring_cqe* completion = nullptr;
      const int waited = io_uring_wait_cqe(&m_ring, &completion);
      if (waited == -EINTR) {
        continue;
      }
      if (waited < 0) {
        return false;
      }
      unsigned head = 0;
      unsigned seen = 0;
      io_uring_for_each_cqe(&m_ring, head, completion) {
        const uint64_t step = io_uring_cqe_get_data64(completion);
        m_results[step / kStepsPerFile][step % kStepsPerFile] = completion->res;
        ++seen;
      }
      io_uring_cq_advance(&m_ring, seen);
      completed += seen;
    }
    return submitted == count;
  }

  io_uring m_ring{};
  bool m_started = false;
  std::array<std::array<int, kStepsPerFile>, kFilesAtOnce> m_results{};
  std::unique_ptr<char[]> m_buffers =
      std::make_unique_for_overwrite<char[]>(kFilesAtOnce * (kBufferSize + 1));
};

}  // namespace

std::unique_ptr<FileBatchReader> StartFileBatchReader() {
  auto ring = std::make_unique<FileRing>();
  if (!ring->Start()) {
    return nullptr;
  }
  return ring;
}

}  // namespace valmora
