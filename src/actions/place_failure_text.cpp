#include "actions/place_failure_text.h"

#include "core/shown_text.h"

namespace valmora {
namespace {

MessageId MessageFor(PlaceProblem problem) {
  switch (problem) {
    case PlaceProblem::CannotCreateFile:
      return rsnosepuedecreararchivo;
    case PlaceProblem::CannotWriteFile:
      return rsnosepuedeescribirarchivo;
    case PlaceProblem::FolderInFilesPlace:
      return rscarpetaenlugardearchivo;
    case PlaceProblem::CannotCreateFolder:
      return rsnosepuedecrearcarpeta;
    case PlaceProblem::CannotOpenFolder:
      return rsnosepuedeabrircarpeta;
    case PlaceProblem::CannotOpenMadeFolder:
      return rsnosepuedeabrircarpetanueva;
    case PlaceProblem::MadeFolderBecameLink:
      return rscarpetanuevaenlace;
    case PlaceProblem::FileInFoldersPlace:
      return rsarchivoenlugardecarpeta;
    case PlaceProblem::LinkToNoFolder:
      return rsenlacesincarpeta;
    case PlaceProblem::NameWindowsCannotHold:
      return rsnombrenovalidoenwindows;
  }
  return rsnosepuedeescribirarchivo;
}

}  // namespace

std::string PlaceFailureText(const MessageTable& messages, const PlaceFailure& failure) {
  std::string text = messages.Format(MessageFor(failure.problem), Quoted(failure.place));
  if (!failure.system_reason.empty()) {
    text += ": " + failure.system_reason;
  }
  return text;
}

}  // namespace valmora
