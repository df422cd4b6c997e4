/*
 * Turns emulator definition files into records, keeping the usable ones apart from a line of
 * explanation for each of the others. Loading lists the files, reads each through
 * ReadEmulatorDefinition and gathers the problems of all, so one bad file never hides the rest.
 */
#include "emulator_definition.h"

#include <exception>
#include <string_view>

#include "comma_text.h"
#include "error_text.h"
#include "ini_file.h"
#include "record_files.h"

namespace valmora {
namespace {

// Empty entries are dropped, so a stray comma names no program, core or system.
std::vector<std::string> ReadList(const IniFile& ini, std::string_view key) {
  std::vector<std::string> entries = ReadCommaText(ini.ReadString(kEmulatorSection, key, ""));
  std::erase(entries, std::string());
  return entries;
}

// The name becomes the record's file name, so it must be usable as one on every system.
bool IsFileSafe(std::string_view name) {
  return name.find_first_of("\\/:*?<>|") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

std::optional<EmulatorDefinition> ReadEmulatorDefinition(const IniFile& ini,
                                                         const MessageTable& messages,
                                                         std::string& problem) {
  EmulatorDefinition definition;
  definition.name = ini.ReadString(kEmulatorSection, "Name", "");
  definition.linux_programs = ReadList(ini, "LinuxPrograms");
  definition.flatpak_ids = ReadList(ini, "FlatpakIds");
  definition.appimages = ReadList(ini, "AppImages");
  definition.windows_programs = ReadList(ini, "WindowsPrograms");
  definition.retroarch_cores = ReadList(ini, "RetroArchCores");
  // Read without ReadList because each entry is one argument: dropping an empty one would change
  // what the program is given.
  definition.parameters = ReadCommaText(ini.ReadString(kEmulatorSection, "Parameters", ""));
  definition.core_parameters = ReadList(ini, "CoreParameters");
  definition.systems = ReadList(ini, "Systems");
  definition.home_page = ini.ReadString(kEmulatorSection, "HomePage", "");
  const bool has_programs = definition.HasPrograms();
  // The first check that fails names the problem, so a file with several faults reports one at a
  // time.
  if (definition.name.empty()) {
    problem = messages.Text(rsdefinicionsinnombre);
  } else if (!IsFileSafe(definition.name)) {
    problem = messages.Format(rsdefinicionnombrenovalido, '"' + definition.name + '"');
  } else if (!has_programs && definition.retroarch_cores.empty()) {
    // A definition with cores alone passes without parameters, since the finder builds a core's
    // arguments from those of the program that hosts it.
    problem = messages.Text(rsdefinicionsinprograma);
  } else if (has_programs && definition.parameters.empty()) {
    problem = messages.Text(rsdefinicionsinparametros);
  } else {
    return definition;
  }
  return std::nullopt;
}

EmulatorDefinitions LoadEmulatorDefinitions(const std::string& folder,
                                            const MessageTable& messages) {
  EmulatorDefinitions definitions;
  std::vector<LeftOutFile> left_out;
  for (const std::string& path : ListRecordFiles(folder, left_out)) {
    std::string problem;
    // The try stands inside the loop so that a file that throws is noted and the next one is still
    // read.
    try {
      if (auto definition = ReadEmulatorDefinition(IniFile::Open(path), messages, problem)) {
        definitions.usable.push_back(std::move(*definition));
      } else {
        definitions.malformed.push_back(path + ": " + problem);
      }
    } catch (const std::exception& error) {
      // The reading error names the file already.
      definitions.malformed.push_back(ErrorText(messages, error));
    }
  }
  // The files that the listing itself passed over come after those that were read and refused.
  for (const LeftOutFile& file : left_out) {
    definitions.malformed.push_back(file.path + ": " + LeftOutReasonText(messages, file));
  }
  return definitions;
}

}  // namespace valmora
