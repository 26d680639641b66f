#include "game/game.h"

#include "game/computerturn.h"

#include "engine/board.h"
#include "engine/dice.h"

namespace qv {

namespace {
constexpr int kBlackDie1 = kDiceLayer;      // the computer's first die layer
constexpr int kWhiteDie1 = kDiceLayer + 2;  // the human's first die layer
constexpr int kOpeningFrames = 20;
constexpr std::uint32_t kOpeningFrameMs = 25;

void redrawNamesAndScore(Game& g) {
  g.hooks->showcomputername(g);
  g.hooks->ovalalb(g);
  g.hooks->showscore(g);
}
}  // namespace

void initposition(Game& g) {
  TGameState& s = g.s;
  TBoard& b = s.board;
  b.Bar = {0, 0};
  b.Off = {0, 0};
  b.PointCount.fill(0);
  b.PointOwner.fill(0);
  struct Stack {
    int side, point, count;
  };
  static constexpr Stack kStart[] = {
      {HumanSide, 1, 2},     {HumanSide, 12, 5},    {HumanSide, 17, 3},   {HumanSide, 19, 5},
      {ComputerSide, 24, 2}, {ComputerSide, 13, 5}, {ComputerSide, 8, 3}, {ComputerSide, 6, 5},
  };
  for (const Stack& st : kStart)
    for (int i = 0; i < st.count; ++i)
      placechecker(g, s.SlotPoint[static_cast<std::size_t>(st.point)], st.side);

  s.cube.Value = 1;
  movecube(g, CubeRowMiddle, 'f');

  TTurnSnapshot& t = s.snapshot;
  t.counts = b.PointCount;
  t.owners = b.PointOwner;
  t.bar = b.Bar;
  t.off = b.Off;
  t.humanToMove = s.HumanToMove;
  t.cubeValue = s.cube.Value;
  t.cubeOwner = s.cube.Owner;
  t.cubeEnabled = s.settings.DoublingCube;

  calcphases(s);
  countpips(g);
  redrawNamesAndScore(g);
}

void countpips(Game& g) {
  procente(g);
  TGameState& s = g.s;
  s.board.Pips = pipCounts(s.board);
  for (std::size_t side = 0; side < 2; ++side)
    if (s.board.Pips[side] > s.MaxPips[side]) s.MaxPips[side] = s.board.Pips[side];
  g.hooks->showhumancount(g);
  g.hooks->showcomputercount(g);
}

void rebuildscene(Game& g, bool reveal) {
  TGameState& s = g.s;
  TBoard& b = s.board;

  int row = CubeRowMiddle;
  if (s.settings.DoublingCube) {
    if (s.cube.Value != 1) row = s.cube.Owner == HumanSide ? CubeRowHuman : CubeRowComputer;
  } else {
    s.cube.Value = 1;
    s.cube.Owner = ComputerSide;
  }
  movecube(g, row, 'f');

  redrawNamesAndScore(g);

  const auto counts = b.PointCount;
  const auto owners = b.PointOwner;
  const auto bar = b.Bar;
  const auto off = b.Off;
  b.PointCount.fill(0);
  b.PointOwner.fill(0);
  b.Bar = {0, 0};
  b.Off = {0, 0};

  if (reveal) {
    platform::LayeredView& v = *g.scene.board;
    v.beginUpdate();
    for (int l = FirstSprite; l <= LastSprite; ++l) v.layer(l).setAlpha(255);
    v.endUpdate();
    v.repaint();
  }

  for (int p = 1; p <= 24; ++p)
    for (int i = 0; i < counts[static_cast<std::size_t>(p)]; ++i)
      placechecker(g, s.SlotPoint[static_cast<std::size_t>(p)],
                   owners[static_cast<std::size_t>(p)]);
  for (int side : {HumanSide, ComputerSide})
    for (int i = 0; i < bar[static_cast<std::size_t>(side)]; ++i) placeonbar(g, side);
  for (int side : {HumanSide, ComputerSide})
    for (int i = 0; i < off[static_cast<std::size_t>(side)]; ++i) placeoff(g, side);

  drawdice(g, s.HumanToMove ? HumanSide : ComputerSide, s.dice.Die1, s.dice.Die2, 0, 0, false);

  calcphases(s);
  countpips(g);
}

void rolldice(Game& g, bool sound) {
  throwDice(g.s.dice, g.s.rnd, g.s.uni);
  if (g.s.GameInProgress) takesnapshot(g.s);
  if (sound && g.s.settings.SoundFX) g.hooks->play(g, Sound::Dice);
}

void firstmove(Game& g) {
  TGameState& s = g.s;
  if (s.settings.FirstMove == 1) {  // alternate
    rolldice(g, true);
    s.HumanToMove = s.ComputerStartsNext ? 0 : 1;
    s.ComputerStartsNext = s.ComputerStartsNext ? 0 : 1;
    drawdice(g, s.HumanToMove, s.dice.Die1, s.dice.Die2, 255, 255, true);
  } else {  // roll dice: the higher die opens
    do {
      rolldice(g, false);
    } while (s.dice.Die1 == s.dice.Die2);
    if (s.settings.SoundFX) g.hooks->play(g, Sound::Dice);
    openingroll(g, s.dice.Die1, s.dice.Die2);
    g.pf.loop().delay(1000);
    s.HumanToMove = s.dice.Die1 > s.dice.Die2 ? 1 : 0;
    drawdice(g, s.HumanToMove, s.dice.Die1, s.dice.Die2, 255, 255, false);
  }
  s.dice.Rolls[s.HumanToMove]++;
  s.snapshot.humanToMove = s.HumanToMove;
  redrawNamesAndScore(g);
  dicestats(s.dice, s.HumanToMove);
}

void openingroll(Game& g, int humanDie, int computerDie) {
  TGameState& s = g.s;
  platform::LayeredView& board = *g.scene.board;
  auto show = [&board](int layer, int picture) {
    board.layer(layer).setPicture(picture);
    board.layer(layer).setMode(platform::DrawMode::Blend);
    board.layer(layer).setAlpha(255);
  };
  s.SceneBusy = 1;
  board.beginUpdate();
  for (int layer = kDiceLayer; layer < kDiceLayer + 4; ++layer) board.layer(layer).setAlpha(0);
  board.endUpdate();
  if (s.settings.DiceAnimation) {
    for (int f = 0; f < kOpeningFrames; ++f) {
      const int black = static_cast<int>(s.rnd.random(6)) + 1;
      const int white = static_cast<int>(s.rnd.random(6)) + 1;
      board.beginUpdate();
      show(kBlackDie1, diePicture(ComputerSide, black));
      show(kWhiteDie1, diePicture(HumanSide, white));
      board.endUpdate();
      board.repaint();
      g.pf.loop().delay(kOpeningFrameMs);
    }
  }
  board.beginUpdate();
  show(kWhiteDie1, diePicture(HumanSide, humanDie));
  show(kBlackDie1, diePicture(ComputerSide, computerDie));
  board.layer(kWhiteDie1 + 1).setAlpha(0);
  board.layer(kBlackDie1 + 1).setAlpha(0);
  board.endUpdate();
  board.repaint();
  s.SceneBusy = 0;
}

}  // namespace qv
