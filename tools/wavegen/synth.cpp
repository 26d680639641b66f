// The effects and the jingle, made from decaying sine partials and a little seeded noise.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "sounds.h"

namespace wavegen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A struck, decaying tone: partials at freq x ratio with their own amplitudes and decays, plus
// a short noise burst for the strike itself.
struct Partial {
  double ratio, amplitude, decay;  // decay: seconds to fall to 1/e
};

std::vector<double> strike(double freq, std::initializer_list<Partial> partials, double noise,
                           double noiseDecay, double seconds, Noise& rnd, double attack = 0.0005) {
  const auto n = static_cast<std::size_t>(seconds * kRate);
  std::vector<double> out(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (const Partial& p : partials)
      v += p.amplitude * std::exp(-t / p.decay) * std::sin(kTwoPi * freq * p.ratio * t);
    v += noise * std::exp(-t / noiseDecay) * rnd.next();
    out[i] = v * std::min(1.0, t / attack);
  }
  return out;
}

double note(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace

Stereo tick(std::size_t frames) {
  Noise rnd(3);
  Stereo s(frames);
  s.mix(strike(1700, {{1, 0.6, 0.0025}, {1.94, 0.35, 0.0015}}, 0.3, 0.0006, 0.02, rnd), 0, 1, 0);
  return s;
}

Stereo click(std::size_t frames) {
  Noise rnd(6);
  Stereo s(frames);
  s.mix(strike(2400, {{1, 0.7, 0.004}, {2.01, 0.25, 0.002}}, 0.35, 0.0008, 0.04, rnd), 0, 1, 0);
  return s;
}

Stereo rattle(std::size_t frames) {
  Noise rnd(4);
  Stereo s(frames);
  // Two dice knocking on the board and each other, the knocks coming closer and fainter.
  const double hits[] = {0.0, 0.028, 0.061, 0.087, 0.118, 0.141, 0.170, 0.192, 0.218, 0.236};
  double gain = 1.0;
  for (const double at : hits) {
    const double f = rnd.uniform(1300, 3400);
    const auto knock = strike(f, {{1, 0.6, 0.006}, {2.7, 0.25, 0.003}, {4.1, 0.1, 0.002}}, 0.45,
                              0.0015, 0.05, rnd);
    s.mix(knock, static_cast<std::size_t>(at * kRate), gain, rnd.uniform(-0.35, 0.35));
    gain *= 0.88;
  }
  return s;
}

Stereo buzz(std::size_t frames) {
  Stereo s(frames);
  std::vector<double> v(frames, 0.0);
  // Two low square-ish tones a little apart, so they beat roughly.
  for (const double f : {118.0, 124.0})
    for (std::size_t i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / kRate;
      for (int k = 1; k * f < 3000; k += 2) v[i] += std::sin(kTwoPi * k * f * t) / k;
    }
  s.mix(v, 0, 1, 0);
  return s;
}

Stereo jingle(std::size_t frames) {
  Noise rnd(2);
  Stereo s(frames);
  const double length = static_cast<double>(frames) / kRate;
  // Four rising arpeggios over C, A minor, F and G, then the C chord rings out.
  const int chords[4][4] = {{72, 76, 79, 84}, {69, 72, 76, 81}, {65, 69, 72, 77}, {67, 71, 74, 79}};
  constexpr double kStep = 0.2;
  auto bell = [&](int midi, double seconds) {
    return strike(note(midi), {{1, 1.0, 0.9}, {2, 0.35, 0.45}, {3, 0.15, 0.25}, {4.2, 0.06, 0.12}},
                  0.0, 1.0, seconds, rnd, 0.004);
  };
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) {
      const double at = (c * 4 + k) * kStep;
      s.mix(bell(chords[c][k], 1.4), static_cast<std::size_t>(at * kRate), 0.5, k % 2 ? 0.3 : -0.3);
    }
  const double last = 16 * kStep;
  for (int k = 0; k < 4; ++k)
    s.mix(bell(chords[0][k], length - last), static_cast<std::size_t>(last * kRate), 0.38,
          -0.45 + 0.3 * k);
  // A soft pad under each chord: the chord's tones an octave down, slowly in and out.
  for (int c = 0; c < 5; ++c) {
    const double start = c * 4 * kStep;
    const double dur = c < 4 ? 4 * kStep + 0.15 : length - start;
    const int* chord = chords[c % 4];
    std::vector<double> pad(static_cast<std::size_t>(dur * kRate), 0.0);
    for (std::size_t i = 0; i < pad.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = std::min({1.0, t / 0.12, (dur - t) / 0.3});
      double v = 0;
      for (int k = 0; k < 3; ++k) v += std::sin(kTwoPi * note(chord[k] - 12) * t);
      pad[i] = env * v / 3.0;
    }
    s.mix(pad, static_cast<std::size_t>(start * kRate), 0.12, 0);
  }
  // A little room: two echoes, at different delays on each side.
  Stereo dry = s;
  const std::size_t dl = static_cast<std::size_t>(0.113 * kRate);
  const std::size_t dr = static_cast<std::size_t>(0.167 * kRate);
  for (std::size_t i = 0; i < frames; ++i) {
    if (i >= dl) s.left[i] += 0.22 * dry.right[i - dl] + 0.1 * s.left[i - dl];
    if (i >= dr) s.right[i] += 0.22 * dry.left[i - dr] + 0.1 * s.right[i - dr];
  }
  return s;
}

}  // namespace wavegen
