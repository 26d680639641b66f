#include "platform/qt/event_loop.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

#include "test_support.h"

namespace qv::platform::qt {
namespace {

using test::runFor;

// delay() lasts at least its time on the monotonic clock, runs what is pending even for 0 ms,
// and never lets the idle handler in, although a busy timer keeps waking the loop inside it.
TEST(QtEventLoop, DelayLastsItsTimeHandlesPendingAndNeverIdles) {
  for (std::uint32_t ms : {0u, 1u, 7u, 40u, 120u}) {
    SCOPED_TRACE(ms);
    QtEventLoop loop;
    int idles = 0;
    loop.setIdleHandler([&] { ++idles; });
    const TimerHandle busy = loop.createTimer(3, [] {});
    loop.setTimerEnabled(busy, true);
    runFor(40);  // the idle handler is free to run here
    ASSERT_GT(idles, 0);

    bool postedRan = false;
    loop.post([&] { postedRan = true; });
    const int idlesBefore = idles;
    const std::uint64_t startMs = loop.monotonicMs();
    QElapsedTimer t;
    t.start();
    loop.delay(ms);
    EXPECT_GE(t.nsecsElapsed(), static_cast<qint64>(ms) * 1'000'000);
    EXPECT_GE(loop.monotonicMs() - startMs, ms);
    EXPECT_TRUE(postedRan);
    EXPECT_EQ(idles, idlesBefore);
  }
}

TEST(QtEventLoop, TimerFallingDueDuringDelayTicksInsideIt) {
  QtEventLoop loop;
  int ticks = 0;
  const TimerHandle t = loop.createTimer(10, [&] { ++ticks; });
  loop.setTimerEnabled(t, true);
  EXPECT_TRUE(loop.timerEnabled(t));
  loop.delay(65);
  EXPECT_GE(ticks, 3);
  EXPECT_LE(ticks, 7);  // at most once per interval: ticks do not pile up
  loop.setTimerEnabled(t, false);
  EXPECT_FALSE(loop.timerEnabled(t));
  const int stopped = ticks;
  loop.delay(40);
  EXPECT_EQ(ticks, stopped);
}

// A handler that waits is not called again by its own timer, while other timers keep ticking.
TEST(QtEventLoop, TimerNeverReentersItsWaitingHandler) {
  QtEventLoop loop;
  int depth = 0, maxDepth = 0, slowTicks = 0, fastTicks = 0;
  const TimerHandle slow = loop.createTimer(5, [&] {
    ++slowTicks;
    maxDepth = std::max(maxDepth, ++depth);
    loop.delay(40);
    --depth;
  });
  const TimerHandle fast = loop.createTimer(5, [&] { ++fastTicks; });
  loop.setTimerEnabled(slow, true);
  loop.setTimerEnabled(fast, true);
  runFor(250);
  loop.setTimerEnabled(slow, false);
  loop.setTimerEnabled(fast, false);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_GE(slowTicks, 2);
  EXPECT_GE(fastTicks, 15);
}

// The idle handler runs once the queue has emptied, no more than once per frame interval,
// and stops when nothing happens.
TEST(QtEventLoop, IdleRunsAfterTheQueueEmptiesPacedToFrames) {
  QtEventLoop loop;
  const double frameMs = loop.frameIntervalNs() / 1e6;
  ASSERT_GE(frameMs, 1000.0 / 60.0 - 0.01);

  int done = 0;
  std::vector<int> sawDone;
  std::vector<qint64> at;
  QElapsedTimer clock;
  clock.start();
  loop.setIdleHandler([&] {
    sawDone.push_back(done);
    at.push_back(clock.nsecsElapsed());
  });
  runFor(30);

  // A burst of posted calls: the first idle pass after them sees all of them done.
  sawDone.clear();
  for (int i = 0; i < 50; ++i) loop.post([&] { ++done; });
  runFor(40);
  ASSERT_FALSE(sawDone.empty());
  EXPECT_EQ(sawDone.front(), 50);

  // A timer waking the loop every 2 ms for 300 ms.
  at.clear();
  const TimerHandle busy = loop.createTimer(2, [] {});
  loop.setTimerEnabled(busy, true);
  runFor(300);
  loop.setTimerEnabled(busy, false);
  const auto passes = static_cast<double>(at.size());
  EXPECT_GE(passes, 5);
  EXPECT_LE(passes, 300.0 / frameMs + 2);
  for (std::size_t i = 1; i < at.size(); ++i)
    EXPECT_GE(at[i] - at[i - 1], loop.frameIntervalNs() - 200'000) << "pass " << i;

  // Quiet: once the ticks stop, so do the passes (one may follow the last tick).
  const qint64 stoppedAt = clock.nsecsElapsed();
  runFor(300);
  const auto late =
      std::count_if(at.begin(), at.end(), [&](qint64 t) { return t > stoppedAt + 100'000'000; });
  EXPECT_EQ(late, 0);
}

TEST(QtEventLoop, ClocksMoveForward) {
  QtEventLoop loop;
  const std::uint64_t ms0 = loop.monotonicMs(), hr0 = loop.highResCounter();
  loop.delay(5);
  EXPECT_GE(loop.monotonicMs(), ms0 + 5);
  EXPECT_GE(loop.highResCounter(), hr0 + 5'000'000);
  const DateTime d = loop.now();
  EXPECT_GE(d.year, 2024);
  EXPECT_TRUE(d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31);
}

}  // namespace
}  // namespace qv::platform::qt
