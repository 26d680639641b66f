// Helpers shared by the Qt platform tests.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <string>

namespace qv::test {

// Runs a top-level style event loop (idle passes allowed) for ms milliseconds.
inline void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until pred() holds or maxMs pass; returns pred().
inline bool runUntil(const std::function<bool()>& pred, int maxMs) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < maxMs) runFor(5);
  return pred();
}

// A fresh folder under the test run's temporary root, ending without '/'.
std::string freshFolder(const std::string& name);

}  // namespace qv::test
