#include "computer/evalcounts.h"

#include <algorithm>
#include <cstring>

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

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kTops = 0x8080808080808080ull;

// Bit j set where byte j of w is at least least (1 or 2): a count (at most 127) plus
// 128 - least carries into its top bit exactly when it reaches least, and never into the next
// byte; the eight top bits are then gathered into one byte.
std::uint32_t atleast(std::uint64_t w, unsigned least) {
  const std::uint64_t tops = ((w + kOnes * (128u - least)) & kTops) >> 7;
  return static_cast<std::uint32_t>((tops * 0x0102040810204080ull) >> 56);
}

std::uint32_t atleast(const std::array<std::uint8_t, 26>& counts, unsigned least) {
  std::array<std::uint64_t, 4> words{};
  std::memcpy(words.data(), counts.data(), counts.size());
  std::uint32_t set = 0;
  for (std::size_t w = 0; w < words.size(); ++w) set |= atleast(words[w], least) << (8 * w);
  return set;
}

}  // namespace

TPointSets pointsets(const TSideCounts& sc) {
  TPointSets s;
  s.whiteAny = atleast(sc.white, 1);
  s.whiteMade = atleast(sc.white, 2);
  s.whiteBlot = s.whiteAny & ~s.whiteMade;
  s.blackAny = atleast(sc.black, 1);
  s.blackMade = atleast(sc.black, 2);
  s.blackBlot = s.blackAny & ~s.blackMade;
  return s;
}

void fillsidecounts(TSideCounts& sc, TPointSets& sets, const TSearchLevel& lv) {
  // Eight points a word: the owner bytes (0 or 1) become masks of the white points.
  std::array<std::uint64_t, 3> counts, owners;
  std::memcpy(counts.data(), lv.Counts.data() + 1, 24);
  std::memcpy(owners.data(), lv.Owners.data() + 1, 24);
  sets = TPointSets{};
  for (std::size_t w = 0; w < 3; ++w) {
    const std::uint64_t whiteMask = (owners[w] & kOnes) * 0xFF;
    const std::uint64_t white = counts[w] & whiteMask;
    const std::uint64_t black = counts[w] & ~whiteMask;
    std::memcpy(sc.white.data() + 1 + 8 * w, &white, 8);
    std::memcpy(sc.black.data() + 1 + 8 * w, &black, 8);
    const int shift = static_cast<int>(1 + 8 * w);
    sets.whiteAny |= atleast(white, 1) << shift;
    sets.whiteMade |= atleast(white, 2) << shift;
    sets.blackAny |= atleast(black, 1) << shift;
    sets.blackMade |= atleast(black, 2) << shift;
  }
  sc.white[0] = lv.WhiteBar;
  sc.white[25] = lv.WhiteOff;
  sc.black[0] = lv.BlackOff;
  sc.black[25] = lv.BlackBar;
  const auto ends = [](std::uint8_t first, std::uint8_t last, unsigned least) {
    return (first >= least ? 1u : 0u) | (last >= least ? 1u << 25 : 0u);
  };
  sets.whiteAny |= ends(lv.WhiteBar, lv.WhiteOff, 1);
  sets.whiteMade |= ends(lv.WhiteBar, lv.WhiteOff, 2);
  sets.blackAny |= ends(lv.BlackOff, lv.BlackBar, 1);
  sets.blackMade |= ends(lv.BlackOff, lv.BlackBar, 2);
  sets.whiteBlot = sets.whiteAny & ~sets.whiteMade;
  sets.blackBlot = sets.blackAny & ~sets.blackMade;
}

int closedrun(std::uint32_t set, int from, int to) {
  const int lo = std::min(from, to), hi = std::max(from, to);
  std::uint32_t x = set & span(lo, hi);
  // The run that reaches the end of the scan is still open: drop it.
  if (has(x, to)) {
    const std::uint32_t gaps = ~x & span(lo, hi);
    if (to == hi) {
      const std::uint32_t below = gaps & span(lo, hi - 1);
      x = below == 0 ? 0 : x & ((2u << (31 - std::countl_zero(below))) - 1u);
    } else {
      const std::uint32_t above = gaps & span(lo + 1, hi);
      x = above == 0 ? 0 : x & ~((1u << std::countr_zero(above)) - 1u);
    }
  }
  // Every run left is closed; each round shortens all of them by one.
  int longest = 0;
  for (; x != 0; x &= x >> 1) ++longest;
  return longest;
}

TPhase whitephase(const TSideCounts& sc, const TPointSets& sets) {
  if (sc.white[0] >= 1) return phOnBar;
  if (anyin(sets.whiteAny, 1, 6)) return phBack;
  int home = 0;
  for (int p = 19; p <= 24; ++p) home += sc.white[idx(p)];
  if (home == 15) return phAllHome;
  if (home + sc.white[25] == 15) return phBearingOff;
  return phRunning;
}

TPhase blackphase(const TSideCounts& sc, const TPointSets& sets) {
  if (sc.black[25] >= 1) return phOnBar;
  if (anyin(sets.blackAny, 19, 24)) return phBack;
  int home = 0;
  for (int p = 1; p <= 6; ++p) home += sc.black[idx(p)];
  if (home == 15) return phAllHome;
  if (home + sc.black[0] == 15) return phBearingOff;
  return phRunning;
}

}  // namespace qv
