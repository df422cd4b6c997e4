#include "actions/package_extractor.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <string_view>
#include <vector>

#include "actions/central_directory_names.h"
#include "actions/data_file_limit.h"
#include "actions/package_entry_name.h"
#include "actions/place_failure_text.h"
#include "core/byte_size_text.h"
#include "core/file_access.h"
#include "core/install_progress.h"
#include "core/messages.h"
#include "core/read_failure_text.h"
#include "core/shown_text.h"
#include "core/text_compare.h"
#include "core/utf8_text.h"
#include "platform/confined_folder.h"
#include "platform/file_read.h"

namespace valmora {
namespace {

// Large enough that reading and writing cost few calls per file, small enough to stay in
// the processor's cache.
constexpr size_t kBufferSize = 256 * 1024;
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

// The high 16 bits of a Unix entry's external attributes hold its st_mode; these are the
// values of <sys/stat.h>, which Windows lacks.
constexpr uint32_t kUnixTypeMask = 0170000;
constexpr uint32_t kUnixLink = 0120000;
constexpr uint32_t kUnixFolder = 0040000;
constexpr uint32_t kUnixExecutable = 0111;
constexpr uint32_t kDosFolder = 0x10;

// The compression methods other archivers use, by the names people know them by.
std::string MethodText(const MessageTable& messages, uint16_t method) {
  const std::string method_number = messages.Format(rsmetodo, std::to_string(method));
  static constexpr std::pair<uint16_t, const char*> kNames[] = {
      {1, "Shrink"}, {6, "Implode"},  {9, "Deflate64"},  {10, "PKWARE DCL Implode"},
      {12, "bzip2"}, {14, "LZMA"},    {93, "Zstandard"}, {95, "XZ"},
      {96, "JPEG"},  {97, "WavPack"}, {98, "PPMd"}};
  for (const auto& [number, name] : kNames) {
    if (number == method) {
      return std::string(name) + " (" + method_number + ")";
    }
  }
  return method_number;
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryFile = std::unique_ptr<zip_file_t, EntryFileCloser>;

// The reader's error codes in words a user can act on.
std::string ReaderErrorText(const MessageTable& messages, zip_error_t* error) {
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_CRC:
      return messages.Text(rsdatosdanadoscrc);
    case ZIP_ER_INCONS:
      return messages.Text(rspaquetecabeceras);
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      return messages.Text(rsdatoscomprimidosdanados);
    case ZIP_ER_EOF:
      return messages.Text(rspaqueteterminaantes);
    case ZIP_ER_INVAL:
      return messages.Text(rspaquetedatosfuera);
    case ZIP_ER_MEMORY:
      return messages.Text(rssinmemoria);
    default:
      return zip_error_strerror(error);
  }
}

// Whether the file starts with the header of an entry, as every ZIP archive that has one does.
bool BeginsAsZip(const std::string& archive) {
  constexpr std::string_view kEntrySignature("PK\x03\x04", 4);
  std::ifstream file(PathFromUtf8(archive), std::ios::binary);
  std::string head(kEntrySignature.size(), '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  return file.gcount() == static_cast<std::streamsize>(head.size()) && head == kEntrySignature;
}

std::string OpenErrorText(const MessageTable& messages, const std::string& archive,
                          zip_error_t* error) {
  const std::string quoted = Quoted(archive);
  const int system = zip_error_code_system(error);
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOENT:
      return messages.Format(rselarchivonoexiste, quoted);
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
      if (system == ENOENT) {
        return messages.Format(rselarchivonoexiste, quoted);
      }
      return messages.Format(rsnosepuedeleerarchivo, {quoted, std::strerror(system)});
    case ZIP_ER_NOZIP:
      // The reader looks for the list of entries at the end; a file that begins as a ZIP
      // archive but lacks it was cut short, as a download that did not finish is.
      return messages.Format(BeginsAsZip(archive) ? rszipincompleto : rsnoeszip, quoted);
    case ZIP_ER_EOF:
      return messages.Format(rszipincompleto, quoted);
    case ZIP_ER_INCONS:
      return messages.Format(rszipinconsistente, quoted);
    case ZIP_ER_MULTIDISK:
      return messages.Format(rszipdividido, quoted);
    case ZIP_ER_MEMORY:
      return messages.Format(rssinmemoriaparaleer, quoted);
    default:
      return messages.Format(rsnosepuedeleerarchivo, {quoted, zip_error_strerror(error)});
  }
}

std::string SizeText(const MessageTable& messages, uint64_t bytes) {
  return ByteSizeText(bytes, messages.Text(rsseparadordecimal));
}

// Reasons are shown as sentences after the failure message.
std::string Sentence(std::string text) {
  if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
    text.front() = static_cast<char>(text.front() - 'a' + 'A');
  }
  if (text.empty() || text.back() != '.') {
    text += '.';
  }
  return text;
}

enum class EntryKind { File, Folder, Link };

struct Entry {
  std::string name;
  uint64_t size = 0;
  uint16_t method = 0;
  uint16_t encryption = 0;
  EntryKind kind = EntryKind::File;
  bool executable = false;
  bool name_has_nul = false;
};

// An entry by its name as the reader converted it to UTF-8; by its place in the package when
// the name is empty or the reader changed it.
std::string EntryText(const MessageTable& messages, const Entry& entry, size_t index) {
  if (entry.name.empty() || entry.name_has_nul || !IsValidUtf8(entry.name)) {
    return messages.Format(rsentradanumero, std::to_string(index + 1));
  }
  return Quoted(entry.name);
}

// Entries made on Unix carry their file type in the high bits; most makers, on any system,
// also mark folders with the MS-DOS folder bit in the low ones.
Entry ReadEntry(zip_t* archive, zip_uint64_t index, const zip_stat_t& state) {
  Entry entry;
  entry.name = state.name != nullptr ? state.name : "";
  entry.size = state.size;
  entry.method = state.comp_method;
  entry.encryption = state.encryption_method;
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
  const bool unix_mode = system == ZIP_OPSYS_UNIX || system == ZIP_OPSYS_OS_X;
  const uint32_t mode = attributes >> 16;
  const bool ends_in_separator =
      !entry.name.empty() && (entry.name.back() == '/' || entry.name.back() == '\\');
  if (unix_mode && (mode & kUnixTypeMask) == kUnixLink) {
    entry.kind = EntryKind::Link;
  } else if (ends_in_separator ||
             (entry.size == 0 && ((attributes & kDosFolder) != 0 ||
                                  (unix_mode && (mode & kUnixTypeMask) == kUnixFolder)))) {
    entry.kind = EntryKind::Folder;
  }
  entry.executable = unix_mode && (mode & kUnixExecutable) != 0;
  return entry;
}

uint64_t SaturatingSum(uint64_t a, uint64_t b) {
  return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max()
                                                      : a + b;
}

// Progress goes out at a steady pace whatever the sizes of the entries, so that the display
// costs nothing next to the extraction.
class ProgressPace {
 public:
  explicit ProgressPace(InstallProgress* progress) : m_progress(progress) {}

  void Started(const std::string& package, uint64_t entries, uint64_t bytes) {
    if (m_progress != nullptr) {
      m_progress->Started(package, entries, bytes);
      m_started = true;
      m_last = std::chrono::steady_clock::now();
    }
  }
  void Advanced(uint64_t entries_done, uint64_t bytes_done) {
    m_entries_done = entries_done;
    m_bytes_done = bytes_done;
    if (m_started && std::chrono::steady_clock::now() - m_last >= kProgressInterval) {
      Send();
    }
  }
  ~ProgressPace() {
    if (m_started) {
      if (m_entries_done != m_sent_entries || m_bytes_done != m_sent_bytes) {
        Send();
      }
      m_progress->Finished();
    }
  }

 private:
  void Send() {
    m_progress->Advanced(m_entries_done, m_bytes_done);
    m_sent_entries = m_entries_done;
    m_sent_bytes = m_bytes_done;
    m_last = std::chrono::steady_clock::now();
  }

  InstallProgress* m_progress;
  bool m_started = false;
  std::chrono::steady_clock::time_point m_last;
  uint64_t m_entries_done = 0;
  uint64_t m_bytes_done = 0;
  uint64_t m_sent_entries = 0;
  uint64_t m_sent_bytes = 0;
};

class Extractor {
 public:
  Extractor(const PackageExtraction& extraction, const MessageTable& messages, zip_t* archive,
            std::vector<Entry> entries)
      : m_extraction(extraction),
        m_messages(messages),
        m_archive(archive),
        m_entries(std::move(entries)),
        m_pace(extraction.progress) {}

  bool Run(uint64_t bytes_total, std::string& reason) {
    m_pace.Started(m_extraction.package, m_entries.size(), bytes_total);
    const std::vector<size_t> order = WritingOrder();
    for (size_t done = 0; done < order.size(); ++done) {
      const size_t index = order[done];
      std::string why;
      if (!ExtractEntry(index, why)) {
        reason = Sentence(m_messages.Format(rsentradadelpaquete,
                                            {EntryText(m_messages, m_entries[index], index), why}));
        return false;
      }
      m_pace.Advanced(done + 1, m_bytes_done);
    }
    return true;
  }

 private:
  // The entries' positions in the package, those of the folders written last moved after the
  // others, each group in package order.
  std::vector<size_t> WritingOrder() const {
    std::vector<size_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_partition(order.begin(), order.end(),
                          [this](size_t index) { return !IsWrittenLast(m_entries[index]); });
    return order;
  }

  bool IsWrittenLast(const Entry& entry) const {
    PackageEntryPath path;
    MessageId refusal{};
    return SplitPackageEntryName(entry.name, path, refusal) && path.parts.size() > 1 &&
           std::any_of(m_extraction.written_last.begin(), m_extraction.written_last.end(),
                       [&](const std::string& folder) {
                         return SameAsciiIgnoringCase(path.parts.front(), folder);
                       });
  }

  bool ExtractEntry(size_t index, std::string& reason) {
    const Entry& entry = m_entries[index];
    if (entry.name_has_nul) {
      reason = m_messages.Text(rsnombreconnul);
      return false;
    }
    PackageEntryPath path;
    MessageId refusal{};
    if (!SplitPackageEntryName(entry.name, path, refusal)) {
      reason = m_messages.Text(refusal);
      return false;
    }
    if (entry.kind == EntryKind::Link) {
      reason = m_messages.Text(rsentradaenlace);
      return false;
    }
    if (entry.kind == EntryKind::File) {
      if (entry.encryption != ZIP_EM_NONE) {
        reason = m_messages.Text(rsentradacifrada);
        return false;
      }
      if (entry.method != ZIP_CM_STORE && entry.method != ZIP_CM_DEFLATE) {
        reason = m_messages.Format(rsentradacompresion, MethodText(m_messages, entry.method));
        return false;
      }
    }
    if (!m_folder && !OpenDestination(reason)) {
      return false;
    }
    if (entry.kind == EntryKind::Folder) {
      return Written(m_folder->MakeFolder(path.parts, m_failure), reason);
    }
    return ExtractFile(index, entry, path, reason);
  }

  // The folder's failure, when there is one, in the user's words.
  bool Written(bool written, std::string& reason) const {
    if (!written) {
      reason = PlaceFailureText(m_messages, m_failure);
    }
    return written;
  }

  bool OpenDestination(std::string& reason) {
    m_folder = ConfinedFolder::Open(m_extraction.destination, m_failure);
    m_buffer.resize(kBufferSize);
    return Written(m_folder != nullptr, reason);
  }

  bool ExtractFile(size_t index, const Entry& entry, const PackageEntryPath& path,
                   std::string& reason) {
    EntryFile file(zip_fopen_index(m_archive, index, 0));
    if (!file) {
      reason = ReaderErrorText(m_messages, zip_get_error(m_archive));
      return false;
    }
    if (!Written(m_folder->BeginFile(path.parts, entry.executable, m_failure), reason)) {
      return false;
    }
    uint64_t written = 0;
    // Reading goes on to the end of the data, where the reader checks the CRC-32.
    for (;;) {
      const zip_int64_t got = zip_fread(file.get(), m_buffer.data(), m_buffer.size());
      if (got < 0) {
        reason = ReaderErrorText(m_messages, zip_file_get_error(file.get()));
        m_folder->AbandonFile();
        return false;
      }
      if (got == 0) {
        break;
      }
      const auto size = static_cast<uint64_t>(got);
      // Some damaged archives inflate to more than they declare; the declared size is what
      // the free-space check counted on.
      if (size > entry.size - written) {
        reason = m_messages.Format(rsdatosmaslargos, SizeText(m_messages, entry.size));
        m_folder->AbandonFile();
        return false;
      }
      if (!Written(m_folder->WriteFile(m_buffer.data(), static_cast<size_t>(size), m_failure),
                   reason)) {
        return false;
      }
      written += size;
      m_bytes_done += size;
      m_pace.Advanced(index, m_bytes_done);
    }
    if (written != entry.size) {
      reason = m_messages.Format(rsdatosincompletos,
                                 {SizeText(m_messages, written), SizeText(m_messages, entry.size)});
      m_folder->AbandonFile();
      return false;
    }
    if (zip_fclose(file.release()) != 0) {
      reason = m_messages.Text(rsdatossinfinal);
      m_folder->AbandonFile();
      return false;
    }
    return Written(m_folder->CommitFile(m_failure), reason);
  }

  const PackageExtraction& m_extraction;
  const MessageTable& m_messages;
  zip_t* m_archive;
  std::vector<Entry> m_entries;
  ProgressPace m_pace;
  std::unique_ptr<ConfinedFolder> m_folder;
  PlaceFailure m_failure;
  std::vector<char> m_buffer;
  uint64_t m_bytes_done = 0;
};

// The first file entry that would install a file larger than Valmora reads at its place in
// the data folder, with why, or nothing. Names that are refused anyway are left to that.
std::optional<std::string> OversizedEntry(const MessageTable& messages,
                                          const std::vector<Entry>& entries) {
  for (size_t index = 0; index < entries.size(); ++index) {
    const Entry& entry = entries[index];
    PackageEntryPath path;
    MessageId refusal{};
    if (entry.kind != EntryKind::File || entry.name_has_nul ||
        !SplitPackageEntryName(entry.name, path, refusal)) {
      continue;
    }
    if (const std::optional<uint64_t> most = MostBytesOfDataFile(path.parts);
        most && entry.size > *most) {
      return Sentence(
          messages.Format(rsentradadelpaquete,
                          {EntryText(messages, entry, index),
                           ReadFailureText(messages, {ReadProblem::kTooLarge, {}}, entry.size)}));
    }
  }
  return std::nullopt;
}

}  // namespace

bool ExtractPackage(const PackageExtraction& extraction, const MessageTable& messages,
                    std::string& reason) {
  // The ZIP reader would wait for ever on a named pipe, and read a device without end.
  const FileRead package =
      CheckFileToRead(extraction.archive, std::numeric_limits<uint64_t>::max());
  if (!package.read) {
    reason = Sentence(
        package.missing
            ? messages.Format(rselarchivonoexiste, Quoted(extraction.archive))
            : messages.Format(
                  rsnosepuedeleerarchivo,
                  {Quoted(extraction.archive),
                   ReadFailureText(messages, {package.problem, package.reason}, package.size)}));
    return false;
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_file_create(extraction.archive.c_str(), 0, 0, &error);
  Archive archive(source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
  if (!archive) {
    if (source != nullptr) {
      zip_source_free(source);
    }
    reason = Sentence(OpenErrorText(messages, extraction.archive, &error));
    zip_error_fini(&error);
    return false;
  }
  zip_error_fini(&error);

  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  std::vector<Entry> entries;
  std::vector<uint32_t> crcs;
  uint64_t bytes_total = 0;
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t state;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &state) != 0) {
      reason = Sentence(messages.Format(
          rsentradailegible,
          {std::to_string(index + 1), ReaderErrorText(messages, zip_get_error(archive.get()))}));
      return false;
    }
    entries.push_back(ReadEntry(archive.get(), static_cast<zip_uint64_t>(index), state));
    crcs.push_back(state.crc);
    if (entries.back().kind != EntryKind::Folder) {
      bytes_total = SaturatingSum(bytes_total, entries.back().size);
    }
  }

  std::vector<bool> has_nul;
  if (!FindNamesWithNul(PathFromUtf8(extraction.archive), crcs, has_nul)) {
    reason = Sentence(messages.Format(rszipcambiante, Quoted(extraction.archive)));
    return false;
  }
  for (size_t index = 0; index < entries.size(); ++index) {
    entries[index].name_has_nul = has_nul[index];
  }

  // A record or a file of Valmora's own that it would refuse to read is refused before anything
  // is written, as the package that brings it cannot be what it says.
  if (std::optional<std::string> oversized = OversizedEntry(messages, entries)) {
    reason = std::move(*oversized);
    return false;
  }

  // A package that cannot fit is refused whole: half an app is of no use, and a full disk
  // hurts every other program.
  if (extraction.free_space && bytes_total > *extraction.free_space) {
    reason = Sentence(messages.Format(
        rsespacioinsuficiente,
        {SizeText(messages, bytes_total), SizeText(messages, *extraction.free_space)}));
    return false;
  }

  Extractor extractor(extraction, messages, archive.get(), std::move(entries));
  return extractor.Run(bytes_total, reason);
}

}  // namespace valmora
