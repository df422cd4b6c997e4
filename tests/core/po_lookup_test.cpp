#include "core/po_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_access.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;

struct Query {
  const char* full_name;
  const char* default_text;
  const char* expected;
};

void ExpectTranslations(const PoLookup& lookup, std::initializer_list<Query> queries) {
  for (const Query& query : queries) {
    SCOPED_TRACE(query.full_name);
    EXPECT_EQ(lookup.Translate(query.full_name, query.default_text), query.expected);
  }
}

TEST(PoLookup, FindsEntriesByReferenceThenByMsgid) {
  const PoLookup lookup = PoLookup::Parse(
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\n"
      "#: uresourcestring.rsagregar\n"
      "msgid \"Agregar\"\n"
      "msgstr \"Add\"\n"
      "\n"
      "#: uresourcestring:rseliminar\n"
      "msgid \"Eliminar\"\n"
      "msgstr \"Delete\"\n"
      "\n"
      "#: UResourceString.RsWeb\n"
      "msgid \"Web:\"\n"
      "msgstr \"Site:\"\n"
      "\n"
      "#: other.unit\n"
      "msgid \"Nombre:\"\n"
      "msgstr \"Name:\"\n"
      "\n"
      "#: uresourcestring.rscarpeta\n"
      "msgid \"Carpeta:\"\n"
      "msgstr \"\"\n");
  ExpectTranslations(lookup, {
                                 {"uresourcestring.rsagregar", "Agregar", "Add"},
                                 {"uresourcestring.rseliminar", "Eliminar", "Delete"},
                                 {"uresourcestring.rsweb", "Web:", "Site:"},
                                 {"uresourcestring.rsnombre", "Nombre:", "Name:"},
                                 {"uresourcestring.rscarpeta", "Carpeta:", "Carpeta:"},
                                 {"uresourcestring.rsnada", "Nada", "Nada"},
                                 // The header, with its empty msgid, translates nothing.
                                 {"uresourcestring.rsvacio", "", ""},
                             });
}

TEST(PoLookup, UntranslatedCopyOfATranslatedMsgidTakesItsTranslation) {
  const PoLookup lookup = PoLookup::Parse(
      "#: a.first\nmsgid \"Agregar\"\nmsgstr \"Add\"\n"
      "#: a.second\nmsgid \"Agregar\"\nmsgstr \"\"\n"
      "#: a.third\nmsgid \"Otro\"\nmsgstr \"\"\n"
      "#: a.fourth\nmsgid \"Otro\"\nmsgstr \"\"\n");
  ExpectTranslations(lookup, {
                                 {"a.second", "unrelated", "Add"},
                                 {"a.fourth", "unrelated", "unrelated"},
                             });
}

TEST(PoLookup, StringsEscapesAndLineRules) {
  const PoLookup lookup = PoLookup::Parse(
      "#: a.escapes\n"
      "msgid \"x\"\n"
      "msgstr \"q\\\"b\\\\n\\nt\\tz\\q\"\n"
      "#: a.continued\n"
      "#, fuzzy\n"
      "#| msgid \"old\"\n"
      "msgctxt \"context\"\n"
      "\"more context\"\n"
      "msgid \"\"\n"
      "\"y\"\n"
      "msgstr \"\"\n"
      "\"first \"\n"
      "\"second\"\n"
      "#: a.ended\n"
      "msgid \"z\"\n"
      "garbage\n"
      "msgstr \"lost\"\n"
      "#: a.unclosed\n"
      "msgid \"u\"\n"
      "msgstr \"open to the end\n");
  ExpectTranslations(lookup, {
                                 {"a.escapes", "", "q\"b\\n\r\nt\tz\\q"},
                                 {"a.continued", "", "first second"},
                                 {"nothing", "y", "first second"},
                                 // A line of any other kind ends the entry.
                                 {"a.ended", "z", "z"},
                                 {"a.unclosed", "", "open to the end"},
                             });
}

TEST(PoLookup, CataloguesWrittenByOthers) {
  const fs::path corpora = VALMORA_CORPORA;
  if (!fs::exists(corpora / "po")) {
    GTEST_SKIP() << "no corpora at " << corpora;
  }
  const auto parse = [&](const char* name) {
    return PoLookup::Parse(testing::ReadFile(Utf8FromPath(corpora / "po" / name)));
  };
  // Byte-order mark, CRLF, context lines, multi-line strings, fuzzy and obsolete entries.
  ExpectTranslations(parse("generated/lazarus_bom_crlf.po"),
                     {
                         {"umain.rsplay", "", "Spielen"},
                         {"tfrmmain.btnplay.caption", "", "Los"},
                         {"umain.rslongtext", "",
                          "Erste Zeile eines langen Textes, hier fortgesetzt.\r\nZweite Zeile."},
                         {"umain.rsold", "", "Alter Text"},
                         {"umain.rsremoved", "Removed", "Removed"},
                         {"none", "Play", "Spielen"},
                     });
  // Old references with ":" and several references on one line.
  ExpectTranslations(parse("generated/colon_and_path_refs.po"),
                     {
                         {"lclstrconsts.rsmbyes", "", "&Ja"},
                         {"LCLSTRCONSTS.RSMBYES", "", "&Ja"},
                         {"lclstrconsts.rsmbno", "&No", "&Nein"},
                     });
  // LF, CRLF and a lone CR in one file.
  ExpectTranslations(parse("generated/mixed_eol.po"), {
                                                          {"umain.rsa", "", "Ah"},
                                                          {"umain.rsb", "", "Beh"},
                                                      });
}

TEST(PoLookup, EveryCatalogueWrittenByOthersReadsWithoutHarm) {
  const fs::path corpora = VALMORA_CORPORA;
  if (!fs::exists(corpora / "po")) {
    GTEST_SKIP() << "no corpora at " << corpora;
  }
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpora / "po")) {
    if (entry.is_regular_file()) {
      SCOPED_TRACE(entry.path().string());
      const PoLookup lookup = PoLookup::Parse(testing::ReadFile(Utf8FromPath(entry.path())));
      EXPECT_EQ(lookup.Translate("no.such.name", "default"), "default");
      ++files;
    }
  }
  EXPECT_GT(files, 30);
}

}  // namespace
}  // namespace valmora
