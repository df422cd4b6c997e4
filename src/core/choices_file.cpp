#include <chrono>

#include "core.h"
#include "file_access.h"
#include "platform/file_read.h"
#include "platform/file_replace.h"
#include "platform/place_text.h"

namespace valmora {
namespace {

RememberedChoices ReadChoices(const std::string& path) {
  const FileRead file = ReadFileBytes(path);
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
  m_choices = ReadChoices(path);
  change(m_choices);
  std::string reason;
  if (!ReplaceFileContents(PathFromUtf8(path), m_choices.ToText(), reason)) {
    ShowMessage(Messages().Format(rsnosepuedeguardar, Quoted(path)) + "\n" + reason,
                MessageKind::Failure);
    return false;
  }
  return true;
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

}  // namespace valmora
