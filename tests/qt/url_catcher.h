// Stands in for the desktop's handler of a URL scheme: records what the program hands over.
#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <vector>

class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  explicit UrlCatcher(const QStringList& schemes) : schemes_(schemes) {
    for (const QString& s : schemes_) QDesktopServices::setUrlHandler(s, this, "take");
  }
  ~UrlCatcher() override {
    for (const QString& s : schemes_) QDesktopServices::unsetUrlHandler(s);
  }
  std::vector<QUrl> urls;

 public slots:
  void take(const QUrl& url) { urls.push_back(url); }

 private:
  QStringList schemes_;
};
