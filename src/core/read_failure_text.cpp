#include "read_failure_text.h"

#include "byte_size_text.h"

namespace valmora {

std::string ReadFailureText(const MessageTable& messages, const ReadFailure& failure,
                            uint64_t size) {
  switch (failure.problem) {
    case ReadProblem::kNotRegularFile:
      return messages.Text(rsnoesarchivonormal);
    case ReadProblem::kBrokenLink:
      return messages.Text(rsenlaceroto);
    case ReadProblem::kTooLarge:
      return messages.Format(rsdemasiadogrande,
                             ByteSizeText(size, messages.Text(rsseparadordecimal)));
    case ReadProblem::kPathTooLong:
      return messages.Text(rsrutademasiadolarga);
    case ReadProblem::kNone:
    case ReadProblem::kSystem:
      break;
  }
  return failure.reason;
}

}  // namespace valmora
