#include "platform/qt/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

#include "platform/paths.h"

namespace qv::platform::qt {

namespace {

constexpr char kRaise[] = "raise\n";

QString runtimeFolder() {
  QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (dir.isEmpty())
    dir = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(getuid());
  return dir;
}

// The user's name restricted to characters that are safe in a file name.
QString safeUser() {
  QString user = QString::fromStdString(osUserName());
  if (user.isEmpty()) user = QString::number(getuid());
  for (QChar& c : user)
    if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))) c = '_';
  return user;
}

}  // namespace

SingleInstance::SingleInstance(QString folder, QString name)
    : folder_(std::move(folder)), base_(name + QLatin1Char('-') + safeUser()) {}

SingleInstance::SingleInstance() : SingleInstance(runtimeFolder(), QStringLiteral("Quorvel")) {}

SingleInstance::~SingleInstance() {
  server_.reset();  // removes the socket file
  if (lock_) lock_->unlock();
}

QString SingleInstance::lockPath() const {
  return folder_ + QLatin1Char('/') + base_ + ".lock";
}
QString SingleInstance::serverPath() const {
  return folder_ + QLatin1Char('/') + base_ + ".socket";
}

bool SingleInstance::claim() {
  if (server_) return true;
  QDir().mkpath(folder_);
  lock_ = std::make_unique<QLockFile>(lockPath());
  // Never stale by age: only when the copy that holds it is gone.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) {
    listen();
    return true;
  }
  if (lock_->error() == QLockFile::LockFailedError) {
    askToRaise();
    return false;
  }
  // The lock cannot be made at all (e.g. an unwritable folder): a copy that answers still
  // wins; otherwise run, unguarded.
  if (askToRaise()) return false;
  listen();
  return true;
}

bool SingleInstance::listen() {
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket file left by a killed copy would block listen(); we hold the lock, so it is stale.
  QLocalServer::removeServer(serverPath());
  if (!server_->listen(serverPath())) return false;
  QObject::connect(server_.get(), &QLocalServer::newConnection, &context_, [this] {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
      QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      QObject::connect(s, &QLocalSocket::readyRead, &context_, [this, s] {
        // The message may come in pieces; it is one short line.
        QByteArray got = s->property("got").toByteArray() + s->readAll();
        if (!got.contains('\n')) {
          s->setProperty("got", got);
          return;
        }
        s->disconnectFromServer();
        if (got.startsWith("raise") && onRaise_) onRaise_();
      });
    }
  });
  return true;
}

bool SingleInstance::askToRaise() const {
  // The first copy may hold the lock a moment before it listens: try for about a second.
  QElapsedTimer waited;
  waited.start();
  do {
    QLocalSocket s;
    s.connectToServer(serverPath());
    if (s.waitForConnected(200)) {
      s.write(kRaise);
      const bool sent = s.waitForBytesWritten(1000);
      s.disconnectFromServer();
      return sent;
    }
    QThread::msleep(50);
  } while (waited.elapsed() < 1000);
  return false;
}

}  // namespace qv::platform::qt
