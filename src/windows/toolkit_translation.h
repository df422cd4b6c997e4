#pragma once

#include <QObject>

#include "core/select_language.h"

namespace valmora {

// Puts the toolkit's own texts (the file dialog, the buttons of message boxes) into the language
// the messages were translated to, for as long as `owner` lives. The file
// "qtbase_<language>.qm" is taken from the translation's folder, which a release carries for
// the languages it ships, else from the toolkit's own translations folder. English, the
// toolkit's own language, loads nothing, and so does a language neither folder has.
void LoadToolkitTranslation(const ChosenTranslation& translation, QObject& owner);

}  // namespace valmora
