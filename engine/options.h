// The player's options and profile as the game holds them. Every option is declared once, in
// kSettingFields, with its default and its place in the settings file (records/settings.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// Every option. Each field is one byte; see kSettingFields for its default and file offset.
struct TSettings {
  std::uint8_t FlipSides;          // which board orientation is drawn
  std::uint8_t CheckersSpeed;      // 0 instant, 1 medium, 2 slow
  std::uint8_t DiceAnimation;      // 0 off, 1 on
  std::uint8_t BarDisplay;         // 0 nothing, 1 dots, 2 numbers
  std::uint8_t ShowInfo;           // the hint strip
  std::uint8_t DoublingCube;       // 0 off, 1 on
  std::uint8_t FirstMove;          // 0 roll dice, 1 alternate
  std::uint8_t LeftMouseButton;    // 0 left die, 1 biggest die
  std::uint8_t AutosaveOnExit;     // 0 off, 1 on
  std::uint8_t Board;              // 0 blue, 1 grey, 2 wood
  std::uint8_t CheckersType;       // 0 BW simple, 1 BW bevel, 2 BW marble
  std::uint8_t GameLevel;          // 1..3
  std::uint8_t BackgammonScore;    // 0: a backgammon scores as a gammon
  std::uint8_t CrawfordRule;       // 0 off, 1 on
  std::uint8_t JacobyRule;         // 0 off, 1 on
  std::uint8_t WhiteDice;          // 0 mouse click, 1 automatic
  std::uint8_t LogFile;            // 0 off, 1 on
  std::uint8_t SoundFX;            // 0 off, 1 on
  std::uint8_t VoiceAlerts;        // 0 off, 1 on
  std::uint8_t SoundFXVolume;      // 0..100
  std::uint8_t VoiceAlertsVolume;  // 0..100
};

// One option: its name, where it lives in TSettings and in the file, and its default.
struct SettingField {
  const char* name;
  std::uint8_t TSettings::*member;
  int offset;  // byte offset in quorvel.dat
  std::uint8_t def;
};
inline constexpr std::array<SettingField, 21> kSettingFields{{
    {"FlipSides", &TSettings::FlipSides, 0, 0},
    {"CheckersSpeed", &TSettings::CheckersSpeed, 1, 2},
    {"DiceAnimation", &TSettings::DiceAnimation, 2, 1},
    {"BarDisplay", &TSettings::BarDisplay, 3, 1},
    {"ShowInfo", &TSettings::ShowInfo, 4, 1},
    {"DoublingCube", &TSettings::DoublingCube, 5, 1},
    {"FirstMove", &TSettings::FirstMove, 18, 0},
    {"LeftMouseButton", &TSettings::LeftMouseButton, 19, 1},
    {"AutosaveOnExit", &TSettings::AutosaveOnExit, 20, 1},
    {"Board", &TSettings::Board, 21, 0},
    {"CheckersType", &TSettings::CheckersType, 22, 1},
    {"GameLevel", &TSettings::GameLevel, 23, 2},
    {"BackgammonScore", &TSettings::BackgammonScore, 24, 1},
    {"CrawfordRule", &TSettings::CrawfordRule, 25, 1},
    {"JacobyRule", &TSettings::JacobyRule, 26, 0},
    {"WhiteDice", &TSettings::WhiteDice, 27, 0},
    {"LogFile", &TSettings::LogFile, 56, 0},
    {"SoundFX", &TSettings::SoundFX, 57, 1},
    {"VoiceAlerts", &TSettings::VoiceAlerts, 58, 1},
    {"SoundFXVolume", &TSettings::SoundFXVolume, 59, 75},
    {"VoiceAlertsVolume", &TSettings::VoiceAlertsVolume, 60, 75},
}};

inline constexpr std::uint32_t kDefaultMatchLength = 3;
inline constexpr double kDefaultRating = 1500.0;
inline constexpr const char* kDefaultNickname = "Player";
inline constexpr std::size_t kNicknameMax = 20;

// Every option at its default.
inline TSettings defaultSettings() {
  TSettings s{};
  for (const SettingField& f : kSettingFields) s.*f.member = f.def;
  return s;
}

struct TPlayerProfile {
  std::string HumanName = kDefaultNickname;  // at most 20 characters
  double Rating = kDefaultRating;            // valid 10.0..10000.0
  std::uint32_t Experience = 0;              // sum of match sizes finished at level three
};

}  // namespace qv
