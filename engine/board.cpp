#include "engine/board.h"

namespace qv {

namespace {
std::size_t idx(int i) {
  return static_cast<std::size_t>(i);
}

bool holds(const TBoard& b, int side, int point) {
  return b.PointCount[idx(point)] > 0 && b.PointOwner[idx(point)] == side;
}
}  // namespace

void setv(std::array<std::uint8_t, 25>& slotPoint, std::uint8_t flipSides) {
  for (int s = 1; s <= 24; ++s) {
    int p = flipSides != 0 ? s : (s <= 12 ? 13 - s : 37 - s);
    slotPoint[idx(s)] = static_cast<std::uint8_t>(p);
  }
}

TPhase phaseOf(const TBoard& b, int side) {
  if (b.Bar[idx(side)] >= 1) return phOnBar;
  const bool human = side == HumanSide;
  const int oppFirst = human ? 1 : 19;  // the opponent's home board
  for (int p = oppFirst; p < oppFirst + 6; ++p)
    if (holds(b, side, p)) return phBack;
  const int ownFirst = human ? 19 : 1;
  int n = 0;
  for (int p = ownFirst; p < ownFirst + 6; ++p)
    if (holds(b, side, p)) n += b.PointCount[idx(p)];
  if (n == 15) return phAllHome;
  if (n + b.Off[idx(side)] == 15) return phBearingOff;
  return phRunning;
}

std::array<std::uint16_t, 2> pipCounts(const TBoard& b) {
  std::array<std::uint16_t, 2> pips{0, 0};
  for (int p = 1; p <= 24; ++p) {
    const int n = b.PointCount[idx(p)];
    if (b.PointOwner[idx(p)] == HumanSide)
      pips[HumanSide] = static_cast<std::uint16_t>(pips[HumanSide] + (25 - p) * n);
    else
      pips[ComputerSide] = static_cast<std::uint16_t>(pips[ComputerSide] + p * n);
  }
  return pips;
}

void boardMove(TBoard& b, int side, int from, int to) {
  b.PointCount[idx(from)]--;
  b.PointCount[idx(to)]++;
  b.PointOwner[idx(to)] = static_cast<std::uint8_t>(side);
}

void boardHit(TBoard& b, int victim, int point) {
  b.PointCount[idx(point)]--;
  b.Bar[idx(victim)]++;
}

void boardEnter(TBoard& b, int side, int point) {
  if (b.PointCount[idx(point)] == 1 && b.PointOwner[idx(point)] != side)
    boardHit(b, b.PointOwner[idx(point)], point);
  b.Bar[idx(side)]--;
  b.PointCount[idx(point)]++;
  b.PointOwner[idx(point)] = static_cast<std::uint8_t>(side);
}

void boardBearOff(TBoard& b, int side, int from) {
  b.PointCount[idx(from)]--;
  b.Off[idx(side)]++;
}

void boardPlace(TBoard& b, int side, int point) {
  b.PointCount[idx(point)]++;
  b.PointOwner[idx(point)] = static_cast<std::uint8_t>(side);
}

int checkerTotal(const TBoard& b, int side) {
  int n = b.Bar[idx(side)] + b.Off[idx(side)];
  for (int p = 1; p <= 24; ++p)
    if (holds(b, side, p)) n += b.PointCount[idx(p)];
  return n;
}

void calcphases(TGameState& s) {
  calcphase(s.board, HumanSide);
  calcphase(s.board, ComputerSide);
}

void takesnapshot(TGameState& s) {
  TTurnSnapshot& t = s.snapshot;
  t.counts = s.board.PointCount;
  t.owners = s.board.PointOwner;
  t.die1 = s.dice.Die1;
  t.die2 = s.dice.Die2;
  t.off = s.board.Off;
  t.bar = s.board.Bar;
  t.cubeValue = s.cube.Value;
  t.humanToMove = s.HumanToMove;
  t.cubeOwner = s.cube.Owner;
  t.cubeEnabled = s.settings.DoublingCube;
}

void resetgamestats(TGameState& s) {
  s.dice.Rolls = {0, 0};
  s.DoubleDropped = 0;
  s.dice.AvgRoll = {0, 0};
  s.dice.Doublets = {0, 0};
  s.MaxPips = {0, 0};
  s.EvalStats = {0, 0, 0, 0};
  s.GameInProgress = 1;
}

}  // namespace qv
