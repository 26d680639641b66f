#include "engine/game.h"

#include "computer/computerturn.h"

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

void calcphases(TGameState& s) {
  calcphase(s.board, HumanSide);
  calcphase(s.board, ComputerSide);
}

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

void takesnapshot(TGameState& s) {
  TTurnSnapshot& t = s.snapshot;
  t.counts = s.board.PointCount;
  t.owners = s.board.PointOwner;
  t.die1 = s.dice.Die1;
  t.die2 = s.dice.Die2;
  t.off = s.board.Off;
  t.bar = s.board.Bar;
  t.cubeValue = s.cube.Value;
  t.humanToMove = s.HumanToMove;
  t.cubeOwner = s.cube.Owner;
  t.cubeEnabled = s.settings.DoublingCube;
}

void resetgamestats(TGameState& s) {
  s.dice.Rolls = {0, 0};
  s.DoubleDropped = 0;
  s.dice.AvgRoll = {0, 0};
  s.dice.Doublets = {0, 0};
  s.MaxPips = {0, 0};
  s.EvalStats = {0, 0, 0, 0};
  s.GameInProgress = 1;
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
