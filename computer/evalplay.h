// A whole turn's play for one side, decided as the computer's turn (black) or the move suggestion
// (white) decides it: the opening book on the side's first roll, otherwise the search of
// computer/search.h with the side's evaluator, its selection rule and the final higher-die
// replacement (chooseplay).
//
// By default the evaluator is wrapped in TPrunedEval, which skips evaluations that cannot change
// the outcome; the chosen play, BestScore and BestDepth are the same as with the plain exhaustive
// search (tests/eval_test.cpp compares the two on many random positions).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "computer/eval.h"
#include "computer/search.h"
#include "engine/random.h"
#include "engine/state.h"
#include "records/settings.h"

namespace qv {

// The positions already handed to the evaluator in one decision, with their depth. A fixed table
// allocated once; starting a decision costs nothing. When the table is full it forgets nothing
// and remembers nothing more (every later position counts as new).
class TSeenPositions {
 public:
  TSeenPositions();
  // Forgets every position (a new decision).
  void reset();
  // Remembers (k, lv); false when it was already remembered.
  bool insert(int k, const TSearchLevel& lv);
  int size() const { return used_; }

  static constexpr int kCapacity = 8192;
  static constexpr int kMaxUsed = kCapacity * 3 / 4;

 private:
  struct Entry {
    std::array<std::uint64_t, 4> key{};
    std::uint32_t stamp = 0;
  };
  std::vector<Entry> table_;
  std::uint32_t stamp_ = 1;
  int used_ = 0;
};

// Runs the evaluator only where its score can matter:
// - a node shallower than BestDepth would lose to the deeper play already kept, whatever its
//   score;
// - a position already evaluated at the same depth in this decision gets the same score, and
//   selectplay keeps the first of equal scores (or a deeper play has been found since).
template <class Eval>
struct TPrunedEval {
  Eval& eval;
  TSeenPositions& seen;

  void operator()(TSearchState& s, int k) {
    const TSearchLevel& lv = s.Levels[static_cast<std::size_t>(k)];
    // A position without odds reaches the evaluator, which reports it.
    if (lv.WhiteOff == 15 && lv.BlackOff == 15) return eval(s, k);
    if (k < s.BestDepth) return;
    if (!seen.insert(k, lv)) return;
    eval(s, k);
  }
};

// The search workspace of one decision at a time, reusable across decisions.
struct TDecisionWorkspace {
  TSearchState search;
  TSeenPositions seen;
};

struct TTurnDecision {
  TChoice choice = TChoice::NoMove;
  TPlay play;                        // ComputerPlan (black) or HumanPlan (white)
  std::int32_t score = kWorstScore;  // BestScore; kWorstScore after a book play or no move
  int depth = 0;                     // BestDepth; 0 after a book play or no move
  bool noOdds = false;  // the board, or a position met in the search, has no odds (both sides
                        // have borne off all their checkers): nothing was decided
};

// Decides side's play for dice (die1, die2) on board, the position at the start of the turn.
// rolls are the sides' roll counts this game, by side code; rnd draws the opening book's
// alternative. Black uses the evaluator of settings.GameLevel with the weights set on board;
// white uses the suggestion evaluator. prune = false runs the plain exhaustive search.
TTurnDecision decideplay(TDecisionWorkspace& ws, const TBoard& board, int side, int die1, int die2,
                         const std::array<std::uint16_t, 2>& rolls, RuntimeRandom& rnd,
                         const TMatch& match, const TCube& cube, const TSettings& settings,
                         bool prune = true);

// A generator whose next random(100) is r (0..99): the opening book's draw given instead of
// drawn.
RuntimeRandom presetdraw(std::uint32_t r);

}  // namespace qv
