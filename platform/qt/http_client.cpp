#include "platform/qt/http_client.h"

#include <QMetaObject>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace qv::platform::qt {

namespace {

// What ended a request early.
struct Outcome {
  bool tooLarge = false;
  bool timedOut = false;
};

}  // namespace

QtHttpClient::QtHttpClient(int timeoutMs, qint64 maxBodyBytes)
    : timeoutMs_(timeoutMs), maxBody_(maxBodyBytes) {
  manager_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

QtHttpClient::~QtHttpClient() {
  cancelAll();
}

void QtHttpClient::cancelAll() {
  // Cut the answers off before the transfers are aborted.
  for (QNetworkReply* r : manager_.findChildren<QNetworkReply*>()) {
    QObject::disconnect(r, nullptr, &context_, nullptr);
    r->abort();
    r->deleteLater();
  }
}

void QtHttpClient::get(const std::string& url, std::function<void(const std::string&)> done,
                       std::function<void(const std::string&)> failed) {
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = address.scheme();
  if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      address.host().isEmpty()) {
    // Never a file, a resource or anything else: only web addresses are fetched.
    QMetaObject::invokeMethod(
        &context_,
        [failed = std::move(failed)] {
          if (failed) failed("not a web address");
        },
        Qt::QueuedConnection);
    return;
  }
  QNetworkRequest req(address);
  req.setRawHeader("Accept", "*/*");
  req.setRawHeader("Cache-Control", "no-cache");
  req.setRawHeader("Pragma", "no-cache");
  req.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("HTTPGet"));
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::NoLessSafeRedirectPolicy);
  req.setTransferTimeout(timeoutMs_);
  QNetworkReply* reply = manager_.get(req);
  auto outcome = std::make_shared<Outcome>();

  // The whole request, not only a silent stretch of it, has its time limit.
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, &context_, [reply, outcome] {
    outcome->timedOut = true;
    reply->abort();
  });
  timer->start(timeoutMs_);

  const qint64 cap = maxBody_;
  auto checkSize = [reply, outcome, cap] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (reply->bytesAvailable() > cap || (length.isValid() && length.toLongLong() > cap)) {
      outcome->tooLarge = true;
      reply->abort();
    }
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &context_, checkSize);
  QObject::connect(reply, &QNetworkReply::readyRead, &context_, checkSize);

  QObject::connect(reply, &QNetworkReply::finished, &context_,
                   [reply, outcome, cap, done = std::move(done), failed = std::move(failed)] {
                     reply->deleteLater();
                     const QVariant status =
                         reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                     const int code = status.isValid() ? status.toInt() : 0;
                     std::string error;
                     if (outcome->tooLarge) {
                       error = "the answer is too large";
                     } else if (outcome->timedOut) {
                       error = "no answer in time";
                     } else if (reply->error() != QNetworkReply::NoError) {
                       error = reply->errorString().toStdString();
                     } else if (code < 200 || code > 299) {
                       error = "HTTP status " + std::to_string(code);
                     }
                     QByteArray body;
                     if (error.empty()) {
                       body = reply->read(cap + 1);
                       if (body.size() > cap) error = "the answer is too large";
                     }
                     if (!error.empty()) {
                       if (failed) failed(error);
                     } else if (done) {
                       done(std::string(body.constData(), static_cast<std::size_t>(body.size())));
                     }
                   });
}

}  // namespace qv::platform::qt
