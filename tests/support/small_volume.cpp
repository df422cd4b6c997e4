#include "support/small_volume.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace valmora::testing {

SmallVolume::SmallVolume(const std::filesystem::path& folder, size_t bytes) : m_folder(folder) {
  std::filesystem::create_directories(folder);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  m_mounted =
      ::mount("valmora-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  if (!m_mounted) {
    m_why_not = "cannot mount a small file system: " + std::string(std::strerror(errno));
  }
}

SmallVolume::~SmallVolume() {
  if (m_mounted) {
    ::umount2(m_folder.c_str(), MNT_DETACH);
  }
}

void SmallVolume::Cause(const VolumeTrouble& trouble) {
  if (trouble.read_only) {
    MakeReadOnly();
  } else {
    Fill();
  }
}

void SmallVolume::Fill() {
  const std::string path = (m_folder / ".filler").string();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
  }
  const std::vector<char> block(4096, 'x');
  // Whole blocks first, then single bytes for whatever room a partial block leaves.
  for (size_t size = block.size(); size > 0; size /= 2) {
    while (::write(fd, block.data(), size) > 0) {
    }
  }
  const int error = errno;
  ::close(fd);
  if (error != ENOSPC) {
    throw std::runtime_error("filling " + path + " ended with: " + std::strerror(error));
  }
}

void SmallVolume::MakeReadOnly() {
  if (::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
              nullptr) != 0) {
    throw std::runtime_error("cannot remount " + m_folder.string() +
                             " read-only: " + std::strerror(errno));
  }
}

}  // namespace valmora::testing
