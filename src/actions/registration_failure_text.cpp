#include "actions/registration_failure_text.h"

#include "core/shown_text.h"

namespace valmora {
namespace {

MessageId MessageFor(RegistrationProblem problem) {
  switch (problem) {
    case RegistrationProblem::NeedsRightsForAllUsers:
      return rsregistrotodosderechos;
    case RegistrationProblem::UserFoldersUnknown:
      return rscarpetasusuariodesconocidas;
    case RegistrationProblem::NotAnExtension:
      return rsnoesextension;
    case RegistrationProblem::CannotNameFileType:
      return rsnoesnombredetipo;
    case RegistrationProblem::EmptyCommand:
      return rscomandovacio;
    case RegistrationProblem::CommandProgramCannotRun:
      return rsprogramadelcomando;
    case RegistrationProblem::CannotRead:
      return rsnosepuedeleer;
    case RegistrationProblem::CannotCreateFolder:
      return rsnosepuedecrearcarpeta;
    case RegistrationProblem::CannotWrite:
      return rsnosepuedeescribirarchivo;
    case RegistrationProblem::CannotReadIcons:
      return rsnosepuedenleericonos;
    case RegistrationProblem::CannotWriteRegistry:
      return rsnosepuedeescribirregistro;
    case RegistrationProblem::CannotRunTool:
      return rsnosepuedeejecutarherramienta;
    case RegistrationProblem::ToolMissing:
      return rsherramientanoencontrada;
    case RegistrationProblem::ToolFailed:
      return rsherramientafallo;
  }
  return rsnosepuedeescribirarchivo;
}

}  // namespace

std::string RegistrationFailureText(const MessageTable& messages,
                                    const RegistrationFailure& failure) {
  std::string text = messages.Format(MessageFor(failure.problem),
                                     {Quoted(failure.subject), Quoted(failure.detail)});
  if (!failure.system_reason.empty()) {
    text += ": " + failure.system_reason;
  }
  return text;
}

}  // namespace valmora
