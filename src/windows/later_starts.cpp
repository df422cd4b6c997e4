#include "later_starts.h"

#include <QCoreApplication>
#include <QLibrary>

namespace valmora {
namespace {

// A function of the module beside the program; null without the module. A loaded module stays
// loaded for the rest of the run, which the listener it makes needs.
template <typename Function>
Function* Resolve(const char* name) {
  QLibrary module(QCoreApplication::applicationDirPath() + "/" + VALMORA_HANDOFF_MODULE);
  return reinterpret_cast<Function*>(module.resolve(name));
}

}  // namespace

bool HandFileToRunningWindow(const std::string& data_folder, const QString& file) {
  using Hand = bool(const std::string&, const QString&);
  Hand* hand = Resolve<Hand>("ValmoraHandFileToOpenWindow");
  return hand != nullptr && hand(data_folder, file);
}

void ListenForLaterStarts(const std::string& data_folder,
                          const std::function<void(const QString&)>& take_file, QObject* parent) {
  using Listen = QObject*(const std::string&, const std::function<void(const QString&)>&, QObject*);
  if (Listen* listen = Resolve<Listen>("ValmoraListenForLaterStarts")) {
    listen(data_folder, take_file, parent);
  }
}

}  // namespace valmora
