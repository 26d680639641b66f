#include <gtest/gtest.h>

#include "engine/board.h"
#include "game/game.h"
#include "platform/sim/sim.h"
#include "tests/positions.h"
#include "tests/scene_support.h"

namespace qv {
namespace {

struct PhaseCase {
  const char* name;
  const char* pos;
  TPhase white, black;
  int whitePips, blackPips;
};

TEST(Board, PhasesAndPips) {
  const PhaseCase cases[] = {
      {"start", test::kStart, phBack, phBack, 167, 167},
      {"bar with 14 off", "W bar:1 off:14 | B 1:15", phOnBar, phAllHome, 0, 15},
      {"all home", "W 19:5 20:5 24:5 | B 6:15", phAllHome, phAllHome, 6 * 5 + 5 * 5 + 5, 90},
      {"one borne off", "W 19:5 20:5 24:4 off:1 | B 1:14 off:1", phBearingOff, phBearingOff, 59,
       14},
      {"all borne off", "W off:15 | B off:15", phBearingOff, phBearingOff, 0, 0},
      {"one outside", "W 18:1 19:14 | B 7:1 6:14", phRunning, phRunning, 7 + 14 * 6, 7 + 84},
      {"back beats home", "W 2:1 24:14 | B 23:1 1:14", phBack, phBack, 23 + 14, 23 + 14},
      {"bar beats back", "W bar:1 1:14 | B 19:15", phOnBar, phBack, 14 * 24, 19 * 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TBoard b = test::position(c.pos);
    EXPECT_EQ(checkerTotal(b, HumanSide), 15);
    EXPECT_EQ(checkerTotal(b, ComputerSide), 15);
    EXPECT_EQ(phaseOf(b, HumanSide), c.white);
    EXPECT_EQ(phaseOf(b, ComputerSide), c.black);
    auto pips = pipCounts(b);
    EXPECT_EQ(pips[HumanSide], c.whitePips);
    EXPECT_EQ(pips[ComputerSide], c.blackPips);
  }
}

TEST(Board, EmptiedPointKeepsItsOwnerButCountsNothing) {
  TBoard b = test::position("W 23:1 19:14 | B 6:15");
  boardBearOff(b, HumanSide, 23);
  EXPECT_EQ(b.PointOwner[23], HumanSide);  // stale owner stays
  EXPECT_EQ(b.PointCount[23], 0);
  EXPECT_EQ(pipCounts(b)[HumanSide], 14 * 6);
  EXPECT_EQ(phaseOf(b, HumanSide), phBearingOff);
  b.Pips = pipCounts(b);
  EXPECT_FALSE(finished(b, HumanSide));
  b = test::position("W bar:1 off:14 | B 6:15");
  b.Pips = pipCounts(b);
  EXPECT_EQ(b.Pips[HumanSide], 0);
  EXPECT_FALSE(finished(b, HumanSide));  // pip count 0 but a checker on the bar
}

TEST(Board, UpdatesKeepFifteenPerSide) {
  TBoard b = test::position("W 1:1 5:14 | B bar:1 6:14");
  boardEnter(b, ComputerSide, 1);  // hits the white blot on 1 first
  EXPECT_EQ(b.Bar[HumanSide], 1);
  EXPECT_EQ(b.Bar[ComputerSide], 0);
  EXPECT_EQ(b.PointCount[1], 1);
  EXPECT_EQ(b.PointOwner[1], ComputerSide);
  for (int side : {HumanSide, ComputerSide}) EXPECT_EQ(checkerTotal(b, side), 15);

  // A hit is done before the mover lands, as the scene does it.
  b = test::position("W 2:1 5:14 | B 1:1 6:14");
  boardHit(b, ComputerSide, 1);
  boardMove(b, HumanSide, 2, 1);
  EXPECT_EQ(b.Bar[ComputerSide], 1);
  EXPECT_EQ(b.PointOwner[1], HumanSide);
  boardBearOff(b, HumanSide, 5);
  EXPECT_EQ(b.Off[HumanSide], 1);
  for (int side : {HumanSide, ComputerSide}) EXPECT_EQ(checkerTotal(b, side), 15);
}

TEST(Board, SlotMapIsItsOwnInverse) {
  std::array<std::uint8_t, 25> map{};
  setv(map, 0);
  EXPECT_EQ(map[1], 12);
  EXPECT_EQ(map[6], 7);
  EXPECT_EQ(map[7], 6);
  EXPECT_EQ(map[12], 1);
  EXPECT_EQ(map[13], 24);
  EXPECT_EQ(map[18], 19);
  EXPECT_EQ(map[19], 18);
  EXPECT_EQ(map[24], 13);
  for (std::uint8_t flip : {0, 1}) {
    setv(map, flip);
    for (int s = 1; s <= 24; ++s) {
      EXPECT_EQ(map[map[static_cast<std::size_t>(s)]], s);
      if (flip) {
        EXPECT_EQ(map[static_cast<std::size_t>(s)], s);
      }
    }
  }
}

// Counts the hook calls that the starting position makes.
struct CountingHooks : GameHooks {
  int panels = 0, counts = 0;
  void showcomputername(Game&) override { ++panels; }
  void ovalalb(Game&) override { ++panels; }
  void showscore(Game&) override { ++panels; }
  void showhumancount(Game&) override { ++counts; }
  void showcomputercount(Game&) override { ++counts; }
};

TEST(Game, InitpositionBuildsTheStartThroughTheScene) {
  CountingHooks hooks;
  test::SceneRig rig(0, &hooks);
  Game& g = rig.g;
  g.s.cube = {8, HumanSide};
  g.s.HumanToMove = 1;
  movecube(g, CubeRowHuman, 'f');                     // where a doubled cube stood
  g.s.board = test::position("W off:15 | B off:15");  // whatever was there before
  initposition(g);

  const TBoard start = test::position(test::kStart);
  EXPECT_EQ(g.s.board.PointCount, start.PointCount);
  for (int p = 1; p <= 24; ++p)
    if (start.PointCount[static_cast<std::size_t>(p)]) {
      EXPECT_EQ(g.s.board.PointOwner[static_cast<std::size_t>(p)],
                start.PointOwner[static_cast<std::size_t>(p)]);
    }
  EXPECT_EQ(g.s.board.Off, (std::array<std::uint8_t, 2>{0, 0}));
  // Every one of the 30 sprites stands on its point, in its stack.
  EXPECT_EQ(spriteTableProblem(g), "");
  for (int l = FirstSprite; l <= LastSprite; ++l) {
    const int point = g.scene.CheckerSprites[static_cast<std::size_t>(l)].Point;
    EXPECT_TRUE(point >= 1 && point <= 24) << l;
  }
  // Point 6 is slot 7 (top row, right half): five black checkers touching one another.
  std::vector<double> tops;
  for (int l = FirstSprite; l <= LastSprite; ++l)
    if (g.scene.CheckerSprites[static_cast<std::size_t>(l)].Point == 6) {
      EXPECT_EQ(g.scene.board->layer(l).location().left, 411);
      tops.push_back(g.scene.board->layer(l).location().top);
    }
  EXPECT_EQ(tops, (std::vector<double>{30, 81, 132, 183, 234}));

  EXPECT_EQ(g.s.cube.Value, 1);
  EXPECT_EQ(g.s.cube.Owner, HumanSide);  // the owner means nothing at 1 and stays
  const auto& cube = g.scene.board->layer(kCubeLayer);
  EXPECT_EQ(cube.location(), (platform::RectF{355, 276, 403, 324}));  // jumped to the middle
  EXPECT_EQ(cube.picture(), 20);                                      // the 64 face, blue
  EXPECT_EQ(g.s.board.Pips, (std::array<std::uint16_t, 2>{167, 167}));
  EXPECT_EQ(g.s.board.Phase[HumanSide], phBack);
  EXPECT_EQ(g.s.snapshot.counts, g.s.board.PointCount);
  EXPECT_EQ(g.s.snapshot.cubeValue, 1);
  EXPECT_EQ(g.s.snapshot.humanToMove, 1);
  EXPECT_EQ(hooks.panels, 3);
  EXPECT_EQ(hooks.counts, 2);
  EXPECT_DOUBLE_EQ(g.odds.WhiteWin + g.odds.BlackWin, 100.0);  // recomputed with the pips
}

TEST(Game, CountpipsRaisesTheMaximaOnly) {
  platform::sim::SimPlatform sim;
  GameHooks hooks;
  Game g(sim, hooks);
  g.s.board = test::position(test::kStart);
  g.s.MaxPips = {170, 100};
  countpips(g);
  EXPECT_EQ(g.s.MaxPips[ComputerSide], 170);
  EXPECT_EQ(g.s.MaxPips[HumanSide], 167);
}

TEST(Game, ResetgamestatsStartsAGame) {
  TGameState s;
  s.dice.Rolls = {3, 4};
  s.dice.AvgRoll = {2.5, 3};
  s.dice.Doublets = {1, 2};
  s.MaxPips = {200, 190};
  s.DoubleDropped = 1;
  s.EvalStats = {1, 2, 3, 4};
  resetgamestats(s);
  EXPECT_EQ(s.GameInProgress, 1);
  EXPECT_EQ(s.dice.Rolls, (std::array<std::uint16_t, 2>{0, 0}));
  EXPECT_EQ(s.dice.AvgRoll, (std::array<double, 2>{0, 0}));
  EXPECT_EQ(s.dice.Doublets, (std::array<std::uint16_t, 2>{0, 0}));
  EXPECT_EQ(s.MaxPips, (std::array<std::uint16_t, 2>{0, 0}));
  EXPECT_EQ(s.DoubleDropped, 0);
  EXPECT_EQ(s.EvalStats, (std::array<double, 4>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace qv
