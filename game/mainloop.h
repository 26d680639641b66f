// The main window's drivers besides input: three timers and the idle handler.
//
// Timer1 (100 ms) runs the start-up sequence, Timer2 (50 ms) steps planned plays, detects the
// end of a game and fades the hint, Timer3 (200 ms) runs the automatic finish, and the idle
// handler advances a flying checker by one frame. All three timers start disabled.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace qv {

inline constexpr std::uint32_t kTimer1Ms = 100;
inline constexpr std::uint32_t kTimer2Ms = 50;
inline constexpr std::uint32_t kTimer3Ms = 200;

struct MainLoopTimers {
  platform::TimerHandle Timer1 = -1;
  platform::TimerHandle Timer2 = -1;
  platform::TimerHandle Timer3 = -1;
};

struct MainLoopHandlers {
  std::function<void()> Timer1Timer, Timer2Timer, Timer3Timer, IdleHandler;
};

// Creates the three timers (disabled) and installs the idle handler.
inline MainLoopTimers installMainLoop(platform::EventLoop& loop, MainLoopHandlers h) {
  MainLoopTimers t;
  t.Timer1 = loop.createTimer(kTimer1Ms, std::move(h.Timer1Timer));
  t.Timer2 = loop.createTimer(kTimer2Ms, std::move(h.Timer2Timer));
  t.Timer3 = loop.createTimer(kTimer3Ms, std::move(h.Timer3Timer));
  loop.setIdleHandler(std::move(h.IdleHandler));
  return t;
}

}  // namespace qv
