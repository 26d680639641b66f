// Sample buffers and the steps every sound goes through before it is written: fitting to its
// length, fades at both ends, levelling, and conversion to 16-bit stereo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wavegen {

inline constexpr double kRate = 22050.0;

// A stereo signal at kRate, samples in -1..1.
struct Stereo {
  std::vector<double> left, right;
  explicit Stereo(std::size_t frames = 0) : left(frames, 0.0), right(frames, 0.0) {}
  std::size_t frames() const { return left.size(); }
  // Adds a mono signal from frame `at`, panned: -1 left .. 1 right.
  void mix(const std::vector<double>& mono, std::size_t at, double gain, double pan);
};

// A small deterministic generator, so every build writes the same waves.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double next();                         // -1..1
  double uniform(double lo, double hi);  // lo..hi

 private:
  std::uint32_t state_;
};

double peak(const Stereo& s);
double rms(const Stereo& s);
// Linear fades over the first fadeIn and the last fadeOut seconds.
void fade(Stereo& s, double fadeIn, double fadeOut);
// Scales the signal so its peak is `target` (of full scale).
void level(Stereo& s, double target);
// Linear interpolation from one sample rate to another.
std::vector<double> resample(const std::vector<double>& mono, double from, double to);
// Interleaved 16-bit samples, rounded and kept inside the 16-bit range.
std::vector<std::int16_t> toPcm(const Stereo& s);

}  // namespace wavegen
