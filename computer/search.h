// The enumeration of one side's plays for the dice of a turn.
//
// A depth-first search over the order in which the dice are used: every single move is applied
// to a private copy of the position (one level per move), every position reached after one to
// four moves is handed to the evaluator, and the evaluator keeps the best play through
// selectplay. Beside it the search keeps LongPlay, the first play met with the greatest pip
// total, which enforces "use both dice, or the higher one when only one can be used".
//
// The workspace is a fixed struct and the search allocates nothing. An evaluator is any object
// callable as eval(TSearchState&, int k): it is called after every single move at level k while
// UseComputerEval or UseSuggestEval is set, reads Levels[k] and CurPlay, and ends with
// selectplay(state, k, score, side).
#pragma once

#include <array>
#include <cstdint>

#include "engine/random.h"
#include "engine/sides.h"
#include "engine/state.h"

namespace qv {

// One copy of the position. Owners[p] means nothing where Counts[p] is 0.
struct TSearchLevel {
  std::array<std::uint8_t, 25> Counts{};  // points 1..24, index 0 unused
  std::array<std::uint8_t, 25> Owners{};
  std::uint8_t WhiteOff = 0, BlackOff = 0;
  std::uint8_t WhiteBar = 0, BlackBar = 0;

  bool operator==(const TSearchLevel&) const = default;
};

// One single move: the from-point (for an entry, the entry point) and the die; die 0 = empty.
struct TStep {
  std::uint8_t From = 0;
  std::uint8_t Die = 0;

  bool operator==(const TStep&) const = default;
};

// A play of up to four single moves, filled from step 1.
struct TPlay {
  std::array<TStep, 4> Steps{};

  TStep& step(int k) { return Steps[static_cast<std::size_t>(k - 1)]; }  // k = 1..4
  const TStep& step(int k) const { return Steps[static_cast<std::size_t>(k - 1)]; }
  bool operator==(const TPlay&) const = default;
};

// The sum of the four die fields.
inline int piptotal(const TPlay& p) {
  return p.Steps[0].Die + p.Steps[1].Die + p.Steps[2].Die + p.Steps[3].Die;
}

struct TSearchState {
  std::array<TSearchLevel, 5> Levels{};     // position after 1..4 single moves; 0 unused
  std::array<std::uint8_t, 5> DiceOrder{};  // die of the 1st..4th single move; 0 = no more
  TPhase WhitePhase = phRunning;            // phases at the level last examined
  TPhase BlackPhase = phRunning;
  TPlay CurPlay;       // the play being built
  TPlay LongPlay;      // first play met with the greatest pip total
  TPlay ComputerPlan;  // chosen for the computer
  TPlay HumanPlan;     // chosen as the suggestion for the human
  std::int32_t BestScore = 0;
  std::uint8_t BestDepth = 0;
  bool UseComputerEval = false;
  bool UseSuggestEval = false;
};

// The lowest score; every play choice starts from it.
inline constexpr std::int32_t kWorstScore = -2147483647;

// An evaluator that does nothing (the all-dice check runs the search without one).
struct TNoEval {
  void operator()(TSearchState&, int) const {}
};

// DiceOrder from the snapshot's dice: (high, low, 0, 0), or four times the value of a double.
void dicehighfirst(TSearchState& s, const TTurnSnapshot& snap);
// The same with the lower die first.
void dicelowfirst(TSearchState& s, const TTurnSnapshot& snap);

// Level 1 := the snapshot's position; level k := level k - 1 for k = 2..4.
void copylevel(TSearchState& s, const TTurnSnapshot& snap, int k);

// The phase of a side in one level, with the rules of phaseOf.
TPhase phaseat(const TSearchLevel& lv, int side);
inline void whitephaseat(TSearchState& s, int k) {
  s.WhitePhase = phaseat(s.Levels[static_cast<std::size_t>(k)], HumanSide);
}
inline void blackphaseat(TSearchState& s, int k) {
  s.BlackPhase = phaseat(s.Levels[static_cast<std::size_t>(k)], ComputerSide);
}

// The single moves, written once for both sides.
namespace searchrules {

inline std::uint8_t& barof(TSearchLevel& lv, int side) {
  return side == HumanSide ? lv.WhiteBar : lv.BlackBar;
}
inline std::uint8_t& offof(TSearchLevel& lv, int side) {
  return side == HumanSide ? lv.WhiteOff : lv.BlackOff;
}
inline bool holds(const TSearchLevel& lv, int side, int p) {
  return lv.Counts[static_cast<std::size_t>(p)] > 0 &&
         lv.Owners[static_cast<std::size_t>(p)] == side;
}
// Empty, the side's own, or a single opposing checker.
inline bool open(const TSearchLevel& lv, int side, int p) {
  return lv.Counts[static_cast<std::size_t>(p)] < 2 ||
         lv.Owners[static_cast<std::size_t>(p)] == side;
}
// Puts a checker of side on p, hitting a single opposing checker to the bar.
inline void land(TSearchLevel& lv, int side, int p) {
  const auto i = static_cast<std::size_t>(p);
  if (lv.Counts[i] == 0) {
    lv.Counts[i] = 1;
    lv.Owners[i] = static_cast<std::uint8_t>(side);
  } else if (lv.Owners[i] == side) {
    ++lv.Counts[i];
  } else {
    lv.Owners[i] = static_cast<std::uint8_t>(side);
    ++barof(lv, 1 - side);
  }
}
// The point a move of die d from p reaches (may lie past the board).
template <int Side>
constexpr int target(int p, int d) {
  return Side == HumanSide ? p + d : p - d;
}

template <int Side>
bool canenter(const TSearchLevel& lv, int p, int d) {
  return p == (Side == HumanSide ? d : 25 - d) && open(lv, Side, p);
}
template <int Side>
void enter(TSearchLevel& lv, int p, int /*d*/) {
  --barof(lv, Side);
  land(lv, Side, p);
}
template <int Side>
bool canmove(const TSearchLevel& lv, int p, int d) {
  const int to = target<Side>(p, d);
  return holds(lv, Side, p) && to >= 1 && to <= 24 && open(lv, Side, to);
}
template <int Side>
void move(TSearchLevel& lv, int p, int d) {
  --lv.Counts[static_cast<std::size_t>(p)];
  land(lv, Side, target<Side>(p, d));
}
// Exact, or a higher die from the rearmost checker. Does not check that all are home.
template <int Side>
bool canbearoff(const TSearchLevel& lv, int p, int d) {
  if (!holds(lv, Side, p)) return false;
  const int to = target<Side>(p, d);
  if (to == 25 || to == 0) return true;
  if (Side == HumanSide) {
    if (to < 25) return false;
    for (int q = 19; q < p; ++q)
      if (holds(lv, Side, q)) return false;
  } else {
    if (to > 0) return false;
    for (int q = p + 1; q <= 6; ++q)
      if (holds(lv, Side, q)) return false;
  }
  return true;
}
template <int Side>
void bearoff(TSearchLevel& lv, int p, int /*d*/) {
  --lv.Counts[static_cast<std::size_t>(p)];
  ++offof(lv, Side);
}

}  // namespace searchrules

// The six single-move rules of each side. Each reads or changes only the level it is given.
inline bool whitecanenter(const TSearchLevel& lv, int p, int d) {
  return searchrules::canenter<HumanSide>(lv, p, d);
}
inline void whiteenter(TSearchLevel& lv, int p, int d) {
  searchrules::enter<HumanSide>(lv, p, d);
}
inline bool whitecanmove(const TSearchLevel& lv, int p, int d) {
  return searchrules::canmove<HumanSide>(lv, p, d);
}
inline void whitemove(TSearchLevel& lv, int p, int d) {
  searchrules::move<HumanSide>(lv, p, d);
}
inline bool whitecanbearoff(const TSearchLevel& lv, int p, int d) {
  return searchrules::canbearoff<HumanSide>(lv, p, d);
}
inline void whitebearoff(TSearchLevel& lv, int p, int d) {
  searchrules::bearoff<HumanSide>(lv, p, d);
}
inline bool blackcanenter(const TSearchLevel& lv, int p, int d) {
  return searchrules::canenter<ComputerSide>(lv, p, d);
}
inline void blackenter(TSearchLevel& lv, int p, int d) {
  searchrules::enter<ComputerSide>(lv, p, d);
}
inline bool blackcanmove(const TSearchLevel& lv, int p, int d) {
  return searchrules::canmove<ComputerSide>(lv, p, d);
}
inline void blackmove(TSearchLevel& lv, int p, int d) {
  searchrules::move<ComputerSide>(lv, p, d);
}
inline bool blackcanbearoff(const TSearchLevel& lv, int p, int d) {
  return searchrules::canbearoff<ComputerSide>(lv, p, d);
}
inline void blackbearoff(TSearchLevel& lv, int p, int d) {
  searchrules::bearoff<ComputerSide>(lv, p, d);
}

// The evaluators' selection rule: a longer play always wins; among plays of the same length the
// first one met with the highest score. The winner is copied into the plan of side.
inline void selectplay(TSearchState& s, int k, std::int32_t score, int side) {
  if (k > s.BestDepth || (k == s.BestDepth && score > s.BestScore)) {
    s.BestScore = score;
    s.BestDepth = static_cast<std::uint8_t>(k);
    (side == ComputerSide ? s.ComputerPlan : s.HumanPlan) = s.CurPlay;
  }
}

// Called after each single move applied at level k: CurPlay gets the step, LongPlay keeps the
// first play with the greatest pip total, and the evaluator runs if a flag asks for it.
template <class Eval>
void recordstep(TSearchState& s, int from, int die, int k, Eval& eval) {
  s.CurPlay.step(k) = TStep{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(die)};
  for (int j = k + 1; j <= 4; ++j) s.CurPlay.step(j) = TStep{};
  if (piptotal(s.CurPlay) > piptotal(s.LongPlay)) s.LongPlay = s.CurPlay;
  if (s.UseComputerEval || s.UseSuggestEval) eval(s, k);
}

namespace searchrules {

template <int Side>
void notephase(TSearchState& s, TPhase ph) {
  (Side == HumanSide ? s.WhitePhase : s.BlackPhase) = ph;
}

// Every candidate single move at level k, in a fixed order: entry points ascending while the
// side is on the bar, otherwise from-points 1..24 ascending, bearing off (phases 3 and 4 only)
// where the plain move is not possible. Every candidate is tested on the level as it was built
// from the level above: a candidate that was not legal changed nothing, so the level is rebuilt
// only after one that was played. Its phase is the same for every candidate.
template <int Side, class Eval>
void search(TSearchState& s, const TTurnSnapshot& snap, int k, Eval& eval) {
  TSearchLevel& lv = s.Levels[static_cast<std::size_t>(k)];
  const int d = s.DiceOrder[static_cast<std::size_t>(k)];
  const bool deeper = k < 4 && s.DiceOrder[static_cast<std::size_t>(k + 1)] > 0;
  copylevel(s, snap, k);
  const TPhase ph = phaseat(lv, Side);
  if (ph == phOnBar) {
    const int first = Side == HumanSide ? 1 : 19;
    bool dirty = false;  // the level was changed by the last candidate
    for (int p = first; p < first + 6; ++p) {
      if (dirty) copylevel(s, snap, k);
      dirty = false;
      notephase<Side>(s, ph);
      if (!canenter<Side>(lv, p, d)) continue;
      enter<Side>(lv, p, d);
      dirty = true;
      recordstep(s, p, d, k, eval);
      if (deeper) search<Side>(s, snap, k + 1, eval);
    }
    return;
  }
  const bool home = ph == phAllHome || ph == phBearingOff;
  bool dirty = false;
  for (int p = 1; p <= 24; ++p) {
    if (dirty) copylevel(s, snap, k);
    dirty = false;
    notephase<Side>(s, ph);
    if (canmove<Side>(lv, p, d))
      move<Side>(lv, p, d);
    else if (home && canbearoff<Side>(lv, p, d))
      bearoff<Side>(lv, p, d);
    else
      continue;
    dirty = true;
    recordstep(s, p, d, k, eval);
    if (deeper) search<Side>(s, snap, k + 1, eval);
  }
}

}  // namespace searchrules

// Enumerates from level k (1..4) with the dice in DiceOrder.
template <class Eval>
void searchwhite(TSearchState& s, const TTurnSnapshot& snap, int k, Eval& eval) {
  searchrules::search<HumanSide>(s, snap, k, eval);
}
template <class Eval>
void searchblack(TSearchState& s, const TTurnSnapshot& snap, int k, Eval& eval) {
  searchrules::search<ComputerSide>(s, snap, k, eval);
}

// The whole roll: the higher die first, then, for two different dice, the lower die first.
// DiceOrder is left in the order searched last.
template <class Eval>
void searchroll(TSearchState& s, const TTurnSnapshot& snap, int side, Eval& eval) {
  dicehighfirst(s, snap);
  side == HumanSide ? searchwhite(s, snap, 1, eval) : searchblack(s, snap, 1, eval);
  if (s.DiceOrder[1] != s.DiceOrder[2]) {
    dicelowfirst(s, snap);
    side == HumanSide ? searchwhite(s, snap, 1, eval) : searchblack(s, snap, 1, eval);
  }
}

// The opening book: ComputerPlan (black) or HumanPlan (white) for the snapshot's roll, drawing
// one rnd.random(100) for rolls with two alternatives (above 50 the first).
void openingblack(TSearchState& s, const TTurnSnapshot& snap, RuntimeRandom& rnd);
void openingwhite(TSearchState& s, const TTurnSnapshot& snap, RuntimeRandom& rnd);

enum class TChoice : std::uint8_t {
  NoMove,    // the search found no legal move
  Book,      // the play comes from the opening book
  Searched,  // the play comes from the search
};

// Chooses side's play for the snapshot's roll into ComputerPlan (black) or HumanPlan (white).
// rolls are the sides' roll counts this game (by side code): on the side's first roll, before
// the other side has rolled, the opening book answers without a search.
template <class Eval>
TChoice chooseplay(TSearchState& s, int side, const TTurnSnapshot& snap,
                   const std::array<std::uint16_t, 2>& rolls, RuntimeRandom& rnd, Eval& eval) {
  const bool black = side == ComputerSide;
  s.UseComputerEval = black;
  s.UseSuggestEval = !black;
  s.BestScore = kWorstScore;
  s.BestDepth = 0;
  dicehighfirst(s, snap);
  s.LongPlay = TPlay{};
  TPlay& plan = black ? s.ComputerPlan : s.HumanPlan;
  plan = TPlay{};
  if (rolls[static_cast<std::size_t>(side)] == 1 &&
      rolls[static_cast<std::size_t>(1 - side)] == 0) {
    black ? openingblack(s, snap, rnd) : openingwhite(s, snap, rnd);
    return TChoice::Book;
  }
  searchroll(s, snap, side, eval);
  const int longest = piptotal(s.LongPlay);
  if (longest == 0) return TChoice::NoMove;
  // The evaluator preferred the lower die while only one die can be used.
  if (longest > piptotal(plan)) plan = s.LongPlay;
  return TChoice::Searched;
}

// Whether the human has left a better use of the roll unplayed: the greatest pip total of any
// legal white play from the snapshot against the dice already used (the slots of remaining,
// high die first, that are 0). False when it is not white's turn (humanToMove 0).
bool mustplaymore(TSearchState& s, const TTurnSnapshot& snap,
                  const std::array<std::uint8_t, 4>& remaining, int humanToMove);

}  // namespace qv
