// The generated sounds, loaded from the resources built into qv_assets: well-formed wave files of
// the game's format at their lengths, levelled without clipping, quiet at both ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "assets/sounds.h"
#include "assets/waves.h"

namespace {

using qv::assets::SoundKind;

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

// The lengths the players' sounds must have, in seconds, player 1 first.
constexpr double kLengths[] = {0.56, 4.29, 0.01, 0.30, 0.64, 0.03,
                               0.10, 0.62, 0.61, 0.57, 0.50, 0.38};

struct Levels {
  double peak = 0, rms = 0;    // of full scale, over the whole sound
  double first = 0, last = 0;  // the larger sample of the first and of the last frame
};

Levels measure(const std::vector<std::int16_t>& s) {
  Levels l;
  double sum = 0;
  for (const std::int16_t v : s) {
    l.peak = std::max(l.peak, std::abs(v / 32768.0));
    sum += (v / 32768.0) * (v / 32768.0);
  }
  l.rms = std::sqrt(sum / static_cast<double>(s.size()));
  const std::size_t edge = std::min<std::size_t>(s.size() / 2, 2);  // both channels
  for (std::size_t i = 0; i < edge; ++i) {
    l.first = std::max(l.first, std::abs(s[i] / 32768.0));
    l.last = std::max(l.last, std::abs(s[s.size() - 1 - i] / 32768.0));
  }
  return l;
}

double db(double v) {
  return 20 * std::log10(v);
}

TEST(Waves, EachIsAWaveOfTheGameFormatAtItsLength) {
  ASSERT_EQ(qv::assets::waveSounds().size(), std::size(kLengths));
  for (const qv::assets::WaveSound& w : qv::assets::waveSounds()) {
    SCOPED_TRACE(w.file);
    const std::vector<std::uint8_t> b = qv::assets::loadWave(w.player);
    ASSERT_GE(b.size(), 44u);
    EXPECT_TRUE(tagAt(b, 0, "RIFF"));
    EXPECT_EQ(u32(b, 4), b.size() - 8);
    EXPECT_TRUE(tagAt(b, 8, "WAVE"));
    EXPECT_TRUE(tagAt(b, 12, "fmt "));
    EXPECT_EQ(u32(b, 16), 16u);
    EXPECT_EQ(u16(b, 20), 1);  // PCM
    EXPECT_EQ(u16(b, 22), 2);  // channels
    EXPECT_EQ(u32(b, 24), 22050u);
    EXPECT_EQ(u32(b, 28), 22050u * 4);  // bytes a second
    EXPECT_EQ(u16(b, 32), 4);           // bytes a frame
    EXPECT_EQ(u16(b, 34), 16);          // bits a sample
    EXPECT_TRUE(tagAt(b, 36, "data"));
    EXPECT_EQ(u32(b, 40), b.size() - 44);
    const double seconds = static_cast<double>(b.size() - 44) / (22050.0 * 4);
    EXPECT_NEAR(seconds, kLengths[w.player - 1], 0.005);
    EXPECT_EQ(static_cast<int>((b.size() - 44) / 4), w.frames);
  }
}

TEST(Waves, LevelsAreMeasuredWithinBounds) {
  for (const qv::assets::WaveSound& w : qv::assets::waveSounds()) {
    SCOPED_TRACE(w.file);
    const std::vector<std::uint8_t> b = qv::assets::loadWave(w.player);
    ASSERT_GT(b.size(), 44u);
    std::vector<std::int16_t> s((b.size() - 44) / 2);
    std::memcpy(s.data(), b.data() + 44, s.size() * 2);
    const Levels l = measure(s);
    // Loud enough to hear, with headroom: nothing near full scale, so nothing clipped.
    EXPECT_GE(db(l.peak), -9.0);
    EXPECT_LE(db(l.peak), -1.0);
    // Average loudness: voices and the jingle carry sound most of the time, effects are short
    // strikes that die away inside their length.
    const double rmsDb = db(l.rms);
    if (w.kind == SoundKind::Effect) {
      EXPECT_GE(rmsDb, -36.0);
      EXPECT_LE(rmsDb, -6.0);
    } else {
      EXPECT_GE(rmsDb, -30.0);
      EXPECT_LE(rmsDb, -10.0);
    }
    // Faded at both ends: each starts and stops at silence, with no click.
    EXPECT_LE(l.first, 0.01);
    EXPECT_LE(l.last, 0.01);
  }
}

// A voice says its words right away and is silent at its end, with no dead air in front.
TEST(Waves, VoicesSpeakFromTheirStart) {
  for (const qv::assets::WaveSound& w : qv::assets::waveSounds()) {
    if (w.kind != SoundKind::Voice) continue;
    SCOPED_TRACE(w.file);
    const std::vector<std::uint8_t> b = qv::assets::loadWave(w.player);
    std::vector<std::int16_t> s((b.size() - 44) / 2);
    std::memcpy(s.data(), b.data() + 44, s.size() * 2);
    const Levels l = measure(s);
    auto loud = [&](std::int16_t v) { return std::abs(v / 32768.0) > 0.1 * l.peak; };
    const auto first = static_cast<std::size_t>(std::find_if(s.begin(), s.end(), loud) - s.begin());
    const auto last = static_cast<std::size_t>(s.rend() - std::find_if(s.rbegin(), s.rend(), loud));
    EXPECT_LT(first / 2, static_cast<std::size_t>(0.06 * 22050));  // within 60 ms
    // The words take most of the sound.
    EXPECT_GT(static_cast<double>(last - first) / static_cast<double>(s.size()), 0.5);
  }
}

}  // namespace
