#include <memory>
#include <string>
#include <vector>

#include "actions/registration_failure_text.h"
#include "core/core.h"
#include "core/file_identification.h"
#include "core/shown_text.h"
#include "platform/platform.h"

namespace valmora {
namespace {

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

std::string NotRegistered(const MessageTable& messages, const FileAssociation& association,
                          const RegistrationFailure& reason) {
  return messages.Format(rsnosepuederegistrar,
                         Quoted(association.ExtData) + " (" + association.ExtName + ")") +
         "\n" + RegistrationFailureText(messages, reason);
}

}  // namespace

bool Core::RegisterFileAssociation(std::string* failure) {
  const std::string program = platform().ProgramFilePath();
  const std::string icon = program + ",0";
  std::vector<std::string> failures;
  RegistrationFailure reason;

  const std::unique_ptr<FileAssociation> association = platform().CreateFileAssociation();
  FileAssociation& fa = *association;
  fa.AppName = Messages().Text(rsvlm_nombre);
  fa.AppDescription = Messages().Text(rsvlm_descripcion);
  fa.AppNameNoSpaces = WithoutBlanks(fa.AppName);
  fa.ExtData = ".valmora";
  fa.ExtIcon = icon;
  fa.ExtName = Messages().Text(rsvlm_nombre);
  fa.ExtNameNoSpaces = WithoutBlanks(fa.ExtName);
  fa.CmdData = "\"" + program + "\" -InstallApp \"%1\"";
  fa.CmdIcon = icon;
  fa.CmdName = "";
  fa.CmdNameNoSpaces = "Open";

  // Registering for every user takes rights that most users lack; a registration of their
  // own is the usual outcome then, not a failure. Every later type follows the package's.
  if (!fa.Register(reason)) {
    fa.RegisterForAllUsers = false;
    if (!fa.Register(reason)) {
      failures.push_back(NotRegistered(Messages(), fa, reason));
    }
  }

  // The application's entry among the default programs is written once, with the package.
  // A game file also offers to be played at once; a package has nothing to play.
  fa.AddAppToDefaultPrograms = false;
  fa.CmdData = "\"" + program + "\" \"%1\"";
  fa.Cmd2NameNoSpaces = "Play";
  fa.Cmd2Name = Messages().Text(rsjugar);
  fa.Cmd2Data = "\"" + program + "\" -Play \"%1\"";
  const auto register_type = [&](const std::string& extension, const std::string& name) {
    fa.ExtData = extension;
    fa.ExtName = name;
    fa.ExtNameNoSpaces = fa.ExtName;
    if (!fa.Register(reason)) {
      failures.push_back(NotRegistered(Messages(), fa, reason));
    }
  };
  for (const SystemRecord& system : Systems()) {
    for (const std::string& extension : system.SysExtensions) {
      // Archives and playlists are opened by other programs at least as often (a ".m3u" is
      // also a music playlist, a ".cue" a CD's table of contents): Valmora reads what is in
      // one when it is handed one, but does not take them over from the desktop.
      if (!MayHoldAGame(extension)) {
        register_type(extension, system.SysName);
      }
    }
  }
  register_type(".bin", Messages().Text(rsfileassocbin));
  register_type(".rom", Messages().Text(rsfileassocrom));
  register_type(".iso", Messages().Text(rsfileassociso));

  std::vector<RegistrationFailure> not_notified;
  if (!fa.NotifyShell(not_notified)) {
    std::string text = Messages().Text(rsnosepuedeavisar);
    for (const RegistrationFailure& why : not_notified) {
      text += "\n" + RegistrationFailureText(Messages(), why);
    }
    failures.push_back(text);
  }
  if (failure != nullptr) {
    failure->clear();
    for (const std::string& text : failures) {
      *failure += (failure->empty() ? "" : "\n") + text;
    }
  }
  return true;
}

}  // namespace valmora
