// The two random generators behind the dice.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

namespace qv {

// The run-time library's linear congruential generator: state := state * 134775813 + 1.
struct RuntimeRandom {
  std::uint32_t state = 0;

  void seed(std::uint32_t s) { state = s; }
  std::uint32_t advance() { return state = state * 134775813u + 1u; }
  // An integer in 0..n-1: the upper 32 bits of n * state.
  std::uint32_t random(std::uint32_t n) {
    advance();
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(n) * state) >> 32);
  }
  // A real in [0, 1): state / 2^32.
  double real() {
    advance();
    return static_cast<double>(state) / 4294967296.0;
  }
};

// Raised by the universal generator: "!!" for seeds out of range, "!" for a draw before
// initialisation.
class RanmarError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The universal generator of Marsaglia and Zaman (RANMAR): multiples of 2^-24 in [0, 1).
class Ranmar {
 public:
  static constexpr int kMaxIJ = 31328;
  static constexpr int kMaxKL = 30081;

  void init(int ij, int kl);
  double next();
  bool initialised() const { return initialised_; }

 private:
  std::array<double, 98> u_{};  // u[1..97]
  double c_ = 0, cd_ = 0, cm_ = 0;
  int i97_ = 0, j97_ = 0;
  bool initialised_ = false;
};

// x rounded to the nearest integer, halves to even.
double nearestEven(double x);

}  // namespace qv
