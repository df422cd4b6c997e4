// Writes the translation template "valmora.pot" and the Spanish catalogue "valmora.es.po"
// from the message table, so that both always hold every message with its default text. Two
// default texts keep their long-standing form without accents, by which existing catalogues
// also find them; the Spanish catalogue writes them with their accents.

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "core/messages.h"
#include "core/program_version.h"

namespace {

using namespace valmora;

struct Spelling {
  MessageId id;
  std::string_view text;
};

constexpr std::array<Spelling, 2> kSpanishSpellings{{
    {rsdescargarmasapps, "==Descargar más apps=="},
    {rsparaminsapp, "Instalar aplicación."},
}};

std::string_view SpanishText(size_t index) {
  const auto spelling = std::find_if(kSpanishSpellings.begin(), kSpanishSpellings.end(),
                                     [&](const Spelling& s) { return s.id == index; });
  return spelling != kSpanishSpellings.end() ? spelling->text
                                             : kMessageDefinitions[index].default_text;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + '"';
}

std::string Catalogue(bool spanish) {
  std::string text =
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: " +
      std::string(kProgramNameAndVersion) +
      "\\n\"\n"
      "\"PO-Revision-Date: 2026-12-16 00:00+0000\\n\"\n"
      "\"Last-Translator: Valmora developers\\n\"\n";
  text += spanish ? "\"Language-Team: Spanish\\n\"\n\"Language: es\\n\"\n"
                  : "\"Language-Team: none\\n\"\n\"Language: \\n\"\n";
  text +=
      "\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (size_t i = 0; i < kMessageCount; ++i) {
    const MessageDefinition& message = kMessageDefinitions[i];
    text += "\n#: uresourcestring." + std::string(message.identifier) + "\n";
    text += "msgid " + Quoted(message.default_text) + "\n";
    text += "msgstr " + (spanish ? Quoted(SpanishText(i)) : std::string("\"\"")) + "\n";
  }
  return text;
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    std::cerr << "cannot write " << path << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_catalogues TEMPLATE.pot SPANISH.po\n";
    return 2;
  }
  return Write(argv[1], Catalogue(false)) && Write(argv[2], Catalogue(true)) ? 0 : 1;
}
