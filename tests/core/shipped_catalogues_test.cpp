// The catalogues that ship with the program: the English one we wrote, and the Spanish one and
// the template made from the message table.

#include <gtest/gtest.h>

#include <set>

#include "core/messages.h"

namespace valmora {
namespace {

MessageTable TranslatedFrom(const std::string& file) {
  MessageTable table;
  std::string diagnostic;
  EXPECT_TRUE(table.TranslateFromFile(file, diagnostic)) << file << ": " << diagnostic;
  return table;
}

TEST(ShippedCatalogues, EnglishTranslatesEveryMessage) {
  const MessageTable table = TranslatedFrom(VALMORA_ENGLISH_CATALOGUE);
  // Words that English spells as Spanish does.
  const std::set<MessageId> same = {rsvlm_nombre, rsfileassociso, rsweb};
  for (size_t i = 0; i < kMessageCount; ++i) {
    const auto id = static_cast<MessageId>(i);
    const std::string_view spanish = kMessageDefinitions[i].default_text;
    SCOPED_TRACE(kMessageDefinitions[i].identifier);
    EXPECT_EQ(table.Text(id) == spanish, same.contains(id)) << table.Text(id);
    EXPECT_EQ(table.Text(id).find("%0:s") != std::string::npos,
              spanish.find("%0:s") != std::string_view::npos);
  }
  EXPECT_EQ(table.Text(rsparamregapp), "Register an app in the \"applist\" folder.");
}

std::string WithoutAccents(std::string text) {
  for (const auto& [accented, plain] :
       {std::pair{"á", "a"}, {"é", "e"}, {"í", "i"}, {"ó", "o"}, {"ú", "u"}}) {
    for (size_t at = text.find(accented); at != std::string::npos; at = text.find(accented)) {
      text.replace(at, std::string_view(accented).size(), plain);
    }
  }
  return text;
}

TEST(ShippedCatalogues, SpanishHoldsTheDefaultsWithTheirAccents) {
  const MessageTable table = TranslatedFrom(VALMORA_SPANISH_CATALOGUE);
  for (size_t i = 0; i < kMessageCount; ++i) {
    SCOPED_TRACE(kMessageDefinitions[i].identifier);
    const std::string& text = table.Text(static_cast<MessageId>(i));
    EXPECT_EQ(WithoutAccents(text),
              WithoutAccents(std::string(kMessageDefinitions[i].default_text)));
  }
  EXPECT_EQ(table.Text(rsdescargarmasapps), "==Descargar más apps==");
  EXPECT_EQ(table.Text(rsparaminsapp), "Instalar aplicación.");
}

TEST(ShippedCatalogues, TemplateTranslatesNothing) {
  const MessageTable table = TranslatedFrom(VALMORA_CATALOGUE_TEMPLATE);
  for (size_t i = 0; i < kMessageCount; ++i) {
    EXPECT_EQ(table.Text(static_cast<MessageId>(i)), kMessageDefinitions[i].default_text);
  }
}

}  // namespace
}  // namespace valmora
