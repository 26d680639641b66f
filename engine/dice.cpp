#include "engine/dice.h"

namespace qv {

int firstDieDraws(double u) {
  return static_cast<int>(nearestEven(u * 10.0)) + 1;
}

std::uint8_t dieFromReal(double r) {
  const auto v = static_cast<std::int64_t>(nearestEven(r * 16777216.0));
  return static_cast<std::uint8_t>(v % 6 + 1);
}

void throwDice(TDice& d, RuntimeRandom& rnd, Ranmar& uni) {
  const int c1 = firstDieDraws(uni.next());
  for (int i = 0; i < c1; ++i) d.Die1 = dieFromReal(rnd.real());
  const int c2 = static_cast<int>(rnd.random(10)) + 1;  // 1..10
  for (int i = 0; i < c2; ++i) d.Die2 = dieFromReal(uni.next());
  setremaining(d);
}

void setremaining(TDice& d) {
  if (d.Die1 > d.Die2)
    d.Remaining = {d.Die1, d.Die2, 0, 0};
  else if (d.Die2 > d.Die1)
    d.Remaining = {d.Die2, d.Die1, 0, 0};
  else
    d.Remaining = {d.Die1, d.Die1, d.Die1, d.Die1};
}

void dicestats(TDice& d, int side) {
  const auto s = static_cast<std::size_t>(side);
  const double n = d.Rolls[s];
  if (n < 1) return;  // callers count the roll first
  const double mean = (d.Remaining[0] + d.Remaining[1]) / 2.0;
  d.AvgRoll[s] = ((n - 1) * d.AvgRoll[s] + mean) / n;
  if (d.Remaining[0] == d.Remaining[1]) d.Doublets[s]++;
}

void seedGenerators(RuntimeRandom& rnd, Ranmar& uni, std::uint64_t counter) {
  rnd.seed(static_cast<std::uint32_t>(counter));
  uni.init(kRanmarSeedIJ, kRanmarSeedKL);
}

}  // namespace qv
