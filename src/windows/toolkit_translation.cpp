#include "toolkit_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdint>
#include <memory>

#include "platform/read_limits.h"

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
    // not this language. It would also wait on a named pipe put in the file's place, so only
    // a regular file of a translation's size is given to it.
    const QFileInfo information(file);
    if (!information.isFile() ||
        static_cast<uint64_t>(information.size()) > kMostTranslationBytes) {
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
