// The time display: its lines and its command.
#include "game/timedisplay.h"

#include <chrono>
#include <cstdlib>

#include "game/match.h"
#include "game/turn.h"
#include "records/timetext.h"

namespace qv {

namespace {

// The time voice, played when the time display opens.
constexpr Sound kTimeVoice = Sound::TimeVoice;

// Milliseconds since 1970-01-01 of a local date and time.
std::int64_t msOf(const platform::DateTime& t) {
  using namespace std::chrono;
  const sys_days d = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                    std::chrono::day{static_cast<unsigned>(t.day)}};
  return static_cast<std::int64_t>(d.time_since_epoch().count()) * 86'400'000 +
         ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

// A duration as hours, minutes and seconds of its part below one day.
std::string durationtext(std::int64_t ms) {
  const std::int64_t inDay = std::llabs(ms) % 86'400'000;
  platform::DateTime t;
  t.hour = static_cast<int>(inDay / 3'600'000);
  t.minute = static_cast<int>(inDay / 60'000 % 60);
  t.second = static_cast<int>(inDay / 1000 % 60);
  return timetext(t);
}

}  // namespace

TimeLines timelines(const TGameState& s, const platform::DateTime& now) {
  TimeLines lines;
  lines.line1 = "Local time  " + timetext(now);
  if (!s.GameInProgress) return lines;
  const std::int64_t nowMs = msOf(now);
  lines.line2 = "Game duration  " + durationtext(nowMs - msOf(s.match.GameStart));
  if (s.match.InProgress)
    lines.line3 = "Match duration  " + durationtext(nowMs - msOf(s.match.MatchStart));
  return lines;
}

void SpeedButtonRound20Click(Game& g) {
  TGameState& s = g.s;
  auto& loop = g.pf.loop();
  if (s.settings.SoundFX) {
    g.hooks->play(g, Sound::Click);
    loop.delay(30);
  }
  if (s.AutoFinish || !programidle(s)) return;
  // Times are always written as hh:mm:ss (timetext), so nothing needs switching here.
  const TimeLines lines = timelines(s, loop.now());
  askquestion(g, qTime, kGrow, "Time", lines.line1, lines.line2, lines.line3, 1);
  if (s.settings.VoiceAlerts) {
    loop.delay(100);
    g.hooks->play(g, kTimeVoice);
  }
}

}  // namespace qv
