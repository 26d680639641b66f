#include "game/sound.h"

namespace qv {

namespace {

constexpr Sound kEffects[] = {Sound::Move, Sound::Dice, Sound::Refuse};  // besides the click
constexpr Sound kVoices[] = {Sound::ByeBye,    Sound::GameLoaded,  Sound::ComputerWins,
                             Sound::HumanWins, Sound::DoubleVoice, Sound::TimeVoice};
constexpr int kBarDefault = 75;
constexpr std::uint32_t kClickSampleMs = 30;
constexpr std::uint32_t kVoiceSampleMs = 560;

std::size_t index(Sound s) {
  return static_cast<std::size_t>(s) - 1;
}

void soundoff(TGameState& s) {
  s.settings.SoundFX = 0;
  s.settings.VoiceAlerts = 0;
}

bool setall(Game& g, const Sound* first, const Sound* last, int volume) {
  bool ok = true;
  for (const Sound* s = first; s != last; ++s) ok = g.hooks->setvolume(g, *s, volume) && ok;
  return ok;
}

}  // namespace

SoundGroup soundgroup(Sound s) {
  switch (s) {
    case Sound::Startup:
      return SoundGroup::Always;
    case Sound::Move:
    case Sound::Dice:
    case Sound::Click:
    case Sound::Refuse:
      return SoundGroup::Effect;
    default:
      return SoundGroup::Voice;
  }
}

SoundBank::SoundBank(platform::Platform& pf, const Waves& waves) {
  for (std::size_t i = 0; i < players_.size(); ++i) {
    players_[i] = pf.createAudioPlayer();
    players_[i]->load(waves[i]);
  }
  // A device that refuses leaves the jingle silent; the program goes on.
  setvolume(Sound::Startup, kJingleVolume);
}

void SoundBank::play(Sound s) {
  player(s).play();
}

bool SoundBank::setvolume(Sound s, int percent) {
  return player(s).setVolume(percent);
}

platform::AudioPlayer& SoundBank::player(Sound s) {
  return *players_[index(s)];
}

void applyvolumes(Game& g) {
  TSettings& st = g.s.settings;
  if (!g.hooks->setvolume(g, Sound::Click, st.SoundFXVolume)) {
    soundoff(g.s);
    return;
  }
  if (st.SoundFX) setall(g, std::begin(kEffects), std::end(kEffects), st.SoundFXVolume);
  if (st.VoiceAlerts) {
    g.hooks->setvolume(g, Sound::Welcome, st.VoiceAlertsVolume);
    setall(g, std::begin(kVoices), std::end(kVoices), st.VoiceAlertsVolume);
  }
}

int effectsvolumebar(Game& g, int x) {
  const int v = x >= 0 && x <= 100 ? x : kBarDefault;
  TGameState& s = g.s;
  s.settings.SoundFXVolume = static_cast<std::uint8_t>(v);
  bool ok = g.hooks->setvolume(g, Sound::Click, v);
  g.hooks->play(g, Sound::Click);
  g.pf.loop().delay(kClickSampleMs);
  ok = setall(g, std::begin(kEffects), std::end(kEffects), v) && ok;
  if (!ok) soundoff(s);
  return v;
}

int voicevolumebar(Game& g, int x) {
  const int v = x >= 0 && x <= 100 ? x : kBarDefault;
  TGameState& s = g.s;
  s.settings.VoiceAlertsVolume = static_cast<std::uint8_t>(v);
  bool ok = g.hooks->setvolume(g, Sound::Welcome, v);
  g.hooks->play(g, Sound::Welcome);
  g.pf.loop().delay(kVoiceSampleMs);
  ok = setall(g, std::begin(kVoices), std::end(kVoices), v) && ok;
  if (!ok) soundoff(s);
  return v;
}

}  // namespace qv
