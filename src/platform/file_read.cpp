#include "platform/file_read.h"

#include <algorithm>

#include "platform/file_read_outcome.h"

namespace valmora {

void RefuseAsNotRegular(FileRead& outcome) {
  outcome.problem = ReadProblem::kNotRegularFile;
  outcome.reason = "not a regular file";
}

void RefuseAsTooLarge(FileRead& outcome, uint64_t most_bytes) {
  outcome.problem = ReadProblem::kTooLarge;
  outcome.reason = "larger than " + std::to_string(most_bytes) + " bytes";
}

bool SettledBySize(FileRead& outcome, uint64_t most_bytes, FilePart part) {
  if (part != FilePart::kEnd && outcome.size > most_bytes) {
    RefuseAsTooLarge(outcome, most_bytes);
    return true;
  }
  outcome.read = part == FilePart::kNothing;
  return outcome.read;
}

FileRead ReadFileBytes(const std::string& path, uint64_t most_bytes) {
  return ReadFilePart(path, most_bytes, FilePart::kWhole);
}

FileRead ReadFileEnd(const std::string& path, uint64_t most_bytes) {
  return ReadFilePart(path, most_bytes, FilePart::kEnd);
}

FileRead CheckFileToRead(const std::string& path, uint64_t most_bytes) {
  return ReadFilePart(path, most_bytes, FilePart::kNothing);
}

void ReadFilesInBatches(std::span<const std::string> paths, uint64_t most_bytes,
                        const TakeFileRead& take) {
  const std::unique_ptr<FileBatchReader> reader =
      paths.size() < 2 ? nullptr : StartFileBatchReader();
  if (reader == nullptr) {
    ReadFilesOneByOne(paths, most_bytes, take);
    return;
  }
  for (size_t first = 0; first < paths.size(); first += FileBatchReader::kMostFiles) {
    const size_t count = std::min(FileBatchReader::kMostFiles, paths.size() - first);
    if (!reader->Read(paths.subspan(first, count), first, most_bytes, take)) {
      ReadFilesOneByOne(
          paths.subspan(first + count), most_bytes,
          [&](size_t position, FileRead& outcome) { take(first + count + position, outcome); });
      return;
    }
  }
}

void ReadFilesOneByOne(std::span<const std::string> paths, uint64_t most_bytes,
                       const TakeFileRead& take) {
  for (size_t i = 0; i < paths.size(); ++i) {
    FileRead outcome = ReadFileBytes(paths[i], most_bytes);
    take(i, outcome);
  }
}

}  // namespace valmora
