#include "platform/qt/http_client.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace qv::platform::qt {

QtHttpClient::QtHttpClient(int transferTimeoutMs) : timeoutMs_(transferTimeoutMs) {
  manager_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

QtHttpClient::~QtHttpClient() {
  // Cut the answers off before the manager aborts what is still under way.
  for (QNetworkReply* r : manager_.findChildren<QNetworkReply*>()) {
    QObject::disconnect(r, nullptr, &context_, nullptr);
    r->abort();
  }
}

void QtHttpClient::get(const std::string& url, std::function<void(const std::string&)> done,
                       std::function<void(const std::string&)> failed) {
  QNetworkRequest req(QUrl(QString::fromStdString(url), QUrl::StrictMode));
  req.setTransferTimeout(timeoutMs_);
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = manager_.get(req);
  QObject::connect(reply, &QNetworkReply::finished, &context_,
                   [reply, done = std::move(done), failed = std::move(failed)] {
                     reply->deleteLater();
                     if (reply->error() == QNetworkReply::NoError) {
                       const QByteArray body = reply->readAll();
                       if (done) done(std::string(body.constData(), body.size()));
                     } else if (failed) {
                       failed(reply->errorString().toStdString());
                     }
                   });
}

}  // namespace qv::platform::qt
