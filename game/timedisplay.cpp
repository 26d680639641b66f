// The time display: its lines and its command.
#include "game/timedisplay.h"

#include "game/match.h"
#include "game/turn.h"
#include "records/timetext.h"

namespace qv {

namespace {

// The time voice, played when the time display opens.
constexpr Sound kTimeVoice = Sound::TimeVoice;

}  // namespace

TimeLines timelines(const TGameState& s, const platform::DateTime& now) {
  TimeLines lines;
  lines.line1 = "Local time  " + timetext(now);
  if (!s.GameInProgress) return lines;
  const std::int64_t nowMs = localms(now);
  lines.line2 = "Game duration  " + durationtext(nowMs - localms(s.match.GameStart));
  if (s.match.InProgress)
    lines.line3 = "Match duration  " + durationtext(nowMs - localms(s.match.MatchStart));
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
  g.screens.FixedTimeFormat = true;  // later log lines write their times as hh:mm:ss too
  const TimeLines lines = timelines(s, loop.now());
  askquestion(g, qTime, kGrow, "Time", lines.line1, lines.line2, lines.line3, 1);
  if (s.settings.VoiceAlerts) {
    loop.delay(100);
    g.hooks->play(g, kTimeVoice);
  }
}

}  // namespace qv
