// HTTP GET over QNetworkAccessManager, answered on the UI thread.
#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <functional>
#include <string>

#include "platform/platform.h"

namespace qv::platform::qt {

// Requests go straight to the server: never through a proxy, never from a cache, with
// "Accept: */*" and the user agent "HTTPGet". Only http and https addresses are fetched. A
// request fails when it has not finished within timeoutMs, when the server answers with an
// error status, or when the body grows beyond maxBodyBytes (the transfer is then aborted).
// Exactly one callback runs per request, from the event loop; none runs after cancelAll() or
// destruction.
class QtHttpClient : public HttpClient {
 public:
  static constexpr qint64 kMaxBodyBytes = 64 * 1024;

  explicit QtHttpClient(int timeoutMs = 15000, qint64 maxBodyBytes = kMaxBodyBytes);
  ~QtHttpClient() override;

  void get(const std::string& url, std::function<void(const std::string& body)> done,
           std::function<void(const std::string& error)> failed) override;
  void cancelAll() override;

 private:
  int timeoutMs_;
  qint64 maxBody_;
  QObject context_;
  QNetworkAccessManager manager_;
};

}  // namespace qv::platform::qt
