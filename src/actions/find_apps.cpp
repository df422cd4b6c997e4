#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/comma_text.h"
#include "core/core.h"
#include "core/emulator_definition.h"
#include "core/emulator_finder.h"
#include "core/error_text.h"
#include "core/file_access.h"
#include "core/ini_file.h"
#include "core/known_emulators.h"
#include "core/shown_text.h"
#include "core/text_compare.h"
#include "core/truth_text.h"
#include "platform/platform.h"

namespace valmora {
namespace {

// Set in the settings file once apps were looked for at a first start, so that a user who
// deletes every found app does not get them back at the next start.
constexpr std::string_view kFindAppsDoneKey = "FindAppsDone";

// The catalog's own spellings of the systems the emulator serves, joined for RegisterApp.
std::string TagsInCatalog(const std::vector<std::string>& systems,
                          const std::vector<SystemRecord>& catalog) {
  std::string tags;
  for (const std::string& system : systems) {
    for (const SystemRecord& record : catalog) {
      if (SameTextIgnoringCase(record.SysName, system)) {
        tags += (tags.empty() ? "" : ",") + record.SysName;
        break;
      }
    }
  }
  return tags;
}

std::string QuotedList(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : ", ") + Quoted(name);
  }
  return text;
}

std::string NotSavedText(const MessageTable& messages, const std::string& file,
                         const std::string& reason) {
  return messages.Format(rsnosepuedeguardar, Quoted(file)) + " " + reason;
}

}  // namespace

FindAppsReport Core::FindApps() {
  FindAppsReport report;
  if (!IsExistingFolder(GetEmulatorsFolderPath())) {
    report.missing_definitions = GetEmulatorsFolderPath();
    return report;
  }
  EmulatorDefinitions definitions = LoadEmulatorDefinitions(GetEmulatorsFolderPath(), Messages());
  report.malformed = std::move(definitions.malformed);
  for (const FoundEmulator& emulator :
       FindEmulators(definitions.usable, platform().EmulatorSearchPlaces())) {
    report.found.push_back(emulator.app_name);
    if (HasAppRecord(emulator.app_name)) {
      report.kept.push_back(emulator.app_name);
    } else if (std::string failure = WriteFoundApp(emulator); failure.empty()) {
      report.added.push_back(emulator.app_name);
    } else {
      report.failures.push_back({AppRecordFile(emulator.app_name), failure});
    }
  }
  if (!report.added.empty()) {
    LoadApps();
  }
  return report;
}

std::vector<KnownEmulator> Core::KnownEmulators(const std::string& system) const {
  const EmulatorDefinitions definitions =
      LoadEmulatorDefinitions(GetEmulatorsFolderPath(), Messages());
  return KnownEmulatorsFor(definitions.usable,
                           FindEmulators(definitions.usable, platform().EmulatorSearchPlaces()),
                           system, [this](const std::string& name) { return HasAppRecord(name); });
}

bool Core::AddFoundApp(const FoundEmulator& emulator) {
  if (HasAppRecord(emulator.app_name)) {
    return true;
  }
  const std::string failure = WriteFoundApp(emulator);
  if (!failure.empty()) {
    ShowMessage(NotSavedText(Messages(), AppRecordFile(emulator.app_name), failure),
                MessageKind::Failure);
    return false;
  }
  LoadApps();
  return true;
}

std::string Core::AppRecordFile(const std::string& name) const {
  return GetAppListFolderPath() + name + ".ini";
}

// A file that did not load (unreadable, or written since) still holds the name.
bool Core::HasAppRecord(const std::string& name) const {
  return IndexOfApp(name) >= 0 || IsExistingFile(AppRecordFile(name));
}

std::string Core::WriteFoundApp(const FoundEmulator& emulator) {
  std::string failure;
  RegisterApp(emulator.app_name, emulator.folder, std::string(WriteTruthText(true)),
              emulator.executable, emulator.home_page, WriteCommaText(emulator.parameters),
              TagsInCatalog(emulator.systems, Systems()), &failure);
  return failure;
}

void Core::ShowFindAppsReport(const FindAppsReport& report) const {
  ShowMessage(FindAppsReportText(report, Messages()),
              report.Failed() ? MessageKind::Failure : MessageKind::Information);
}

std::optional<FindAppsReport> Core::FindAppsAtFirstStart() {
  // Settings that could not be read were told at the start, and could not remember the search,
  // which would then run at every start.
  if (!Apps().empty() || !SettingsReadFailure().empty()) {
    return std::nullopt;
  }
  try {
    IniFile settings = IniFile::Open(GetSettingsFilePath());
    if (ReadTruthText(settings.ReadString(kIniSection, kFindAppsDoneKey, "False"))
            .value_or(false) ||
        !DataFolderWriteFailure().empty()) {
      return std::nullopt;
    }
    FindAppsReport report = FindApps();
    settings.WriteString(kIniSection, kFindAppsDoneKey, WriteTruthText(true));
    std::string reason;
    // Not remembering only means looking again at the next start.
    settings.Save(reason);
    if (report.added.empty() && report.failures.empty() && report.malformed.empty()) {
      return std::nullopt;
    }
    return report;
  } catch (const std::exception& error) {
    // An unreadable settings file is not written over; the start goes on without finding.
    ShowMessage(ErrorText(Messages(), error), MessageKind::Failure);
    return std::nullopt;
  }
}

std::string FindAppsReportText(const FindAppsReport& report, const MessageTable& messages) {
  if (!report.missing_definitions.empty()) {
    return messages.Format(rscarpetadefinicionesnoexiste, "\"" + report.missing_definitions + "\"");
  }
  std::vector<std::string> lines;
  if (report.found.empty()) {
    lines.push_back(messages.Text(rsningunemulador));
  }
  if (!report.added.empty()) {
    lines.push_back(messages.Format(rsappsagregadas, QuotedList(report.added)));
  }
  if (!report.kept.empty()) {
    lines.push_back(messages.Format(rsappssincambios, QuotedList(report.kept)));
  }
  for (const FindAppsReport::Failure& failure : report.failures) {
    lines.push_back(NotSavedText(messages, failure.file, failure.reason));
  }
  for (const std::string& definition : report.malformed) {
    lines.push_back(messages.Format(rsdefinicionomitida, definition));
  }
  std::string text;
  for (const std::string& line : lines) {
    text += (text.empty() ? "" : "\n") + line;
  }
  return text;
}

}  // namespace valmora
