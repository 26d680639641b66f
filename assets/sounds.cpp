#include "assets/sounds.h"

#include <array>

namespace qv::assets {

namespace {

constexpr std::array<WaveSound, kSoundCount> kSounds{{
    {1, "welcome.wav", 12304, SoundKind::Voice, "Welcome"},
    {2, "jingle.wav", 94506, SoundKind::Jingle, "the start-up jingle"},
    {3, "move.wav", 223, SoundKind::Effect, "a checker's tick"},
    {4, "dice.wav", 6543, SoundKind::Effect, "the dice rattle"},
    {5, "goodbye.wav", 14011, SoundKind::Voice, "Goodbye"},
    {6, "click.wav", 671, SoundKind::Effect, "a button's click"},
    {7, "refuse.wav", 2205, SoundKind::Effect, "the refusal buzz"},
    {8, "loaded.wav", 13745, SoundKind::Voice, "Game loaded"},
    {9, "gameover.wav", 13455, SoundKind::Voice, "Game over"},
    {10, "welldone.wav", 12482, SoundKind::Voice, "Well done"},
    {11, "double.wav", 10929, SoundKind::Voice, "Double"},
    {12, "time.wav", 8406, SoundKind::Voice, "Time"},
}};

void put32(std::vector<std::uint8_t>& w, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& w, std::uint16_t v) {
  w.push_back(static_cast<std::uint8_t>(v));
  w.push_back(static_cast<std::uint8_t>(v >> 8));
}
void tag(std::vector<std::uint8_t>& w, const char* t) {
  for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(t[i]));
}

}  // namespace

std::span<const WaveSound> waveSounds() {
  return kSounds;
}

const WaveSound* findWave(int player) {
  if (player < 1 || player > kSoundCount) return nullptr;
  return &kSounds[static_cast<std::size_t>(player - 1)];
}

std::vector<std::uint8_t> waveFile(const std::vector<std::int16_t>& stereo) {
  const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * 2);
  constexpr std::uint16_t kBlockAlign = kWaveChannels * kWaveBits / 8;
  std::vector<std::uint8_t> w;
  w.reserve(kWaveHeaderBytes + dataBytes);
  tag(w, "RIFF");
  put32(w, 36 + dataBytes);
  tag(w, "WAVE");
  tag(w, "fmt ");
  put32(w, 16);
  put16(w, 1);  // PCM
  put16(w, kWaveChannels);
  put32(w, kWaveRate);
  put32(w, kWaveRate * kBlockAlign);
  put16(w, kBlockAlign);
  put16(w, kWaveBits);
  tag(w, "data");
  put32(w, dataBytes);
  for (const std::int16_t s : stereo) put16(w, static_cast<std::uint16_t>(s));
  return w;
}

std::vector<std::uint8_t> placeholderWave(int player) {
  const WaveSound* s = findWave(player);
  if (!s) return {};
  return waveFile(std::vector<std::int16_t>(static_cast<std::size_t>(s->frames) * 2, 0));
}

}  // namespace qv::assets
