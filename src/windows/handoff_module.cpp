// The hand-over of a later start's file, as a module that the program loads only when a file
// is to be handed over or the window starts to listen (see later_starts.h). Its functions are
// found by name, so their names are not mangled; both sides are built together.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "file_handoff.h"

extern "C" Q_DECL_EXPORT bool ValmoraHandFileToOpenWindow(const std::string& data_folder,
                                                          const QString& file) {
  return valmora::HandFileToOpenWindow(valmora::FileHandoffName(data_folder), file);
}

extern "C" Q_DECL_EXPORT QObject* ValmoraListenForLaterStarts(
    const std::string& data_folder, const std::function<void(const QString&)>& take_file,
    QObject* parent) {
  auto* server =
      new valmora::FileHandoffServer(valmora::FileHandoffName(data_folder), take_file, parent);
  server->Listen();
  return server;
}
