#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace valmora {

// Why a file that is there was not read.
enum class ReadProblem {
  kNone,
  // A folder, a named pipe, a device or a socket: reading one could wait for ever, or never end.
  kNotRegularFile,
  // More bytes than its kind may hold; FileRead::size says how many.
  kTooLarge,
  // A path longer than the system takes.
  kPathTooLong,
  // A symbolic link to nothing.
  kBrokenLink,
  // Any other failure, in the system's words.
  kSystem,
};

// Why something on disk could not be read, with the system's words (or plain English) for a
// log.
struct ReadFailure {
  ReadProblem problem = ReadProblem::kNone;
  std::string reason;
};

// What reading one file gave. A missing file is not an error for the caller to tell apart:
// `read` is false with `missing` set. Other failures give `problem`, and `reason` in words for
// a log (the system's own, or plain English).
struct FileRead {
  bool read = false;
  bool missing = false;
  ReadProblem problem = ReadProblem::kNone;
  // The file's size, where the system told it.
  uint64_t size = 0;
  std::string bytes;
  std::string reason;
};

// The whole content of the regular file at `path` (UTF-8 text), when it holds at most
// `most_bytes`; a larger file is refused unread. Whatever the path names, the call returns at
// once: a named pipe or a device is refused, never waited on.
FileRead ReadFileBytes(const std::string& path, uint64_t most_bytes);
// The last `most_bytes` of the regular file at `path` at most, however large it is: the end of
// a log that its program goes on writing.
FileRead ReadFileEnd(const std::string& path, uint64_t most_bytes);
// Whether ReadFileBytes would read the file, with its outcome but without its bytes: for a file
// that another reader opens by its path.
FileRead CheckFileToRead(const std::string& path, uint64_t most_bytes);

// Which part of a file the system's reader reads.
enum class FilePart { kWhole, kEnd, kNothing };
// The system's reader behind the three above.
FileRead ReadFilePart(const std::string& path, uint64_t most_bytes, FilePart part);

// Called with each file's position among the paths and what reading it gave; the outcome may
// be moved from.
using TakeFileRead = std::function<void(size_t position, FileRead& outcome)>;

// Reads many files with few calls to the system, where the system can: each call takes a
// whole batch of files.
class FileBatchReader {
 public:
  // The most files one Read takes.
  static constexpr size_t kMostFiles = 64;

  virtual ~FileBatchReader() = default;
  // Reads `paths` (at most kMostFiles) as ReadFileBytes does with `most_bytes` and hands each
  // outcome to `take` with `first` added to its position, in the order of `paths`. The paths
  // are of files a folder's listing gave as regular files: one that has become a pipe since
  // still never waits, but may read as empty. False when the reader failed part way: every
  // outcome has still been handed over, but the reader is not to be used again.
  virtual bool Read(std::span<const std::string> paths, size_t first, uint64_t most_bytes,
                    const TakeFileRead& take) = 0;
};

// Null where the system has no such way of reading, or refuses it.
std::unique_ptr<FileBatchReader> StartFileBatchReader();

// Reads every file of `paths` as ReadFileBytes does, handing the outcomes to `take` in the
// order of `paths`, in batches where the system can.
void ReadFilesInBatches(std::span<const std::string> paths, uint64_t most_bytes,
                        const TakeFileRead& take);

// ReadFilesInBatches with a call to ReadFileBytes for each file.
void ReadFilesOneByOne(std::span<const std::string> paths, uint64_t most_bytes,
                       const TakeFileRead& take);

}  // namespace valmora
