#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QLocalSocket;

namespace valmora {

// A later start of the program with a file hands that file to the window already open on the
// same data folder, which takes it as if it had been dropped there, rather than opening a
// second window. The two meet at a local socket named for the user and the data folder; a
// start of another user, or of a copy of the program in another folder, never finds it.

// The socket's name for the data folder `data_folder` and the user who runs the program.
QString FileHandoffName(const std::string& data_folder);

// Hands `file`, a full path, to the window listening at `name`. True only when that window has
// acknowledged it; false at once when no window listens there, and after a few seconds when
// the window does not answer.
bool HandFileToOpenWindow(const QString& name, const QString& file);

// The window's end: listens at `name` for files from later starts and gives each to
// `take_file`, from the event loop, once its start has been told it arrived.
class FileHandoffServer final : public QObject {
 public:
  using FileTaken = std::function<void(const QString& file)>;

  FileHandoffServer(QString name, FileTaken take_file, QObject* parent = nullptr);

  // Starts listening, taking the place of a socket that a crashed window left behind. False
  // when another window answers at the name, which then stays its own, or when the system
  // refuses.
  bool Listen();

 private:
  void AcceptStarts();
  void ReadFile(QLocalSocket& start);

  QString m_name;
  FileTaken m_take_file;
  QLocalServer m_server;
};

}  // namespace valmora
