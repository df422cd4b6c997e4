#include "actions/app_watch.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "core/core.h"
#include "core/file_access.h"
#include "core/record_editing.h"
#include "core/shown_text.h"
#include "platform/app_output_text.h"
#include "platform/file_read.h"
#include "platform/read_limits.h"

namespace valmora {
namespace {

constexpr size_t kShownLines = 12;
// A message box grows with its text; a tail longer than this is not read anyway.
constexpr size_t kShownBytes = 4000;

}  // namespace

std::string LastLines(std::string_view output, size_t count) {
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
    output.remove_suffix(1);
  }
  size_t start = output.size();
  for (size_t lines = 0; lines < count && start > 0; ++lines) {
    const size_t line_break = output.rfind('\n', start - 1);
    start = line_break == std::string_view::npos ? 0 : line_break;
  }
  std::string_view tail = output.substr(start);
  if (tail.size() > kShownBytes) {
    tail = tail.substr(tail.size() - kShownBytes);
    const size_t line_break = tail.find('\n');
    tail.remove_prefix(line_break == std::string_view::npos ? 0 : line_break);
  }
  if (!tail.empty() && tail.front() == '\n') {
    tail.remove_prefix(1);
  }
  std::string text(tail);
  std::erase(text, '\r');
  return text;
}

ProcessWatch WatchForApp(Core& core, const std::string& app_name) {
  ProcessWatch watch;
  const std::string folder = core.GetDataFolderPath() + "logs";
  std::error_code error;
  std::filesystem::create_directories(PathFromUtf8(folder), error);
  if (error) {
    return watch;
  }
  watch.log_file = folder + kPathDelimiter + FileSafeName(app_name) + ".log";
  // Formatted now, on the thread that owns the message table; the rest comes with the end.
  const std::string headline = core.Messages().Format(rsappterminoconerror, Quoted(app_name));
  const std::string exited = core.Messages().Text(rscodigodesalida);
  const std::string signalled = core.Messages().Text(rsterminadaporsenal);
  // The last lines seldom tell the whole story, and a box cannot be searched.
  const std::string where_logged =
      core.Messages().Format(rssalidaenregistro, Quoted(watch.log_file));
  const std::weak_ptr<SinkRelay> relay = core.RelayForOtherThreads();
  const MessageButton open_log{
      core.Messages().Text(rsabrirregistro),
      [platform = &core.platform(), relay, log = watch.log_file,
       refused = core.Messages().Format(rsnosepuedeabrir, Quoted(watch.log_file))] {
        const std::shared_ptr<SinkRelay> sink = relay.lock();
        if (!platform->OpenUrl(log) && sink) {
          sink->ShowMessage(refused, MessageKind::Failure);
        }
      }};
  watch.on_early_failure = [relay, headline, exited, signalled, where_logged, open_log,
                            log = watch.log_file](const AppFailure& failure) {
    const std::shared_ptr<SinkRelay> sink = relay.lock();
    if (!sink) {
      return;
    }
    // The log may have grown without end; only its last lines are shown.
    const std::string output = ReadFileEnd(log, kMostLogTailBytes).bytes;
    std::string text =
        headline + "\r\n" + FormatText(failure.by_signal ? signalled : exited, {failure.code});
    const std::string lines = AppOutputAsUtf8(LastLines(output, kShownLines));
    if (!lines.empty()) {
      text += ":\r\n\r\n" + lines;
    }
    text += "\r\n\r\n" + where_logged;
    sink->ShowMessage(text, MessageKind::Failure, {open_log});
  };
  return watch;
}

}  // namespace valmora
