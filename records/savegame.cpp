#include "records/savegame.h"

#include <cstdio>

#include "engine/dice.h"
#include "records/files.h"

namespace qv {

namespace {
constexpr std::size_t kCounts = 0, kOwners = 24, kDie1 = 48, kDie2 = 49, kHumanToMove = 50,
                      kHumanOff = 51, kComputerOff = 52, kHumanBar = 53, kComputerBar = 54,
                      kCubeValue = 55, kCubeOwner = 56, kCubeEnabled = 57;

bool powerOfTwoUpTo64(int v) {
  return v >= 1 && v <= 64 && (v & (v - 1)) == 0;
}

int sideTotal(const TTurnSnapshot& t, int side) {
  const auto s = static_cast<std::size_t>(side);
  int n = t.bar[s] + t.off[s];
  for (std::size_t p = 1; p <= 24; ++p)
    if (t.owners[p] == side) n += t.counts[p];
  return n;
}
}  // namespace

std::vector<std::uint8_t> encodeSavedGame(const TTurnSnapshot& t) {
  std::vector<std::uint8_t> b(kSavedGameSize, 0);
  for (std::size_t p = 1; p <= 24; ++p) {
    b[kCounts + p - 1] = t.counts[p];
    b[kOwners + p - 1] = t.owners[p];
  }
  b[kDie1] = t.die1;
  b[kDie2] = t.die2;
  b[kHumanToMove] = t.humanToMove;
  b[kHumanOff] = t.off[HumanSide];
  b[kComputerOff] = t.off[ComputerSide];
  b[kHumanBar] = t.bar[HumanSide];
  b[kComputerBar] = t.bar[ComputerSide];
  b[kCubeValue] = t.cubeValue;
  b[kCubeOwner] = t.cubeOwner;
  b[kCubeEnabled] = t.cubeEnabled;
  return b;
}

std::optional<TTurnSnapshot> decodeSavedGame(const std::vector<std::uint8_t>& b) {
  if (b.size() != kSavedGameSize) return std::nullopt;
  TTurnSnapshot t;
  for (std::size_t p = 1; p <= 24; ++p) {
    t.counts[p] = b[kCounts + p - 1];
    t.owners[p] = b[kOwners + p - 1];
    if (t.counts[p] > 15 || t.owners[p] > 1) return std::nullopt;
  }
  t.die1 = b[kDie1];
  t.die2 = b[kDie2];
  t.humanToMove = b[kHumanToMove];
  t.off[HumanSide] = b[kHumanOff];
  t.off[ComputerSide] = b[kComputerOff];
  t.bar[HumanSide] = b[kHumanBar];
  t.bar[ComputerSide] = b[kComputerBar];
  t.cubeValue = b[kCubeValue];
  t.cubeOwner = b[kCubeOwner];
  t.cubeEnabled = b[kCubeEnabled];
  if (t.die1 < 1 || t.die1 > 6 || t.die2 < 1 || t.die2 > 6) return std::nullopt;
  for (int side : {HumanSide, ComputerSide}) {
    const auto s = static_cast<std::size_t>(side);
    if (t.off[s] > 15 || t.bar[s] > 15) return std::nullopt;
  }
  if (t.cubeEnabled != 0 && !powerOfTwoUpTo64(t.cubeValue)) return std::nullopt;
  // Fifteen checkers a side, or the board cannot show it and the game cannot end.
  if (sideTotal(t, HumanSide) != 15 || sideTotal(t, ComputerSide) != 15) return std::nullopt;
  // A game already won cannot be resumed: its end would come before anyone could play.
  if (t.off[HumanSide] == 15 || t.off[ComputerSide] == 15) return std::nullopt;
  return t;
}

bool writeSavedGame(const std::string& path, const TTurnSnapshot& t) {
  return writeFileAtomic(path, encodeSavedGame(t));
}

std::optional<TTurnSnapshot> readSavedGame(const std::string& path) {
  const auto bytes = readFile(path, kSavedGameReadCap);
  if (!bytes) return std::nullopt;
  return decodeSavedGame(*bytes);
}

void applySavedGame(TGameState& s, const TTurnSnapshot& t) {
  s.snapshot = t;
  s.board.PointCount = t.counts;
  s.board.PointOwner = t.owners;
  s.dice.Die1 = t.die1;
  s.dice.Die2 = t.die2;
  setremaining(s.dice);
  s.board.Off = t.off;
  s.board.Bar = t.bar;
  s.settings.DoublingCube = t.cubeEnabled;
  s.cube.Value = t.cubeValue;
  s.HumanToMove = t.humanToMove;
  s.cube.Owner = t.cubeOwner;
}

bool writeMatchPlace(const std::string& path, const TMatchPlace& m) {
  return writeFileAtomic(path, "game " + std::to_string(m.gameNumber) + " crawford " +
                                   std::to_string(m.crawfordGame) + "\r\n");
}

std::optional<TMatchPlace> readMatchPlace(const std::string& path) {
  const auto bytes = readFile(path);
  if (!bytes || bytes->size() > 64) return std::nullopt;
  const std::string text(bytes->begin(), bytes->end());
  unsigned game = 0, crawford = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "game %3u crawford %3u%c", &game, &crawford, &end) < 2)
    return std::nullopt;
  if (game < 1 || game > 255 || crawford > game) return std::nullopt;
  return TMatchPlace{static_cast<std::uint8_t>(game), static_cast<std::uint8_t>(crawford)};
}

}  // namespace qv
