#include "engine/game.h"

#include "engine/board.h"
#include "engine/dice.h"

namespace qv {

namespace {
constexpr int kBlackDieFace1 = 3;  // picture of the black die showing 1
constexpr int kWhiteDieFace1 = 9;  // picture of the white die showing 1
constexpr int kOpeningFrames = 20;
constexpr std::uint32_t kOpeningFrameMs = 25;

void redrawNamesAndScore(Game& g) {
  g.hooks->showcomputername(g);
  g.hooks->ovalalb(g);
  g.hooks->showscore(g);
}
}  // namespace

void GameHooks::placechecker(Game& g, int slot, int side) {
  boardPlace(g.s.board, side, g.s.SlotPoint[static_cast<std::size_t>(slot)]);
}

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
      g.hooks->placechecker(g, s.SlotPoint[static_cast<std::size_t>(st.point)], st.side);

  s.cube.Value = 1;
  g.hooks->cubmov(g);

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
  g.hooks->procente(g);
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
    g.hooks->drawdice(g, s.HumanToMove, 255, 255, true);
  } else {  // roll dice: the higher die opens
    do {
      rolldice(g, false);
    } while (s.dice.Die1 == s.dice.Die2);
    if (s.settings.SoundFX) g.hooks->play(g, Sound::Dice);
    openingroll(g, s.dice.Die1, s.dice.Die2);
    g.pf.loop().delay(1000);
    s.HumanToMove = s.dice.Die1 > s.dice.Die2 ? 1 : 0;
    g.hooks->drawdice(g, s.HumanToMove, 255, 255, false);
  }
  s.dice.Rolls[s.HumanToMove]++;
  s.snapshot.humanToMove = s.HumanToMove;
  redrawNamesAndScore(g);
  dicestats(s.dice, s.HumanToMove);
}

void openingroll(Game& g, int humanDie, int computerDie) {
  TGameState& s = g.s;
  s.SceneBusy = 1;
  for (int layer = 0; layer < 4; ++layer) g.hooks->setdicelayer(g, layer, -1, 0);
  if (s.settings.DiceAnimation) {
    for (int f = 0; f < kOpeningFrames; ++f) {
      const int black = static_cast<int>(s.rnd.random(6)) + 1;
      const int white = static_cast<int>(s.rnd.random(6)) + 1;
      g.hooks->setdicelayer(g, 0, kBlackDieFace1 + black - 1, 255);
      g.hooks->setdicelayer(g, 2, kWhiteDieFace1 + white - 1, 255);
      g.hooks->repaintboard(g);
      g.pf.loop().delay(kOpeningFrameMs);
    }
  }
  g.hooks->setdicelayer(g, 2, kWhiteDieFace1 + humanDie - 1, 255);
  g.hooks->setdicelayer(g, 0, kBlackDieFace1 + computerDie - 1, 255);
  g.hooks->setdicelayer(g, 3, -1, 0);
  g.hooks->setdicelayer(g, 1, -1, 0);
  g.hooks->repaintboard(g);
  s.SceneBusy = 0;
}

}  // namespace qv
