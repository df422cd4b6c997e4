#include <chrono>

#include "core.h"
#include "file_access.h"
#include "platform/file_read.h"
#include "platform/file_replace.h"
#include "platform/read_limits.h"
#include "shown_text.h"

namespace valmora {
namespace {

RememberedChoices ReadChoices(const std::string& path) {
  const FileRead file = ReadFileBytes(path, kMostChoicesBytes);
  return file.read ? RememberedChoices::FromText(file.bytes) : RememberedChoices();
}

int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string Core::GetChoicesFilePath() const {
  return GetSysFolderPath() + "choices.ini";
}

void Core::LoadChoices() {
  m_choices = ReadChoices(GetChoicesFilePath());
}

bool Core::ChangeChoices(const std::function<void(RememberedChoices&)>& change) {
  const std::string path = GetChoicesFilePath();
  const auto not_saved = [&](const std::string& reason) {
    ShowMessage(Messages().Format(rsnosepuedeguardar, Quoted(path)) + "\n" + reason,
                MessageKind::Failure);
    return false;
  };
  // A file that cannot be read is not written over: what it remembers would be lost.
  const FileRead file = ReadFileBytes(path, kMostChoicesBytes);
  if (!file.read && !file.missing) {
    return not_saved(file.reason);
  }
  m_choices = file.read ? RememberedChoices::FromText(file.bytes) : RememberedChoices();
  change(m_choices);
  std::string reason;
  return ReplaceFileContents(PathFromUtf8(path), m_choices.ToText(), reason) || not_saved(reason);
}

bool Core::RememberPlay(const std::string& file, const std::string& system,
                        const std::string& app) {
  return ChangeChoices(
      [&](RememberedChoices& choices) { choices.RecordPlay(file, system, app, SecondsNow()); });
}

bool Core::SetDefaultApp(const std::string& system, const std::string& app) {
  return ChangeChoices([&](RememberedChoices& choices) { choices.SetDefaultApp(system, app); });
}

bool Core::ForgetFile(const std::string& file) {
  return ChangeChoices([&](RememberedChoices& choices) { choices.ForgetFile(file); });
}

bool Core::RememberPlaylistOffer(const std::string& playlist) {
  return ChangeChoices([&](RememberedChoices& choices) { choices.RecordPlaylistOffer(playlist); });
}

}  // namespace valmora
