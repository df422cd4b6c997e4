#pragma once

#include <string>
#include <vector>

#include "platform/registration_failure.h"

namespace valmora {

// What one file-type registration says: the application, the extension, the file type the
// extension points at, the type's verb and maybe a second one. Texts start empty and the four
// switches true.
struct FileAssociationProperties {
  // The application as the desktop lists it; AppNameNoSpaces also names it to the system and
  // is the first part of every type's identifier.
  std::string AppName;
  std::string AppDescription;
  std::string AppNameNoSpaces;
  // The extension with its leading "."; the type's description and the second part of its
  // identifier.
  std::string ExtData;
  std::string ExtName;
  std::string ExtNameNoSpaces;
  // A Windows icon reference: a file, a comma and the icon's index.
  std::string ExtIcon;
  // The verb: its name, its display name, its icon and its command. CmdData is a Windows
  // command line: the program in double quotes, then the arguments, where "%1" stands for
  // the file being opened.
  std::string CmdNameNoSpaces;
  std::string CmdName;
  std::string CmdIcon;
  std::string CmdData;
  // A second verb beside the first, which stays the type's default: its name, its display
  // name and its command, written as CmdData is. An empty Cmd2NameNoSpaces means that the
  // type has no second verb; the other two are then not used.
  std::string Cmd2NameNoSpaces;
  std::string Cmd2Name;
  std::string Cmd2Data;
  // Machine-wide when true, for the current user when false.
  bool RegisterForAllUsers = true;
  // Machine-wide only: enter the application, and the extension among its file types, in
  // the system's list of programs that can be chosen as defaults.
  bool AddAppToDefaultPrograms = true;
  bool AddExtToDefaultPrograms = true;
  // Make the extension open with the type, not only declare the type.
  bool RegisterAssociation = true;
};

// Registers file types with the desktop: Windows' registry, or the freedesktop databases. It
// lives for one registration run and may remember what it wrote until NotifyShell.
class FileAssociation : public FileAssociationProperties {
 public:
  FileAssociation() = default;
  FileAssociation(const FileAssociation&) = delete;
  FileAssociation& operator=(const FileAssociation&) = delete;
  virtual ~FileAssociation() = default;

  // Writes the file type that the properties describe. True only when every write succeeded;
  // otherwise `failure` says what was not written and why.
  virtual bool Register(RegistrationFailure& failure) = 0;

  // Tells the desktop that file associations changed, so that it uses them at once. False
  // when some of that could not be done; `failures` then says what and why.
  virtual bool NotifyShell(std::vector<RegistrationFailure>& failures) = 0;
};

}  // namespace valmora
