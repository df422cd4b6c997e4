#include "core/zip_contents.h"

#include <zip.h>

namespace valmora {
namespace {

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

class ZipContents : public ArchiveContents {
 public:
  ZipContents(zip_t* archive, std::vector<ArchiveEntry> entries)
      : m_archive(archive), m_entries(std::move(entries)) {}

  const std::vector<ArchiveEntry>& Entries() const override { return m_entries; }

  std::optional<std::string> ReadHead(size_t index, size_t head_size) override {
    std::unique_ptr<zip_file_t, EntryFileCloser> file(zip_fopen_index(m_archive.get(), index, 0));
    if (!file) {
      return std::nullopt;
    }
    return ReadUpTo(head_size, [&file](char* buffer, size_t wanted) {
      return zip_fread(file.get(), buffer, wanted);
    });
  }

 private:
  std::unique_ptr<zip_t, ArchiveCloser> m_archive;
  std::vector<ArchiveEntry> m_entries;
};

}  // namespace

std::unique_ptr<ArchiveContents> OpenZipContents(const std::string& path) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_file_create(path.c_str(), 0, 0, &error);
  zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (archive == nullptr) {
    if (source != nullptr) {
      zip_source_free(source);
    }
    return nullptr;
  }
  std::unique_ptr<zip_t, ArchiveCloser> owned(archive);
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  std::vector<ArchiveEntry> entries;
  entries.reserve(static_cast<size_t>(count));
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t state;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &state) != 0 ||
        (state.valid & ZIP_STAT_NAME) == 0) {
      return nullptr;
    }
    const std::string name = state.name;
    // A folder is an entry whose name ends in a slash, whatever attributes its maker wrote.
    entries.push_back({name, name.empty() || name.back() != '/',
                       (state.valid & ZIP_STAT_SIZE) != 0 ? state.size : 0});
  }
  return std::make_unique<ZipContents>(owned.release(), std::move(entries));
}

}  // namespace valmora
