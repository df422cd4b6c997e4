/*
 * Splits a file name around a disc parenthesis, and builds a playlist name from the parts that
 * remain. The Take helpers each read from the front of a view and shorten it by what they read, so
 * a chain of them walks through the parenthesis and leaves the text after it.
 */
#include "disc_name.h"

#include "file_name.h"
#include "text_compare.h"

namespace valmora {
namespace {

// More digits than any game's discs; a longer run is not a disc number.
constexpr size_t kMostDigits = 3;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Takes `word` (ASCII, any letter case) from the front of `text`.
bool TakeWord(std::string_view& text, std::string_view word) {
  if (text.size() < word.size() || !SameAsciiIgnoringCase(text.substr(0, word.size()), word)) {
    return false;
  }
  text.remove_prefix(word.size());
  return true;
}

// Every digit of the run is counted, so "1234" is refused whole instead of being read as 123; a
// refused `text` stays as it was.
std::optional<unsigned> TakeNumber(std::string_view& text) {
  size_t digits = 0;
  unsigned value = 0;
  while (digits < text.size() && IsDigit(text[digits])) {
    value = value * 10 + static_cast<unsigned>(text[digits] - '0');
    ++digits;
  }
  if (digits == 0 || digits > kMostDigits) {
    return std::nullopt;
  }
  text.remove_prefix(digits);
  return value;
}

// "(Disc N)" or "(Disc N of M)" at the front of `text`; `text` keeps what follows.
std::optional<DiscName> TakeDiscParenthesis(std::string_view& text) {
  DiscName name;
  std::optional<unsigned> number;
  // A failure from here on may leave `text` partly read, so the caller starts each try with a
  // fresh view.
  if (!TakeWord(text, "(disc ") || !(number = TakeNumber(text))) {
    return std::nullopt;
  }
  name.number = *number;
  if (TakeWord(text, " of ")) {
    const std::optional<unsigned> total = TakeNumber(text);
    if (!total) {
      return std::nullopt;
    }
    name.total = *total;
  }
  if (!TakeWord(text, ")")) {
    return std::nullopt;
  }
  return name;
}

std::string_view WithoutTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

bool DiscName::SameGameAs(const DiscName& other) const {
  return before == other.before && total == other.total && after == other.after &&
         SameTextIgnoringCase(extension, other.extension);
}

std::string DiscName::PlaylistName() const {
  // "Game " loses its space before " (USA)" is added, which gives "Game (USA)" with a single
  // space.
  std::string name(WithoutTrailingSpaces(before));
  name += after;
  return name.empty() ? std::string() : name + ".m3u";
}

std::optional<DiscName> ReadDiscName(std::string_view file_name) {
  const std::string_view extension = ExtensionOf(file_name);
  const std::string_view stem = file_name.substr(0, file_name.size() - extension.size());
  // In "Game (Disc 2) (USA).cue" the try at "(USA)" fails and the one at "(Disc 2)" succeeds. At 0
  // the search must end: `open - 1` would wrap round and start it again from the end.
  for (size_t open = stem.rfind('('); open != std::string_view::npos;
       open = open == 0 ? std::string_view::npos : stem.rfind('(', open - 1)) {
    std::string_view rest = stem.substr(open);
    std::optional<DiscName> name = TakeDiscParenthesis(rest);
    if (name) {
      name->before = std::string(stem.substr(0, open));
      name->after = std::string(rest);
      name->extension = std::string(extension);
      return name;
    }
  }
  return std::nullopt;
}

}  // namespace valmora
