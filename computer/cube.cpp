#include "computer/cube.h"

#include "engine/board.h"

namespace qv {

namespace {

bool home(TPhase phase) {
  return phase == phAllHome || phase == phBearingOff;
}

// The odds of the board; false when it has none.
bool boardodds(const TBoard& b, const TCube& cube, const TMatch& match, const TSettings& settings,
               TOdds& odds) {
  TSideCounts sc;
  fillsidecounts(sc, b);
  return estimateodds(sc, oddsinputs(match, cube, settings), odds);
}

}  // namespace

bool doublesat(const TOdds& o, TPhase blackPhase, int level) {
  if (level == 1 || level == 2) return o.BlackBackgammon <= 60 && o.BlackWin > 60;
  // Level 3: a large backgammon chance plays on for the larger win.
  if (o.BlackBackgammon > 65) return false;
  if (!home(blackPhase)) return o.BlackWin > 65;
  return o.BlackWin > 70;
}

bool takesat(const TOdds& o, TPhase blackPhase, int level) {
  if (level == 1 || level == 2) return o.BlackWin > 40;
  if (!home(blackPhase)) return o.BlackWin > 41;
  return o.BlackWin > 48;
}

bool computerdoubles(const TBoard& b, const TCube& cube, const TMatch& match,
                     const TSettings& settings) {
  TOdds odds;
  if (!boardodds(b, cube, match, settings, odds)) return false;
  return doublesat(odds, phaseOf(b, ComputerSide), settings.GameLevel);
}

bool computertakes(const TBoard& b, const TCube& cube, const TMatch& match,
                   const TSettings& settings) {
  TOdds odds;
  if (!boardodds(b, cube, match, settings, odds)) return false;
  return takesat(odds, phaseOf(b, ComputerSide), settings.GameLevel);
}

}  // namespace qv
