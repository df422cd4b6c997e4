#include "core/seven_zip_contents.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

#include "core/file_access.h"

namespace valmora {
namespace {

// Small enough that reading the header at the archive's end takes little beyond it, large
// enough that a head is decompressed in a few reads.
constexpr size_t kBlockSize = 16 * 1024;

struct ArchiveCloser {
  void operator()(archive* reader) const { archive_read_free(reader); }
};

// One pass over the archive from its start: the reader goes forward only. The file is read
// through the standard library, which opens any UTF-8 name on every system, and seeks, which
// the 7z reader needs to reach the header at the archive's end without reading what is before.
class SevenZipPass {
 public:
  explicit SevenZipPass(const std::string& path) : m_file(PathFromUtf8(path), std::ios::binary) {}
  SevenZipPass(const SevenZipPass&) = delete;
  SevenZipPass& operator=(const SevenZipPass&) = delete;

  bool Open() {
    if (!m_file || !m_reader || archive_read_support_format_7zip(m_reader.get()) != ARCHIVE_OK) {
      return false;
    }
    archive_read_set_read_callback(m_reader.get(), &SevenZipPass::Read);
    archive_read_set_skip_callback(m_reader.get(), &SevenZipPass::Skip);
    archive_read_set_seek_callback(m_reader.get(), &SevenZipPass::Seek);
    archive_read_set_callback_data(m_reader.get(), this);
    return archive_read_open1(m_reader.get()) == ARCHIVE_OK;
  }

  // Moves to the next entry, which is null at the end; false when the archive is damaged.
  bool Next(archive_entry*& entry) {
    const int status = archive_read_next_header(m_reader.get(), &entry);
    if (status == ARCHIVE_EOF) {
      entry = nullptr;
      return true;
    }
    // A warning is about a name that did not convert, which the listing can live with.
    return status == ARCHIVE_OK || status == ARCHIVE_WARN;
  }

  // The current entry's first bytes, up to `size`.
  std::optional<std::string> ReadData(size_t size) {
    return ReadUpTo(size, [this](char* buffer, size_t wanted) {
      return archive_read_data(m_reader.get(), buffer, wanted);
    });
  }

 private:
  static la_ssize_t Read(archive*, void* data, const void** block) {
    auto* pass = static_cast<SevenZipPass*>(data);
    pass->m_file.read(pass->m_block.data(), static_cast<std::streamsize>(pass->m_block.size()));
    const std::streamsize read = pass->m_file.gcount();
    if (read == 0 && pass->m_file.bad()) {
      return ARCHIVE_FATAL;
    }
    // A short read ends the stream; the next read or seek starts from a clear state.
    pass->m_file.clear();
    *block = pass->m_block.data();
    return static_cast<la_ssize_t>(read);
  }

  static la_int64_t Skip(archive* reader, void* data, la_int64_t request) {
    auto* pass = static_cast<SevenZipPass*>(data);
    const la_int64_t from = pass->m_file.tellg();
    const la_int64_t to = Seek(reader, data, request, SEEK_CUR);
    return to < 0 ? 0 : to - from;
  }

  static la_int64_t Seek(archive*, void* data, la_int64_t offset, int whence) {
    auto* pass = static_cast<SevenZipPass*>(data);
    const std::ios::seekdir direction = whence == SEEK_SET   ? std::ios::beg
                                        : whence == SEEK_CUR ? std::ios::cur
                                                             : std::ios::end;
    pass->m_file.clear();
    pass->m_file.seekg(offset, direction);
    if (!pass->m_file) {
      pass->m_file.clear();
      return ARCHIVE_FATAL;
    }
    return pass->m_file.tellg();
  }

  std::ifstream m_file;
  std::unique_ptr<archive, ArchiveCloser> m_reader{archive_read_new()};
  std::array<char, kBlockSize> m_block{};
};

std::string EntryName(archive_entry* entry) {
  const char* name = archive_entry_pathname_utf8(entry);
  if (name == nullptr) {
    name = archive_entry_pathname(entry);
  }
  return name != nullptr ? name : "";
}

class SevenZipContents : public ArchiveContents {
 public:
  SevenZipContents(std::string path, std::vector<ArchiveEntry> entries)
      : m_path(std::move(path)), m_entries(std::move(entries)) {}

  const std::vector<ArchiveEntry>& Entries() const override { return m_entries; }

  // A second pass: the reader cannot go back. Entries before this one are passed over without
  // being decompressed, unless they share its compressed block.
  std::optional<std::string> ReadHead(size_t index, size_t head_size) override {
    SevenZipPass pass(m_path);
    if (!pass.Open()) {
      return std::nullopt;
    }
    archive_entry* entry = nullptr;
    for (size_t at = 0; at <= index; ++at) {
      if (!pass.Next(entry) || entry == nullptr) {
        return std::nullopt;
      }
    }
    return pass.ReadData(head_size);
  }

 private:
  std::string m_path;
  std::vector<ArchiveEntry> m_entries;
};

}  // namespace

std::unique_ptr<ArchiveContents> OpenSevenZipContents(const std::string& path) {
  SevenZipPass pass(path);
  if (!pass.Open()) {
    return nullptr;
  }
  std::vector<ArchiveEntry> entries;
  archive_entry* entry = nullptr;
  while (pass.Next(entry)) {
    if (entry == nullptr) {
      return std::make_unique<SevenZipContents>(path, std::move(entries));
    }
    const la_int64_t size = archive_entry_size_is_set(entry) != 0 ? archive_entry_size(entry) : 0;
    entries.push_back({EntryName(entry), archive_entry_filetype(entry) == AE_IFREG,
                       static_cast<uint64_t>(std::max<la_int64_t>(size, 0))});
  }
  return nullptr;
}

}  // namespace valmora
