// The odds estimate: a hand-made formula that turns a position into win, gammon and backgammon
// percentages for both sides, with match odds and game and cube equities.
#pragma once

#include <cstdint>

#include "computer/evalcounts.h"
#include "engine/options.h"
#include "engine/state.h"

namespace qv {

struct TOdds {
  double WhiteWin = 0, BlackWin = 0;                // percent; always sum to 100
  double WhiteGammon = 0, BlackGammon = 0;          // percent
  double WhiteBackgammon = 0, BlackBackgammon = 0;  // percent
  double WhiteMatch = 0, BlackMatch = 0;            // fraction 0..1, from the match score
  double WhiteGameEquity = 0, BlackGameEquity = 0;  // fraction
  double WhiteCubeEquity = 0, BlackCubeEquity = 0;  // number

  bool operator==(const TOdds&) const = default;
};

// What the estimate reads besides the position: the match, the cube and the "Doubling cube"
// option.
struct TOddsInputs {
  std::int64_t MatchLength = kDefaultMatchLength;  // 1..64
  std::int64_t WhiteScore = 0, BlackScore = 0;
  int CubeValue = 1;
  int CubeOwner = ComputerSide;
  bool DoublingCube = true;
};
TOddsInputs oddsinputs(const TMatch& match, const TCube& cube, const TSettings& settings);

// Whether the estimate is defined: it divides by the sum of both pip counts, which is 0 only when
// both sides have borne off all their checkers.
bool hasodds(const TSideCounts& sc);
bool hasodds(const TBoard& b);

// The estimate, steps 1 to 14 in order. False (and odds untouched) when it is not defined.
bool estimateodds(const TSideCounts& sc, const TPointSets& sets, const TOddsInputs& in,
                  TOdds& odds);
bool estimateodds(const TSideCounts& sc, const TOddsInputs& in, TOdds& odds);

// The six odds the statistics screen shows beside the estimate: a side's win, gammon and
// backgammon percentages once it has begun its second turn (rolls above 1), 50 before.
struct TShownOdds {
  double WhiteWin = 50, WhiteGammon = 50, WhiteBackgammon = 50;
  double BlackWin = 50, BlackGammon = 50, BlackBackgammon = 50;

  bool operator==(const TShownOdds&) const = default;
};
TShownOdds shownodds(const TOdds& odds, const std::array<std::uint16_t, 2>& rolls);

// The winning chances of the board: the estimate on it and the six shown odds. False when the
// board has no odds.
bool procente(const TBoard& b, const TOddsInputs& in, const std::array<std::uint16_t, 2>& rolls,
              TOdds& odds, TShownOdds& shown);

}  // namespace qv
