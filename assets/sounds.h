// The catalogue of the game's twelve sounds, one per wave player, in player order.
//
// The waves are made at build time by tools/wavegen (effects synthesised, voices spoken by
// espeak-ng) and built into the program as Qt resources (assets/waves.h loads them). Every wave
// is a complete RIFF WAVE file: PCM, 2 channels, 16 bits per sample, 22050 samples a second, a
// 44-byte header and exactly `frames` sample frames.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv::assets {

inline constexpr int kWaveRate = 22050;
inline constexpr int kWaveChannels = 2;
inline constexpr int kWaveBits = 16;
inline constexpr int kWaveHeaderBytes = 44;
inline constexpr int kSoundCount = 12;

enum class SoundKind : std::uint8_t { Effect, Voice, Jingle };

struct WaveSound {
  int player;        // 1..12: the wave player that holds it
  const char* file;  // resource file name
  int frames;        // length in sample frames
  SoundKind kind;
  const char* words;  // what a voice says; what an effect is
};

// The twelve sounds, player 1 first.
std::span<const WaveSound> waveSounds();
const WaveSound* findWave(int player);  // nullptr outside 1..12

// A complete wave file of the game's format around interleaved stereo samples (left, right, ...).
std::vector<std::uint8_t> waveFile(const std::vector<std::int16_t>& stereo);

// A silent wave of the right length for a player, for runs without the real sounds.
std::vector<std::uint8_t> placeholderWave(int player);

}  // namespace qv::assets
