// HTTP GET over QNetworkAccessManager, answered on the UI thread.
#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <functional>
#include <string>

#include "platform/platform.h"

namespace qv::platform::qt {

// Never goes through a proxy. A transfer that stays silent for transferTimeoutMs fails.
// Exactly one callback runs per request, from the event loop; none runs after destruction.
class QtHttpClient : public HttpClient {
 public:
  explicit QtHttpClient(int transferTimeoutMs = 15000);
  ~QtHttpClient() override;

  void get(const std::string& url, std::function<void(const std::string& body)> done,
           std::function<void(const std::string& error)> failed) override;

 private:
  int timeoutMs_;
  QObject context_;
  QNetworkAccessManager manager_;
};

}  // namespace qv::platform::qt
