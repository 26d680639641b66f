#include "computer/legal.h"

#include <set>

namespace qv {

namespace {

using PositionKey = std::array<std::int8_t, 28>;

// Points as signed counts (white positive), then both bars and both borne-off counts.
PositionKey keyOf(const TSearchLevel& lv) {
  PositionKey key{};
  for (std::size_t p = 1; p <= 24; ++p) {
    const auto n = static_cast<std::int8_t>(lv.Counts[p]);
    key[p - 1] = lv.Owners[p] == HumanSide ? n : static_cast<std::int8_t>(-n);
  }
  key[24] = static_cast<std::int8_t>(lv.WhiteBar);
  key[25] = static_cast<std::int8_t>(lv.BlackBar);
  key[26] = static_cast<std::int8_t>(lv.WhiteOff);
  key[27] = static_cast<std::int8_t>(lv.BlackOff);
  return key;
}

// Keeps the plays with the greatest pip total met so far, one per resulting position.
struct Collector {
  int bestPips = 0;
  std::vector<TLegalPlay> plays;
  std::set<PositionKey> seen;

  void operator()(TSearchState& s, int k) {
    const int pips = piptotal(s.CurPlay);
    if (pips < bestPips) return;
    if (pips > bestPips) {
      bestPips = pips;
      plays.clear();
      seen.clear();
    }
    const TSearchLevel& lv = s.Levels[static_cast<std::size_t>(k)];
    if (seen.insert(keyOf(lv)).second) plays.push_back(TLegalPlay{s.CurPlay, lv});
  }
};

}  // namespace

TTurnSnapshot searchsnapshot(const TBoard& b, int die1, int die2) {
  TTurnSnapshot t;
  t.counts = b.PointCount;
  t.owners = b.PointOwner;
  t.bar = b.Bar;
  t.off = b.Off;
  t.die1 = static_cast<std::uint8_t>(die1);
  t.die2 = static_cast<std::uint8_t>(die2);
  return t;
}

TBoard boardat(const TSearchLevel& lv) {
  TBoard b;
  b.PointCount = lv.Counts;
  b.PointOwner = lv.Owners;
  b.Bar[HumanSide] = lv.WhiteBar;
  b.Bar[ComputerSide] = lv.BlackBar;
  b.Off[HumanSide] = lv.WhiteOff;
  b.Off[ComputerSide] = lv.BlackOff;
  return b;
}

std::vector<TLegalPlay> legalplays(const TTurnSnapshot& snap, int side) {
  TSearchState s;
  s.UseComputerEval = side == ComputerSide;
  s.UseSuggestEval = side == HumanSide;
  Collector collect;
  searchroll(s, snap, side, collect);
  // The collector's greatest total is LongPlay's: both see every node.
  return piptotal(s.LongPlay) == 0 ? std::vector<TLegalPlay>{} : std::move(collect.plays);
}

}  // namespace qv
