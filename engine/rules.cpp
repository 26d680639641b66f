#include "engine/rules.h"

namespace qv {

namespace {

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

bool holdsSide(const TBoard& b, int point, int side) {
  return b.PointCount[at(point)] > 0 && b.PointOwner[at(point)] == side;
}

// Where a checker of mover lands on point q: 0 blocked, q + 24 a hit, else q.
int landing(const TBoard& b, int q, int mover) {
  const int opponent = 1 - mover;
  if (holdsSide(b, q, opponent)) {
    if (b.PointCount[at(q)] >= 2) return kIllegal;
    return q + kHitBase;
  }
  return q;
}

bool canBearOff(const TBoard& b, int side) {
  const TPhase ph = b.Phase[at(side)];
  return ph == phAllHome || ph == phBearingOff;
}

}  // namespace

int humantarget(const TGameState& s, int slot, int die) {
  const TBoard& b = s.board;
  const int p = s.SlotPoint[at(slot)];
  if (!holdsSide(b, p, HumanSide)) return kIllegal;
  const int q = p + die;
  if (q <= 24) return landing(b, q, HumanSide);
  if (!canBearOff(b, HumanSide)) return kIllegal;
  if (q == 25) return kBearOff;
  for (int i = 19; i < p; ++i)  // a higher die bears off only the rearmost checker
    if (holdsSide(b, i, HumanSide)) return kIllegal;
  return kBearOff;
}

int computertarget(const TGameState& s, int slot, int die) {
  const TBoard& b = s.board;
  const int p = s.SlotPoint[at(slot)];
  if (!holdsSide(b, p, ComputerSide)) return kIllegal;
  const int q = p - die;
  if (q >= 1) return landing(b, q, ComputerSide);
  if (!canBearOff(b, ComputerSide)) return kIllegal;
  if (p == die) return kBearOff;
  for (int i = p + 1; i <= 6; ++i)
    if (holdsSide(b, i, ComputerSide)) return kIllegal;
  return kBearOff;
}

int humanentry(const TGameState& s, int die) {
  return landing(s.board, die, HumanSide);
}

int computerentry(const TGameState& s, int die) {
  return landing(s.board, 25 - die, ComputerSide);
}

bool diceleft(const TGameState& s) {
  for (auto r : s.dice.Remaining)
    if (r != 0) return true;
  return false;
}

bool openForHuman(const TBoard& b, int q) {
  return b.PointCount[at(q)] == 0 || b.PointOwner[at(q)] == HumanSide || b.PointCount[at(q)] == 1;
}

bool humancanmove(const TGameState& s) {
  const TBoard& b = s.board;
  for (int d : s.dice.Remaining) {
    if (d == 0) continue;
    for (int i = 1; i + d <= 24; ++i)
      if (holdsSide(b, i, HumanSide) && openForHuman(b, i + d)) return true;
  }
  if (!canBearOff(b, HumanSide)) return false;
  for (int d : s.dice.Remaining) {
    if (d == 0) continue;
    for (int i = 19; i <= 24; ++i) {
      if (!holdsSide(b, i, HumanSide)) continue;
      if (i + d == 25) return true;
      if (i + d > 25) {
        bool behind = false;
        for (int j = 19; j < i; ++j) behind = behind || holdsSide(b, j, HumanSide);
        if (!behind) return true;
      }
    }
  }
  return false;
}

bool humancanenter(const TGameState& s) {
  for (int d : s.dice.Remaining)
    if (d > 0 && humanentry(s, d) != kIllegal) return true;
  return false;
}

int pickdie(const TGameState& s, platform::MouseButton button) {
  const auto& r = s.dice.Remaining;
  const bool left = button == platform::MouseButton::Left;
  if (s.settings.LeftMouseButton == 1) {  // biggest die
    const int order[4] = {left ? 0 : 1, left ? 1 : 0, 2, 3};
    for (int i : order)
      if (r[at(i)] != 0) return r[at(i)];
    return 0;
  }
  // Left die: each button plays its own die, then falls back to the other.
  const int first = left ? s.dice.Die1 : s.dice.Die2;
  const int second = left ? s.dice.Die2 : s.dice.Die1;
  for (int want : {first, second})
    for (auto v : r)
      if (v != 0 && v == want) return v;
  return 0;
}

int hitslot(int x, int y) {
  const bool top = y >= 30 && y <= 295;
  const bool bottom = y >= 306 && y <= 571;
  if (x >= 31 && x < 349) {
    const int g = (x - 31) / 53;
    if (top) return g + 1;
    if (bottom) return 24 - g;
    return 0;
  }
  if (x >= 411 && x < 729) {
    const int h = (x - 411) / 53;
    if (top) return h + 7;
    if (bottom) return 18 - h;
    return 0;
  }
  if (x > 348 && x < 411) return 25;
  return 0;
}

}  // namespace qv
