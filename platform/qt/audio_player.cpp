#include "platform/qt/audio_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qv::platform::qt {

namespace {

// The one mixer device and the channels handed out to players.
class Mixer {
 public:
  static Mixer& instance() {
    static Mixer m;
    return m;
  }

  bool open() {
    if (!tried_) {
      tried_ = true;
      openDevice();
    }
    return opened_;
  }
  bool realOutput() const { return opened_ && real_; }

  int takeChannel() {
    if (!open()) return -1;
    if (!free_.empty()) {
      int c = free_.back();
      free_.pop_back();
      return c;
    }
    int c = channels_++;
    Mix_AllocateChannels(channels_);
    return c;
  }
  void giveBack(int channel) {
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    free_.push_back(channel);
  }

 private:
  Mixer() = default;
  ~Mixer() {
    if (opened_) {
      Mix_HaltChannel(-1);
      Mix_CloseAudio();
    }
    if (tried_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static bool tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }

  void openDevice() {
    // Ctrl+C and kill stay with the program, not with SDL's event queue.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (tryOpen()) {
      const char* driver = SDL_GetCurrentAudioDriver();
      opened_ = true;
      real_ = !driver || (std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0);
    } else {
      // No device: the dummy driver keeps the timing of playing(), silently. It must be chosen
      // before the audio subsystem starts again.
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      opened_ = tryOpen();
      real_ = false;
    }
    if (opened_) Mix_AllocateChannels(0);
  }

  bool tried_ = false;
  bool opened_ = false;
  bool real_ = false;
  int channels_ = 0;
  std::vector<int> free_;
};

}  // namespace

QtAudioPlayer::QtAudioPlayer() = default;

QtAudioPlayer::~QtAudioPlayer() {
  release();
}

void QtAudioPlayer::release() {
  if (channel_ >= 0) Mixer::instance().giveBack(channel_);
  channel_ = -1;
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

bool QtAudioPlayer::soundOutput() {
  Mixer& m = Mixer::instance();
  m.open();
  return m.realOutput();
}

bool QtAudioPlayer::load(const std::vector<std::uint8_t>& waveFile) {
  release();
  if (waveFile.empty() || waveFile.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  channel_ = Mixer::instance().takeChannel();
  if (channel_ < 0) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(waveFile.data(), static_cast<int>(waveFile.size()));
  chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // decodes into its own buffer
  if (!chunk_) {
    release();
    return false;
  }
  Mix_Volume(channel_, mixerLevel(volume_));
  return true;
}

void QtAudioPlayer::play() {
  if (!chunk_ || channel_ < 0 || Mix_Playing(channel_)) return;
  Mix_PlayChannel(channel_, chunk_, 0);
}

bool QtAudioPlayer::playing() const {
  return channel_ >= 0 && Mix_Playing(channel_) != 0;
}

bool QtAudioPlayer::setVolume(int percent) {
  volume_ = std::clamp(percent, 0, 100);
  if (channel_ >= 0) Mix_Volume(channel_, mixerLevel(volume_));
  return soundOutput();
}

int QtAudioPlayer::mixerLevel(int percent) {
  // Linear, rounded to the nearest of the mixer's steps.
  return (std::clamp(percent, 0, 100) * MIX_MAX_VOLUME + 50) / 100;
}

int QtAudioPlayer::mixerVolume() const {
  return channel_ >= 0 ? Mix_Volume(channel_, -1) : -1;
}

}  // namespace qv::platform::qt
