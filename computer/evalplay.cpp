#include "computer/evalplay.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "computer/legal.h"

namespace qv {

namespace {

// The position and its depth in 32 bytes: one byte per point (count, owner in bit 4; 0 when
// empty, whatever the stale owner), the bars, the borne-off counts and k.
std::array<std::uint64_t, 4> keyof(int k, const TSearchLevel& lv) {
  std::array<std::uint8_t, 32> bytes{};
  for (std::size_t p = 1; p <= 24; ++p) {
    const std::uint8_t n = lv.Counts[p];
    bytes[p - 1] = n == 0 ? 0 : static_cast<std::uint8_t>(n | (lv.Owners[p] << 4));
  }
  bytes[24] = lv.WhiteBar;
  bytes[25] = lv.BlackBar;
  bytes[26] = lv.WhiteOff;
  bytes[27] = lv.BlackOff;
  bytes[28] = static_cast<std::uint8_t>(k);
  std::array<std::uint64_t, 4> key;
  std::memcpy(key.data(), bytes.data(), sizeof key);
  return key;
}

std::uint64_t hashof(const std::array<std::uint64_t, 4>& key) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = key[0] * kMul;
  h = (h ^ (h >> 29) ^ key[1]) * kMul;
  h = (h ^ (h >> 29) ^ key[2]) * kMul;
  h = (h ^ (h >> 29) ^ key[3]) * kMul;
  return h ^ (h >> 32);
}

}  // namespace

TSeenPositions::TSeenPositions() : table_(static_cast<std::size_t>(kCapacity)) {}

void TSeenPositions::reset() {
  used_ = 0;
  if (++stamp_ == 0) {
    for (Entry& e : table_) e.stamp = 0;
    stamp_ = 1;
  }
}

bool TSeenPositions::insert(int k, const TSearchLevel& lv) {
  if (used_ >= kMaxUsed) return true;
  const auto key = keyof(k, lv);
  std::size_t i = static_cast<std::size_t>(hashof(key)) & (kCapacity - 1);
  for (;; i = (i + 1) & (kCapacity - 1)) {
    Entry& e = table_[i];
    if (e.stamp != stamp_) {
      e.key = key;
      e.stamp = stamp_;
      ++used_;
      return true;
    }
    if (e.key == key) return false;
  }
}

TTurnDecision decideplay(TDecisionWorkspace& ws, const TBoard& board, int side, int die1, int die2,
                         const std::array<std::uint16_t, 2>& rolls, RuntimeRandom& rnd,
                         const TMatch& match, const TCube& cube, const TSettings& settings,
                         bool prune) {
  TTurnDecision d;
  if (!hasodds(board)) {
    d.noOdds = true;
    return d;
  }
  // The computer's turn sets the weights on the board first; the suggestion has none.
  const EvalContext ctx = evalcontext(board, match, cube, settings);
  const TTurnSnapshot snap = searchsnapshot(board, die1, die2);
  TSearchState& s = ws.search;
  ws.seen.reset();

  const auto run = [&](auto& eval) {
    if (!prune) return chooseplay(s, side, snap, rolls, rnd, eval);
    TPrunedEval<std::remove_reference_t<decltype(eval)>> pruned{eval, ws.seen};
    return chooseplay(s, side, snap, rolls, rnd, pruned);
  };
  if (side == ComputerSide) {
    TBlackEvaluator eval{ctx};
    d.choice = run(eval);
    d.noOdds = eval.noOdds;
  } else {
    TWhiteEvaluator eval{ctx};
    d.choice = run(eval);
    d.noOdds = eval.noOdds;
  }
  d.play = side == ComputerSide ? s.ComputerPlan : s.HumanPlan;
  d.score = s.BestScore;
  d.depth = s.BestDepth;
  return d;
}

RuntimeRandom presetdraw(std::uint32_t r) {
  constexpr std::uint32_t a = 134775813u;
  std::uint32_t inverse = a;  // the inverse of a modulo 2^32, by Newton's iteration
  for (int i = 0; i < 5; ++i) inverse *= 2u - a * inverse;
  // The least state x with (100 * x) >> 32 == r, reached from the seed in one step.
  const auto next = static_cast<std::uint32_t>(((std::uint64_t{r} << 32) + 99) / 100);
  RuntimeRandom g;
  g.seed((next - 1u) * inverse);
  return g;
}

}  // namespace qv
