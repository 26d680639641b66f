#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace wavegen {

void Stereo::mix(const std::vector<double>& mono, std::size_t at, double gain, double pan) {
  const double l = gain * std::sqrt((1.0 - pan) / 2.0);
  const double r = gain * std::sqrt((1.0 + pan) / 2.0);
  for (std::size_t i = 0; i < mono.size() && at + i < frames(); ++i) {
    left[at + i] += l * mono[i];
    right[at + i] += r * mono[i];
  }
}

double Noise::next() {
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
}

double Noise::uniform(double lo, double hi) {
  return lo + (hi - lo) * (next() + 1.0) / 2.0;
}

double peak(const Stereo& s) {
  double p = 0;
  for (std::size_t i = 0; i < s.frames(); ++i)
    p = std::max({p, std::abs(s.left[i]), std::abs(s.right[i])});
  return p;
}

double rms(const Stereo& s) {
  if (s.frames() == 0) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < s.frames(); ++i)
    sum += s.left[i] * s.left[i] + s.right[i] * s.right[i];
  return std::sqrt(sum / (2.0 * static_cast<double>(s.frames())));
}

void fade(Stereo& s, double fadeIn, double fadeOut) {
  const auto n = static_cast<double>(s.frames());
  const double in = std::max(1.0, fadeIn * kRate), out = std::max(1.0, fadeOut * kRate);
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double x = static_cast<double>(i);
    const double g = std::min({1.0, x / in, (n - 1.0 - x) / out});
    s.left[i] *= std::max(0.0, g);
    s.right[i] *= std::max(0.0, g);
  }
}

void level(Stereo& s, double target) {
  const double p = peak(s);
  if (p <= 0) return;
  const double g = target / p;
  for (std::size_t i = 0; i < s.frames(); ++i) {
    s.left[i] *= g;
    s.right[i] *= g;
  }
}

std::vector<double> resample(const std::vector<double>& mono, double from, double to) {
  if (from == to || mono.empty()) return mono;
  const auto n = static_cast<std::size_t>(std::floor(static_cast<double>(mono.size()) * to / from));
  std::vector<double> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) * from / to;
    const auto k = static_cast<std::size_t>(x);
    const double f = x - static_cast<double>(k);
    const double a = mono[k];
    const double b = k + 1 < mono.size() ? mono[k + 1] : a;
    out[i] = a + (b - a) * f;
  }
  return out;
}

std::vector<std::int16_t> toPcm(const Stereo& s) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(s.frames() * 2);
  auto conv = [](double v) {
    return static_cast<std::int16_t>(std::clamp(std::lround(v * 32767.0), -32767L, 32767L));
  };
  for (std::size_t i = 0; i < s.frames(); ++i) {
    pcm.push_back(conv(s.left[i]));
    pcm.push_back(conv(s.right[i]));
  }
  return pcm;
}

}  // namespace wavegen
