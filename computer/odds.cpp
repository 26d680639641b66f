#include "computer/odds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv {

namespace {

constexpr std::size_t idx(int i) {
  return static_cast<std::size_t>(i);
}

// Lowering a percentage p by x: 0 when x reaches p.
void lower(double& p, double x) {
  if (x >= p)
    p = 0;
  else
    p = p - x;
}

// Raising a percentage p by x, capped at 100.
void lift(double& p, double x) {
  p = p + x;
  if (p >= 100) p = 100;
}

// A side vector as four words of eight counts (the last six bytes 0). A side has 15 checkers,
// so a sum of counts never leaves its byte.
using Words = std::array<std::uint64_t, 4>;
constexpr std::uint64_t kOnes = 0x0101010101010101ull;

Words wordsof(const std::array<std::uint8_t, 26>& v) {
  Words w{};
  std::memcpy(w.data(), v.data(), v.size());
  return w;
}

// The bytes i of the four words for which keep(i) holds.
template <class Keep>
constexpr Words bytemask(Keep keep) {
  Words m{};
  for (int i = 0; i < 26; ++i)
    if (keep(i)) m[idx(i / 8)] |= 0xFFull << (8 * (i % 8));
  return m;
}

// The sum of the counts under a mask: the masked words added byte by byte, then the eight
// bytes added into the top one.
int bytesum(const Words& w, const Words& m) {
  const std::uint64_t lanes = (w[0] & m[0]) + (w[1] & m[1]) + (w[2] & m[2]) + (w[3] & m[3]);
  return static_cast<int>((lanes * kOnes) >> 56);
}

template <int Lo, int Hi>
constexpr Words kRange = bytemask([](int i) { return Lo <= i && i <= Hi; });

// Counts Lo..Hi of a side vector.
struct Sums {
  Words w;
  explicit Sums(const std::array<std::uint8_t, 26>& v) : w(wordsof(v)) {}
  template <int Lo, int Hi>
  int sum() const {
    return bytesum(w, kRange<Lo, Hi>);
  }
};

// Pip counts as the estimate counts them: a checker on the bar is 25 pips away. Each weight
// (25 - i for white[i], i for black[i]) is summed bit by bit: 2^b times the checkers whose
// weight has bit b.
template <int Bit>
constexpr Words kWhitePlane = bytemask([](int i) { return i <= 24 && ((25 - i) >> Bit) & 1; });
template <int Bit>
constexpr Words kBlackPlane = bytemask([](int i) { return i >= 1 && (i >> Bit) & 1; });

int whitepips(const Sums& s) {
  return bytesum(s.w, kWhitePlane<0>) + 2 * bytesum(s.w, kWhitePlane<1>) +
         4 * bytesum(s.w, kWhitePlane<2>) + 8 * bytesum(s.w, kWhitePlane<3>) +
         16 * bytesum(s.w, kWhitePlane<4>);
}
int blackpips(const Sums& s) {
  return bytesum(s.w, kBlackPlane<0>) + 2 * bytesum(s.w, kBlackPlane<1>) +
         4 * bytesum(s.w, kBlackPlane<2>) + 8 * bytesum(s.w, kBlackPlane<3>) +
         16 * bytesum(s.w, kBlackPlane<4>);
}

// The cube equity of one side from its win percentage (the window is on the percentage itself,
// so it is almost always 0), plus 0.5 when the side may double.
double cubeequity(double win, const TOddsInputs& in, int side) {
  double e = 0.5 <= win && win <= 0.56 ? std::fabs(win - 0.53) * 16 : 0;
  if (in.CubeValue == 1 || (in.CubeValue > 1 && in.CubeOwner == side)) e = e + 0.5;
  return e;
}

}  // namespace

TOddsInputs oddsinputs(const TMatch& match, const TCube& cube, const TSettings& settings) {
  TOddsInputs in;
  in.MatchLength = match.Length;
  in.WhiteScore = match.Score[HumanSide];
  in.BlackScore = match.Score[ComputerSide];
  in.CubeValue = cube.Value;
  in.CubeOwner = cube.Owner;
  in.DoublingCube = settings.DoublingCube != 0;
  return in;
}

bool hasodds(const TSideCounts& sc) {
  return whitepips(Sums(sc.white)) + blackpips(Sums(sc.black)) != 0;
}

bool hasodds(const TBoard& b) {
  TSideCounts sc;
  fillsidecounts(sc, b);
  return hasodds(sc);
}

bool estimateodds(const TSideCounts& sc, const TPointSets& sets, const TOddsInputs& in, TOdds& o) {
  const auto& W = sc.white;
  const auto& B = sc.black;
  const Sums ws(W), bs(B);

  // 1: the race. Every formula in the order written; the last bit matters to the thresholds.
  const int wp = whitepips(ws);
  const int bp = blackpips(bs);
  if (wp + bp == 0) return false;
  o.WhiteWin = (static_cast<double>(bp - wp) / static_cast<double>(wp + bp) + 1) * 50;
  o.BlackWin = 100 - o.WhiteWin;

  // 2: checkers borne off, both tests on the counts as they were.
  const int whiteOff = W[25], blackOff = B[0];
  if (blackOff < whiteOff) {
    lift(o.WhiteWin, 5 * (whiteOff - blackOff));
    o.BlackWin = 100 - o.WhiteWin;
  }
  if (whiteOff < blackOff) {
    lift(o.BlackWin, 5 * (blackOff - whiteOff));
    o.WhiteWin = 100 - o.BlackWin;
  }

  // 3: two or more checkers more on the bar.
  if (W[0] >= B[25] + 2) {
    lower(o.WhiteWin, 10);
    o.BlackWin = 100 - o.WhiteWin;
  }
  if (B[25] >= W[0] + 2) {
    lower(o.BlackWin, 10);
    o.WhiteWin = 100 - o.BlackWin;
  }

  // 4: white blocked: the most black points within six in front of one white checker.
  int m = 0;
  for (std::uint32_t x = sets.whiteAny & span(0, 18); x != 0; x &= x - 1) {
    const int i = std::countr_zero(x);
    m = std::max(m, countin(sets.blackMade, i + 1, i + 6));
  }
  lower(o.WhiteWin, 10 * m);
  o.BlackWin = 100 - o.WhiteWin;

  // 5: black blocked, the same from black's side.
  m = 0;
  for (std::uint32_t x = sets.blackAny & span(7, 25); x != 0; x &= x - 1) {
    const int i = std::countr_zero(x);
    m = std::max(m, countin(sets.whiteMade, i - 6, i - 1));
  }
  lower(o.BlackWin, 10 * m);
  o.WhiteWin = 100 - o.BlackWin;

  // 6: white blots (a single checker on the bar too): black points within six in front of each.
  int s = 0;
  for (std::uint32_t x = sets.whiteBlot & span(0, 18); x != 0; x &= x - 1) {
    const int i = std::countr_zero(x);
    s += countin(sets.blackAny, i + 1, i + 6);
  }
  lower(o.WhiteWin, s);
  o.BlackWin = 100 - o.WhiteWin;

  // 7: black blots.
  s = 0;
  for (std::uint32_t x = sets.blackBlot & span(7, 25); x != 0; x &= x - 1) {
    const int i = std::countr_zero(x);
    s += countin(sets.whiteAny, i - 6, i - 1);
  }
  lower(o.BlackWin, s);
  o.WhiteWin = 100 - o.BlackWin;

  // 8: white gammon. o = black checkers not yet home or off; h = white checkers home.
  const int whiteBack = ws.sum<0, 18>();
  const int blackBack = bs.sum<7, 25>();
  o.WhiteGammon = o.WhiteWin;
  {
    const int out = 15 - bs.sum<0, 6>();
    if (whiteBack == 0) {
      const int h = ws.sum<19, 24>();
      if (out < h) lower(o.WhiteGammon, 10 * (h - out));
    }
    if (B[0] > 0) o.WhiteGammon = 0;
  }

  // 9: black gammon.
  o.BlackGammon = o.BlackWin;
  {
    const int out = 15 - ws.sum<19, 25>();
    if (blackBack == 0) {
      const int h = bs.sum<1, 6>();
      if (out < h) lower(o.BlackGammon, 10 * (h - out));
    }
    if (W[25] > 0) o.BlackGammon = 0;
  }

  // 10: white backgammon. t = black checkers in white's home board or on the bar.
  o.WhiteBackgammon = o.WhiteWin;
  {
    const int t = bs.sum<19, 25>();
    if (whiteBack == 0) {
      const int h = ws.sum<19, 24>();
      if (t < h) lower(o.WhiteBackgammon, 10 * (h - t));
    }
    if (B[0] > 0 || t == 0) o.WhiteBackgammon = 0;
  }

  // 11: black backgammon. t = white checkers in black's home board (the bar not counted).
  o.BlackBackgammon = o.BlackWin;
  {
    const int t = ws.sum<1, 6>();
    if (blackBack == 0) {
      const int h = bs.sum<1, 6>();
      if (t < h) lower(o.BlackBackgammon, 10 * (h - t));
    }
    if (W[25] > 0 || t == 0) o.BlackBackgammon = 0;
  }

  // 12: match odds, in signed arithmetic (black may lead by more than the length).
  const std::int64_t L = in.MatchLength;
  o.WhiteMatch =
      static_cast<double>(L + in.WhiteScore - in.BlackScore) / static_cast<double>(2 * L);
  o.BlackMatch = 1 - o.WhiteMatch;

  // 13: game equity.
  o.WhiteGameEquity = (o.WhiteWin + o.WhiteGammon + o.WhiteBackgammon) / 300;
  o.BlackGameEquity = (o.BlackWin + o.BlackGammon + o.BlackBackgammon) / 300;

  // 14: cube equity.
  if (!in.DoublingCube) {
    o.WhiteCubeEquity = 0;
    o.BlackCubeEquity = 0;
  } else {
    o.BlackCubeEquity = cubeequity(o.BlackWin, in, ComputerSide);
    o.WhiteCubeEquity = cubeequity(o.WhiteWin, in, HumanSide);
  }
  return true;
}

bool estimateodds(const TSideCounts& sc, const TOddsInputs& in, TOdds& odds) {
  return estimateodds(sc, pointsets(sc), in, odds);
}

TShownOdds shownodds(const TOdds& o, const std::array<std::uint16_t, 2>& rolls) {
  TShownOdds s;
  if (rolls[HumanSide] > 1) {
    s.WhiteWin = o.WhiteWin;
    s.WhiteGammon = o.WhiteGammon;
    s.WhiteBackgammon = o.WhiteBackgammon;
  }
  if (rolls[ComputerSide] > 1) {
    s.BlackWin = o.BlackWin;
    s.BlackGammon = o.BlackGammon;
    s.BlackBackgammon = o.BlackBackgammon;
  }
  return s;
}

bool procente(const TBoard& b, const TOddsInputs& in, const std::array<std::uint16_t, 2>& rolls,
              TOdds& odds, TShownOdds& shown) {
  TSideCounts sc;
  fillsidecounts(sc, b);
  if (!estimateodds(sc, in, odds)) return false;
  shown = shownodds(odds, rolls);
  return true;
}

}  // namespace qv
