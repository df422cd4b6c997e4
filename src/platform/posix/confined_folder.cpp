#include "platform/confined_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <set>
#include <vector>

#include "platform/leftover_files.h"
#include "platform/part_file_name.h"
#include "platform/place_text.h"

namespace valmora {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::string Joined(std::span<const std::string> parts) {
  return JoinedParts(parts, '/');
}

bool Fail(PlaceFailure& failure, PlaceProblem problem, const std::string& place, int error) {
  failure = {problem, place, std::strerror(error)};
  return false;
}

// Removes from the folder the temporary files that an earlier run, killed in the middle of a
// write, left there, through the folder's descriptor like every other change this writer makes.
void RemoveLeftoversIn(int folder) {
  const int descriptor = ::openat(folder, ".", kFolderFlags);
  if (descriptor < 0) {
    return;
  }
  DIR* listing = ::fdopendir(descriptor);
  if (listing == nullptr) {
    ::close(descriptor);
    return;
  }
  const time_t cutoff = std::time(nullptr) - kLeftoverAge.count();
  while (const dirent* entry = ::readdir(listing)) {
    struct stat state {};
    if (IsLeftoverName(entry->d_name) &&
        ::fstatat(folder, entry->d_name, &state, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(state.st_mode) && state.st_mtime < cutoff) {
      ::unlinkat(folder, entry->d_name, 0);
    }
  }
  ::closedir(listing);
}

class PosixConfinedFolder final : public ConfinedFolder {
 public:
  explicit PosixConfinedFolder(int root) : m_root(root) {}

  ~PosixConfinedFolder() override {
    AbandonFile();
    ForgetFolder();
    ::close(m_root);
  }

  bool MakeFolder(std::span<const std::string> parts, PlaceFailure& failure) override {
    return OpenFolder(parts, failure) >= 0;
  }

  bool BeginFile(std::span<const std::string> parts, bool executable,
                 PlaceFailure& failure) override {
    AbandonFile();
    const int folder = OpenFolder(parts.first(parts.size() - 1), failure);
    if (folder < 0) {
      return false;
    }
    m_file_text = Joined(parts);
    m_file_name = parts.back();
    if (m_cleaned_folders.insert(Joined(parts.first(parts.size() - 1))).second) {
      RemoveLeftoversIn(folder);
    }
    const mode_t mode = executable ? 0777 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = NewPartFileName();
      m_file = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        mode);
      if (m_file >= 0) {
        m_temporary_name = std::move(name);
        m_file_folder = folder;
        return true;
      }
      if (errno != EEXIST) {
        break;
      }
    }
    return Fail(failure, PlaceProblem::CannotCreateFile, m_file_text, errno);
  }

  bool WriteFile(const char* data, size_t size, PlaceFailure& failure) override {
    while (size > 0) {
      const ssize_t written = ::write(m_file, data, size);
      if (written < 0) {
        if (errno == EINTR) {
          continue;
        }
        const int error = errno;
        AbandonFile();
        return Fail(failure, PlaceProblem::CannotWriteFile, m_file_text, error);
      }
      data += written;
      size -= static_cast<size_t>(written);
    }
    return true;
  }

  bool CommitFile(PlaceFailure& failure) override {
    const int file = m_file;
    m_file = -1;
    // Closing reports late write errors of some file systems.
    if (::close(file) != 0) {
      const int error = errno;
      AbandonFile();
      return Fail(failure, PlaceProblem::CannotWriteFile, m_file_text, error);
    }
    // The rename replaces a link standing at the file's place rather than following it.
    if (::renameat(m_file_folder, m_temporary_name.c_str(), m_file_folder, m_file_name.c_str()) !=
        0) {
      const int error = errno;
      AbandonFile();
      if (error == EISDIR || error == ENOTEMPTY || error == EEXIST) {
        failure = {PlaceProblem::FolderInFilesPlace, m_file_text, {}};
        return false;
      }
      return Fail(failure, PlaceProblem::CannotCreateFile, m_file_text, error);
    }
    m_temporary_name.clear();
    return true;
  }

  void AbandonFile() override {
    if (m_file >= 0) {
      ::close(m_file);
      m_file = -1;
    }
    if (!m_temporary_name.empty()) {
      ::unlinkat(m_file_folder, m_temporary_name.c_str(), 0);
      m_temporary_name.clear();
    }
  }

 private:
  // The folder at `parts`, made when missing, as a descriptor kept until another folder is
  // asked for: entries of one folder mostly follow each other.
  int OpenFolder(std::span<const std::string> parts, PlaceFailure& failure) {
    if (parts.empty()) {
      return m_root;
    }
    if (m_folder >= 0 && parts.size() == m_folder_parts.size() &&
        std::equal(parts.begin(), parts.end(), m_folder_parts.begin())) {
      return m_folder;
    }
    ForgetFolder();
    int current = m_root;
    for (size_t i = 0; i < parts.size(); ++i) {
      const int next = OpenChild(current, parts[i], Joined(parts.first(i + 1)), failure);
      if (current != m_root) {
        ::close(current);
      }
      if (next < 0) {
        return -1;
      }
      current = next;
    }
    m_folder = current;
    m_folder_parts.assign(parts.begin(), parts.end());
    return m_folder;
  }

  void ForgetFolder() {
    if (m_folder >= 0) {
      ::close(m_folder);
      m_folder = -1;
    }
    m_folder_parts.clear();
  }

  // A link met on the way was put there by the user, to keep apps on another disk, since
  // packages bring no links: it is followed wherever it leads. A folder that this writer has
  // just made and that turns into a link before it is opened was not the user's doing.
  int OpenChild(int parent, const std::string& name, const std::string& text,
                PlaceFailure& failure) {
    int child = ::openat(parent, name.c_str(), kFolderFlags | O_NOFOLLOW);
    if (child >= 0) {
      return child;
    }
    if (errno == ENOENT) {
      if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
        Fail(failure, PlaceProblem::CannotCreateFolder, text, errno);
        return -1;
      }
      child = ::openat(parent, name.c_str(), kFolderFlags | O_NOFOLLOW);
      if (child < 0) {
        Fail(failure, PlaceProblem::CannotOpenMadeFolder, text, errno);
      }
      return child;
    }
    const int error = errno;
    struct stat state {};
    if (::fstatat(parent, name.c_str(), &state, AT_SYMLINK_NOFOLLOW) != 0) {
      Fail(failure, PlaceProblem::CannotOpenFolder, text, error);
      return -1;
    }
    if (!S_ISLNK(state.st_mode)) {
      failure = {PlaceProblem::FileInFoldersPlace, text, {}};
      return -1;
    }
    child = ::openat(parent, name.c_str(), kFolderFlags);
    if (child < 0) {
      Fail(failure, PlaceProblem::LinkToNoFolder, text, errno);
    }
    return child;
  }

  int m_root;
  int m_folder = -1;
  std::vector<std::string> m_folder_parts;
  // The folders whose leftovers are gone, each cleaned once however many files go into it.
  std::set<std::string> m_cleaned_folders;
  int m_file = -1;
  int m_file_folder = -1;
  std::string m_file_text;
  std::string m_file_name;
  std::string m_temporary_name;
};

}  // namespace

std::unique_ptr<ConfinedFolder> ConfinedFolder::Open(const std::filesystem::path& root,
                                                     PlaceFailure& failure) {
  const std::string root_text = root.string();
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error) {
    failure = {PlaceProblem::CannotCreateFolder, root_text, error.message()};
    return nullptr;
  }
  const int fd = ::open(root.c_str(), kFolderFlags);
  if (fd < 0) {
    Fail(failure, PlaceProblem::CannotOpenFolder, root_text, errno);
    return nullptr;
  }
  return std::make_unique<PosixConfinedFolder>(fd);
}

}  // namespace valmora
