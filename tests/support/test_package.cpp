#include "support/test_package.h"

#include <zip.h>

#include <stdexcept>

namespace valmora::testing {

void WritePackage(const std::string& path, const std::vector<PackageEntry>& entries) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    throw std::runtime_error("cannot create the package " + path);
  }
  const auto fail = [&](const std::string& name) {
    zip_discard(archive);
    throw std::runtime_error("cannot add " + name + " to the package " + path);
  };
  for (const PackageEntry& entry : entries) {
    // The data is read at zip_close, while `entries` still holds it.
    zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    if (source == nullptr) {
      fail(entry.name);
    }
    const zip_int64_t added = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
      zip_source_free(source);
      fail(entry.name);
    }
    const auto index = static_cast<zip_uint64_t>(added);
    if (zip_set_file_compression(archive, index, entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) !=
            0 ||
        (entry.system && zip_file_set_external_attributes(archive, index, 0, *entry.system,
                                                          entry.attributes) != 0)) {
      fail(entry.name);
    }
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    throw std::runtime_error("cannot write the package " + path);
  }
}

}  // namespace valmora::testing
