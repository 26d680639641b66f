#include "game/logbook.h"

#include "game/screens.h"
#include "records/history.h"
#include "records/logfile.h"
#include "records/timetext.h"

namespace qv {

void writelog(Game& g, const std::string& line) {
  if (!g.s.settings.LogFile) return;
  appendlogline(g.s.ExeDir + kLogFileName, line);  // a line that cannot be written is lost
  g.hooks->writelog(g, line);
}

std::string logtime(Game& g, const platform::DateTime& t) {
  return g.screens.FixedTimeFormat ? timetext(t) : g.pf.longTimeText(t);
}

std::string logdate(Game& g, const platform::DateTime& t) {
  return g.pf.shortDateText(t);
}

void hsave(Game& g) {
  const TGameState& s = g.s;
  g.screens.FixedTimeFormat = true;
  HistoryMatch m;
  m.name = s.HumanName;
  m.human = s.match.Score[HumanSide];
  m.computer = s.match.Score[ComputerSide];
  m.length = s.match.Length;
  m.start = s.match.MatchStart;
  m.end = g.pf.loop().now();
  m.rating = s.profile.Rating;
  m.experience = s.profile.Experience;
  addhistoryrow(g.screens.history, historyrow(m, g.pf.decimalSeparator()));
  savehistory(s.ExeDir, g.screens.history);
  if (g.screens.HistoryShown) historyform::colourrows(g);  // shown over a match that ends
  g.hooks->addhistoryrow(g);
}

}  // namespace qv
