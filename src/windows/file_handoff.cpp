#include "file_handoff.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>
#include <utility>

#include "platform/user_identity.h"

namespace valmora {
namespace {

// A start waits this long for the window's socket to take its connection, then this long for
// the window to answer: a window whose event loop is held up longer is taken for none, and the
// start opens a window of its own.
constexpr int kConnectWait = 1000;
constexpr int kAnswerWait = 3000;

// The file's path travels as UTF-8 and ends with a null, which no path holds; the window
// answers with this byte once it has the whole path.
constexpr char kPathEnd = '\0';
constexpr char kAcknowledgement = '\x06';

bool WindowAnswers(const QString& name) {
  QLocalSocket window;
  window.connectToServer(name);
  return window.waitForConnected(kConnectWait);
}

}  // namespace

// Hashed into a short name of fixed length: a Linux socket name must fit a small buffer, and
// a path would tell other users which folders this user keeps.
QString FileHandoffName(const std::string& data_folder) {
  const QString folder = QString::fromStdString(data_folder);
  // The same folder reached through a link is the same folder.
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  // A null between the two, which neither holds.
  const QByteArray owner = QByteArray::fromStdString(UserIdentity()) + '\0' +
                           (canonical.isEmpty() ? folder : canonical).toUtf8();
  const QByteArray hash = QCryptographicHash::hash(owner, QCryptographicHash::Sha256);
  return "valmora-" + QString::fromLatin1(hash.first(8).toHex());
}

bool HandFileToOpenWindow(const QString& name, const QString& file) {
  QLocalSocket window;
  window.connectToServer(name);
  if (!window.waitForConnected(kConnectWait)) {
    return false;
  }
  window.write(file.toUtf8().append(kPathEnd));
  // False also when the path had left already; the answer tells either way.
  window.waitForBytesWritten(kAnswerWait);
  char answer = 0;
  return window.waitForReadyRead(kAnswerWait) && window.getChar(&answer) &&
         answer == kAcknowledgement;
}

FileHandoffServer::FileHandoffServer(QString name, FileTaken take_file, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_take_file(std::move(take_file)) {
  // Only the user who opened the window may hand it files.
  m_server.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&m_server, &QLocalServer::newConnection, this, &FileHandoffServer::AcceptStarts);
}

bool FileHandoffServer::Listen() {
  // Listening does not fail where a window has the name: on Linux the toolkit puts its socket
  // in place of the window's, and on Windows both would listen, each taking some of the files.
  if (WindowAnswers(m_name)) {
    return false;
  }
  // What is left at the name is a socket that a crashed window left behind, which nobody
  // answers at; the toolkit does not promise to replace it.
  QLocalServer::removeServer(m_name);
  return m_server.listen(m_name);
}

void FileHandoffServer::AcceptStarts() {
  while (QLocalSocket* start = m_server.nextPendingConnection()) {
    connect(start, &QLocalSocket::disconnected, start, &QObject::deleteLater);
    connect(start, &QLocalSocket::readyRead, this, [this, start] { ReadFile(*start); });
  }
}

void FileHandoffServer::ReadFile(QLocalSocket& start) {
  const QByteArray received = start.peek(start.bytesAvailable());
  const qsizetype end = received.indexOf(kPathEnd);
  if (end < 0) {
    return;  // the rest of the path is still on its way
  }
  disconnect(&start, &QLocalSocket::readyRead, this, nullptr);
  start.readAll();
  start.putChar(kAcknowledgement);
  start.disconnectFromServer();
  // Taken from the event loop, once the start has its answer: taking a package asks the user
  // whether to install it, and the start does not wait for that.
  QTimer::singleShot(0, this,
                     [this, file = QString::fromUtf8(received.first(end))] { m_take_file(file); });
}

}  // namespace valmora
