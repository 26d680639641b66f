// The game's message loop over the QApplication's event loop.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/platform.h"

namespace qv::platform::qt {

// Needs the QApplication, created after prepareEnvironment() (the Unix event dispatcher).
//
// Idle passes come from the dispatcher's aboutToBlock signal: it fires when the queue has
// emptied and the loop is about to wait, i.e. after something woke the loop. A pass runs at most
// once per frame interval of the primary screen (never more than 60 a second); one that comes
// too early is deferred with a single-shot timer. No idle pass runs inside delay() or
// processMessages(), nor inside the idle handler itself.
class QtEventLoop : public EventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  void delay(std::uint32_t ms) override;
  void processMessages() override;

  TimerHandle createTimer(std::uint32_t intervalMs, std::function<void()> onTick) override;
  void setTimerEnabled(TimerHandle t, bool enabled) override;
  bool timerEnabled(TimerHandle t) const override;

  void setIdleHandler(std::function<void()> onIdle) override { idle_ = std::move(onIdle); }
  void post(std::function<void()> f) override;

  DateTime now() const override;
  std::uint64_t monotonicMs() const override;
  std::uint64_t highResCounter() const override;

  void quit() override;
  bool quitting() const override { return quitting_; }

  // Runs the application's event loop until quit(); returns at once if quit() came first.
  int run();

  std::int64_t frameIntervalNs() const { return frameNs_; }
  bool waiting() const { return waitDepth_ > 0; }

 private:
  struct Timer {
    QTimer timer;
    std::function<void()> onTick;
    bool running = false;
  };

  void aboutToBlock();
  Timer& timer(TimerHandle t) const;

  QElapsedTimer clock_;
  std::int64_t frameNs_;
  std::int64_t lastIdleNs_ = 0;
  bool idledOnce_ = false;
  bool inIdle_ = false;
  int waitDepth_ = 0;
  bool quitting_ = false;
  bool running_ = false;  // inside run()
  QTimer pacing_;
  std::function<void()> idle_;
  std::vector<std::unique_ptr<Timer>> timers_;
  QObject context_;  // receiver of our connections; destroyed first, which cuts them
};

}  // namespace qv::platform::qt
