#include "platform/qt/event_loop.h"

#include <time.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <algorithm>
#include <stdexcept>

namespace qv::platform::qt {

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr double kMaxFramesPerSecond = 60.0;

std::int64_t frameIntervalOfScreen() {
  double rate = kMaxFramesPerSecond;
  if (const QScreen* s = QGuiApplication::primaryScreen(); s && s->refreshRate() > 1.0)
    rate = std::min(s->refreshRate(), kMaxFramesPerSecond);
  return static_cast<std::int64_t>(1e9 / rate);
}

// Counts the nesting of waits, so the idle handler keeps out of them.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

QtEventLoop::QtEventLoop() : frameNs_(frameIntervalOfScreen()) {
  clock_.start();
  pacing_.setSingleShot(true);
  pacing_.setTimerType(Qt::PreciseTimer);
  // The pacing timer only wakes the loop; the idle pass follows from aboutToBlock.
  QObject::connect(&pacing_, &QTimer::timeout, &context_, [] {});
  QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
  if (!d) throw std::logic_error("QtEventLoop needs the QApplication");
  QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, &context_,
                   [this] { aboutToBlock(); });
}

QtEventLoop::~QtEventLoop() = default;

void QtEventLoop::aboutToBlock() {
  if (!idle_ || inIdle_ || waitDepth_ > 0) return;
  // Something woke the loop since it last waited: an input, a tick, a posted call, a paint, or
  // the pacing timer armed for a pass that came too early.
  const std::int64_t nowNs = clock_.nsecsElapsed();
  if (idledOnce_ && nowNs - lastIdleNs_ < frameNs_) {
    if (!pacing_.isActive()) {
      const std::int64_t left = lastIdleNs_ + frameNs_ - nowNs;
      pacing_.start(static_cast<int>((left + kNsPerMs - 1) / kNsPerMs));
    }
    return;
  }
  pacing_.stop();
  idledOnce_ = true;
  lastIdleNs_ = nowNs;
  inIdle_ = true;
  auto idle = idle_;  // the handler may replace itself
  try {
    idle();
  } catch (...) {
    inIdle_ = false;
    throw;
  }
  inIdle_ = false;
}

void QtEventLoop::delay(std::uint32_t ms) {
  // Once the program ends, handlers that wait run to their end at once and nothing new starts.
  if (quitting_) return;
  DepthGuard guard(waitDepth_);
  QElapsedTimer waited;
  waited.start();
  const std::int64_t total = static_cast<std::int64_t>(ms) * kNsPerMs;
  // What is pending runs at least once, even for 0 ms.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  for (;;) {
    const std::int64_t left = total - waited.nsecsElapsed();
    if (left <= 0) break;
    // Sleep until an event arrives or the deadline passes; no spinning.
    wake.start(static_cast<int>((left + kNsPerMs - 1) / kNsPerMs));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void QtEventLoop::processMessages() {
  if (quitting_) return;
  DepthGuard guard(waitDepth_);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QtEventLoop::Timer& QtEventLoop::timer(TimerHandle t) const {
  if (t < 0 || t >= static_cast<TimerHandle>(timers_.size()))
    throw std::out_of_range("timer handle");
  return *timers_[static_cast<std::size_t>(t)];
}

TimerHandle QtEventLoop::createTimer(std::uint32_t intervalMs, std::function<void()> onTick) {
  auto rec = std::make_unique<Timer>();
  Timer* t = rec.get();
  t->onTick = std::move(onTick);
  t->timer.setTimerType(Qt::PreciseTimer);
  t->timer.setInterval(static_cast<int>(std::clamp<std::uint32_t>(intervalMs, 1, INT32_MAX)));
  QObject::connect(&t->timer, &QTimer::timeout, &context_, [t] {
    // A handler that waits is not re-entered by its own timer; the missed tick is dropped.
    if (t->running || !t->onTick) return;
    t->running = true;
    try {
      t->onTick();
    } catch (...) {
      t->running = false;
      throw;
    }
    t->running = false;
  });
  timers_.push_back(std::move(rec));
  return static_cast<TimerHandle>(timers_.size() - 1);
}

void QtEventLoop::setTimerEnabled(TimerHandle t, bool enabled) {
  Timer& tm = timer(t);
  if (enabled == tm.timer.isActive()) return;
  if (enabled)
    tm.timer.start();
  else
    tm.timer.stop();
}

bool QtEventLoop::timerEnabled(TimerHandle t) const {
  return timer(t).timer.isActive();
}

void QtEventLoop::post(std::function<void()> f) {
  QMetaObject::invokeMethod(
      &context_,
      [f = std::move(f)] {
        if (f) f();
      },
      Qt::QueuedConnection);
}

DateTime QtEventLoop::now() const {
  const QDateTime t = QDateTime::currentDateTime();
  const QDate d = t.date();
  const QTime tm = t.time();
  return DateTime{d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second(), tm.msec()};
}

std::uint64_t QtEventLoop::monotonicMs() const {
  return static_cast<std::uint64_t>(clock_.elapsed());
}

std::uint64_t QtEventLoop::highResCounter() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000u +
         static_cast<std::uint64_t>(ts.tv_nsec);
}

void QtEventLoop::quit() {
  quitting_ = true;
  // Outside run() there is no loop to end; QCoreApplication::exit() would instead make every
  // later QEventLoop (modal dialogs) return at once.
  if (running_) QCoreApplication::exit(0);
}

int QtEventLoop::run() {
  if (quitting_) return 0;
  running_ = true;
  const int rc = QCoreApplication::exec();
  running_ = false;
  return rc;
}

}  // namespace qv::platform::qt
