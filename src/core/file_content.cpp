/*
 * Gives random access to a regular file through an unbuffered stream. OpenFileContent checks the
 * file's kind and size before opening it, and the reader then keeps that size as the limit of
 * every read.
 */
#include "core/file_content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "core/file_access.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;

class FileContent final : public ContentReader {
 public:
  explicit FileContent(uint64_t size) : m_size(size) {
    // Without a buffer each read asks the system for exactly the bytes wanted: a buffered
    // stream would read ahead of every sector looked at.
    m_stream.rdbuf()->pubsetbuf(nullptr, 0);
  }

  bool Open(const fs::path& path) {
    m_stream.open(path, std::ios::binary);
    return m_stream.is_open();
  }

  std::string Read(uint64_t offset, size_t size) override {
    if (offset >= m_size) {
      return {};
    }
    // The check above keeps the subtraction from wrapping. With 10 bytes in the file, 4 asked at
    // offset 8 become 2.
    std::string bytes(static_cast<size_t>(std::min<uint64_t>(size, m_size - offset)), '\0');
    // An earlier read that came up short leaves the stream failed, and seekg would then fail too.
    m_stream.clear();
    if (!m_stream.seekg(static_cast<std::streamoff>(offset))) {
      return {};
    }
    m_stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shortened since it was opened yields fewer bytes than planned, so the result is cut
    // to those read.
    bytes.resize(static_cast<size_t>(m_stream.gcount()));
    return bytes;
  }

  uint64_t Size() override { return m_size; }

 private:
  std::ifstream m_stream;
  uint64_t m_size;
};

}  // namespace

std::unique_ptr<ContentReader> OpenFileContent(const std::string& path) {
  const fs::path file = PathFromUtf8(path);
  std::error_code error;
  if (!fs::is_regular_file(fs::status(file, error)) || error) {
    return nullptr;
  }
  const uintmax_t size = fs::file_size(file, error);
  if (error) {
    return nullptr;
  }
  auto content = std::make_unique<FileContent>(size);
  if (!content->Open(file)) {
    return nullptr;
  }
  return content;
}

}  // namespace valmora
