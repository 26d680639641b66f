#include "computer/evalcounts.h"

namespace qv {

namespace {

std::size_t idx(int i) {
  return static_cast<std::size_t>(i);
}

void fillpoints(TSideCounts& sc, const std::array<std::uint8_t, 25>& counts,
                const std::array<std::uint8_t, 25>& owners) {
  for (std::size_t p = 1; p <= 24; ++p) {
    const bool white = owners[p] == HumanSide;
    sc.white[p] = white ? counts[p] : 0;
    sc.black[p] = white ? 0 : counts[p];
  }
}

}  // namespace

void fillsidecounts(TSideCounts& sc, const TSearchLevel& lv) {
  fillpoints(sc, lv.Counts, lv.Owners);
  sc.white[0] = lv.WhiteBar;
  sc.white[25] = lv.WhiteOff;
  sc.black[0] = lv.BlackOff;
  sc.black[25] = lv.BlackBar;
}

void fillsidecounts(TSideCounts& sc, const TBoard& b) {
  fillpoints(sc, b.PointCount, b.PointOwner);
  sc.white[0] = b.Bar[HumanSide];
  sc.white[25] = b.Off[HumanSide];
  sc.black[0] = b.Off[ComputerSide];
  sc.black[25] = b.Bar[ComputerSide];
}

int whiterear(const TSideCounts& sc) {
  for (int i = 0; i <= 25; ++i)
    if (sc.white[idx(i)] > 0) return i;
  return 25;
}

int blackrear(const TSideCounts& sc) {
  for (int i = 25; i >= 0; --i)
    if (sc.black[idx(i)] > 0) return i;
  return 0;
}

TPointSets pointsets(const TSideCounts& sc) {
  TPointSets s;
  for (int i = 0; i <= 25; ++i) {
    const std::uint32_t bit = 1u << i;
    const int w = sc.white[idx(i)];
    const int b = sc.black[idx(i)];
    s.whiteAny |= w > 0 ? bit : 0u;
    s.whiteMade |= w >= 2 ? bit : 0u;
    s.whiteBlot |= w == 1 ? bit : 0u;
    s.blackAny |= b > 0 ? bit : 0u;
    s.blackMade |= b >= 2 ? bit : 0u;
    s.blackBlot |= b == 1 ? bit : 0u;
  }
  return s;
}

int closedrun(std::uint32_t set, int from, int to) {
  const int step = from <= to ? 1 : -1;
  int best = 0, run = 0;
  for (int p = from;; p += step) {
    if (has(set, p)) {
      ++run;
    } else {
      if (run > best) best = run;
      run = 0;
    }
    if (p == to) break;
  }
  return best;
}

}  // namespace qv
