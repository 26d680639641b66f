// Wave players over SDL2_mixer (its audio subsystem only; SDL opens no window).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

struct Mix_Chunk;

namespace qv::platform::qt {

// The sound device opens once, at the first load. When the default driver fails, SDL's dummy
// driver stands in so playing() still follows real time; setVolume() then reports false ("no
// sound output"), as it does when SDL_AUDIODRIVER=dummy was chosen from outside, though the
// volume is still applied to the player's channel.
class QtAudioPlayer : public AudioPlayer {
 public:
  QtAudioPlayer();
  ~QtAudioPlayer() override;
  QtAudioPlayer(const QtAudioPlayer&) = delete;
  QtAudioPlayer& operator=(const QtAudioPlayer&) = delete;

  bool load(const std::vector<std::uint8_t>& waveFile) override;
  void play() override;
  bool playing() const override;
  bool setVolume(int percent) override;
  int volume() const override { return volume_; }

  // Whether sound really reaches a device (false with the dummy driver or no device at all).
  static bool soundOutput();
  // The mixer's level (0..128) for a volume in per cent, and the level on this player's channel
  // (-1 before a wave is loaded).
  static int mixerLevel(int percent);
  int mixerVolume() const;

 private:
  void release();
  int channel_ = -1;
  Mix_Chunk* chunk_ = nullptr;
  int volume_ = 100;
};

}  // namespace qv::platform::qt
