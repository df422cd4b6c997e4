#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace valmora {

class InstallProgress;
class MessageTable;

// One installation: which archive goes where, and what is known around it.
struct PackageExtraction {
  // The archive's path, UTF-8.
  std::string archive;
  // The folder that entry names are relative to (the data folder).
  std::filesystem::path destination;
  // The package's name, for the progress display.
  std::string package;
  // Bytes free on the destination's volume; nothing when unknown, which skips that check.
  std::optional<uint64_t> free_space;
  InstallProgress* progress = nullptr;
  // Folders of the destination (letter case aside) whose entries are written after every
  // other: the records, so that an install cut short never leaves one whose program is not
  // there yet.
  std::vector<std::string> written_last;
};

// Extracts every entry of a ZIP archive in central-directory order, those of the folders
// written last after the rest, stored and Deflate
// entries only, each checked against its CRC-32 and its declared size; the first error ends
// it, and what was extracted before stays. Nothing is written when the archive cannot be
// read, or when the sizes it declares exceed the free space. True when every entry was
// extracted; otherwise `reason` says why in plain words of `messages`, naming the entry.
bool ExtractPackage(const PackageExtraction& extraction, const MessageTable& messages,
                    std::string& reason);

}  // namespace valmora
