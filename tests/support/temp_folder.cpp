#include "support/temp_folder.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <thread>

#include "core/file_access.h"

namespace valmora::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        fs::temp_directory_path() / ("valmora-test-" + std::to_string(random()));
    if (fs::create_directory(candidate)) {
      m_path = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
  std::error_code error;
  // Tests make files and folders read-only; give the rights back so that all can go.
  for (auto it = fs::recursive_directory_iterator(m_path, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_symlink()) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
  }
  fs::remove_all(m_path, error);
}

std::string TempFolder::Text() const {
  return Utf8FromPath(m_path) + kPathDelimiter;
}

std::string TempFolder::Join(std::string_view relative) const {
  return Utf8FromPath(m_path / PathFromUtf8(relative).make_preferred());
}

void WriteFile(const std::string& path, std::string_view bytes) {
  const fs::path file = PathFromUtf8(path);
  fs::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!stream) {
    throw std::runtime_error("cannot write " + path);
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream stream(PathFromUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::string ReadFileOnceItEndsWith(const std::string& path, std::string_view ending) {
  std::string bytes = ReadFile(path);
  for (int wait = 0; wait < 1000 && !bytes.ends_with(ending); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    bytes = ReadFile(path);
  }
  return bytes;
}

std::map<std::string, char> Tree(const fs::path& folder) {
  std::map<std::string, char> tree;
  // A walk that stopped part way would let "nothing changed" hold with nothing looked at, so
  // the iterator's errors are let through.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const char kind = entry.is_symlink() ? 'l' : entry.is_directory() ? 'd' : 'f';
    const std::u8string path = fs::relative(entry.path(), folder).generic_u8string();
    tree[std::string(path.begin(), path.end())] = kind;
  }
  return tree;
}

void PlaceFiles(const TempFolder& folder, const std::vector<PlacedFile>& files) {
  for (const PlacedFile& file : files) {
    WriteFile(folder.Join(file.path), "placed");
    if (file.old) {
      std::filesystem::last_write_time(
          PathFromUtf8(folder.Join(file.path)),
          std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
    }
  }
}

std::vector<std::string> FilesNotAsPlaced(const TempFolder& folder,
                                          const std::vector<PlacedFile>& files) {
  std::vector<std::string> wrong;
  for (const PlacedFile& file : files) {
    if (std::filesystem::exists(PathFromUtf8(folder.Join(file.path))) != file.stays) {
      wrong.push_back(file.path);
    }
  }
  return wrong;
}

}  // namespace valmora::testing
