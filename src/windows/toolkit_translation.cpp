#include "toolkit_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace valmora {

void LoadToolkitTranslation(const ChosenTranslation& translation, QObject& owner) {
  if (translation.language == "en") {
    return;
  }
  const QString name = "qtbase_" + QString::fromStdString(translation.language) + ".qm";
  for (const QString& folder : {QString::fromStdString(translation.folder),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
    const QString file = QDir(folder).filePath(name);
    // The translator's own search would also try shorter names ("qtbase.qm"), which are
    // not this language.
    if (!QFileInfo::exists(file)) {
      continue;
    }
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(file)) {
      translator->setParent(&owner);
      QCoreApplication::installTranslator(translator.release());
      return;
    }
  }
}

}  // namespace valmora
