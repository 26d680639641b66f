// The computer's cube decisions: whether to offer a double before its roll and whether to take
// the human's double. Pure functions of the position and the options; posing the question and
// moving the cube are the turn flow's.
#pragma once

#include "computer/odds.h"
#include "engine/options.h"
#include "engine/state.h"

namespace qv {

// The comparisons, on the odds of the board, black's phase on it and the "Game level" option.
bool doublesat(const TOdds& odds, TPhase blackPhase, int level);
bool takesat(const TOdds& odds, TPhase blackPhase, int level);

// The decisions on a board: black's phase and the odds estimate on it, then the comparisons.
// Only the percentages are tested, not the conditions under which the question is asked.
// False when the board has no odds.
bool computerdoubles(const TBoard& b, const TCube& cube, const TMatch& match,
                     const TSettings& settings);
bool computertakes(const TBoard& b, const TCube& cube, const TMatch& match,
                   const TSettings& settings);

}  // namespace qv
