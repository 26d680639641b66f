// quorvel.dat as anyone could leave it: the loader repairs every field it validates, and what it
// gives is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/check.h"
#include "records/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv;
  const std::vector<std::uint8_t> bytes(data, data + size);
  const SettingsRecord r = decodeSettings(&bytes);
  const TSettings& s = r.settings;
  FUZZ_CHECK(r.matchLength >= 1 && r.matchLength <= 64);
  FUZZ_CHECK(r.score[HumanSide] < r.matchLength && r.score[ComputerSide] <= r.matchLength);
  FUZZ_CHECK(r.matchInProgress == (r.score[0] + r.score[1] > 0));
  FUZZ_CHECK(r.rating >= 10.0 && r.rating <= 10000.0);
  FUZZ_CHECK(s.Board <= 2 && s.CheckersType <= 2 && s.GameLevel <= 3);
  FUZZ_CHECK(s.SoundFXVolume <= 100 && s.VoiceAlertsVolume <= 100);
  if (s.DoublingCube == 0) FUZZ_CHECK(s.CrawfordRule == 0 && s.JacobyRule == 0);
  if (s.DoublingCube == 1) FUZZ_CHECK(s.WhiteDice == 0);

  // The record written as the program writes it reads back the same.
  const std::vector<std::uint8_t> written = encodeSettings(r);
  FUZZ_CHECK(written.size() == kSettingsFileSize);
  const SettingsRecord back = decodeSettings(&written);
  FUZZ_CHECK(encodeSettings(back) == written);
  FUZZ_CHECK(back.rating == r.rating && back.experience == r.experience);
  FUZZ_CHECK(back.matchLength == r.matchLength && back.score == r.score);
  FUZZ_CHECK(back.matchInProgress == r.matchInProgress);
  return 0;
}
