#include "engine/random.h"

#include <cmath>

namespace qv {

// The default floating-point rounding mode is to nearest, halves to even.
double nearestEven(double x) {
  return std::nearbyint(x);
}

void Ranmar::init(int ij, int kl) {
  if (ij < 0 || ij > kMaxIJ || kl < 0 || kl > kMaxKL) throw RanmarError("!!");
  int i = (ij / 177) % 177 + 2;
  int j = ij % 177 + 2;
  int k = (kl / 169) % 178 + 1;
  int l = kl % 169;
  for (int n = 1; n <= 97; ++n) {
    double s = 0.0;
    double t = 0.5;
    for (int b = 0; b < 24; ++b) {
      int m = ((i * j) % 179 * k) % 179;
      i = j;
      j = k;
      k = m;
      l = (53 * l + 1) % 169;
      if ((l * m) % 64 >= 32) s += t;
      t /= 2.0;
    }
    u_[static_cast<std::size_t>(n)] = s;
  }
  c_ = 362436.0 / 16777216.0;
  cd_ = 7654321.0 / 16777216.0;
  cm_ = 16777213.0 / 16777216.0;
  i97_ = 97;
  j97_ = 33;
  initialised_ = true;
}

double Ranmar::next() {
  if (!initialised_) throw RanmarError("!");
  double uni = u_[static_cast<std::size_t>(i97_)] - u_[static_cast<std::size_t>(j97_)];
  if (uni < 0.0) uni += 1.0;
  u_[static_cast<std::size_t>(i97_)] = uni;
  if (--i97_ == 0) i97_ = 97;
  if (--j97_ == 0) j97_ = 97;
  c_ -= cd_;
  if (c_ < 0.0) c_ += cm_;
  uni -= c_;
  if (uni < 0.0) uni += 1.0;
  return uni;
}

}  // namespace qv
