#include "left_out_file.h"

#include <algorithm>
#include <utility>

#include "read_failure_text.h"
#include "shown_text.h"

namespace valmora {
namespace {

// Enough to see what happened, few enough for one message on any screen.
constexpr size_t kMostShown = 10;

std::string Line(const MessageTable& messages, const LeftOutFile& file, std::string_view from) {
  std::string_view path = file.path;
  if (!from.empty() && path.starts_with(from)) {
    path.remove_prefix(from.size());
  }
  std::string line = Quoted(std::string(path));
  line += ": ";
  line += LeftOutReasonText(messages, file);
  return line;
}

}  // namespace

std::string LeftOutReasonText(const MessageTable& messages, const LeftOutFile& file) {
  switch (file.failure.problem) {
    case ReadProblem::kNone:
      return messages.Text(rsnoestexto);
    case ReadProblem::kSystem:
      return messages.Format(file.is_folder ? rscarpetailegible : rsnosepuedeleerporque,
                             file.failure.reason);
    case ReadProblem::kNotRegularFile:
    case ReadProblem::kTooLarge:
    case ReadProblem::kPathTooLong:
    case ReadProblem::kBrokenLink:
      break;
  }
  return ReadFailureText(messages, file.failure, file.size);
}

std::string LeftOutSummary(const MessageTable& messages, const std::vector<LeftOutFile>& files,
                           std::string_view shown_from, const std::string& log) {
  std::string text = messages.Format(rsregistrosomitidos, std::to_string(files.size()));
  const size_t shown = std::min(files.size(), kMostShown);
  const auto add_line = [&text](const std::string& line) {
    text += '\n';
    text += line;
  };
  for (size_t i = 0; i < shown; ++i) {
    add_line(Line(messages, files[i], shown_from));
  }
  if (files.size() > shown) {
    add_line(messages.Format(rsymas, std::to_string(files.size() - shown)));
  }
  if (!log.empty()) {
    add_line(messages.Format(rsdetallesen, Quoted(log)));
  }
  return text;
}

std::string LeftOutDetails(const MessageTable& messages, const std::vector<LeftOutFile>& files) {
  std::string text;
  for (const LeftOutFile& file : files) {
    text += Line(messages, file, {});
    // The system's own words too, for whoever looks further.
    if (file.failure.problem != ReadProblem::kSystem && !file.failure.reason.empty()) {
      text += " (";
      text += file.failure.reason;
      text += ')';
    }
    text += '\n';
  }
  return text;
}

}  // namespace valmora
