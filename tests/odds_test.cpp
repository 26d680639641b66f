// The odds estimate, the shown odds and the computer's cube decisions.
#include <gtest/gtest.h>

#include <string>

#include "computer/cube.h"
#include "computer/odds.h"
#include "tests/positions.h"

namespace qv {
namespace {

TOdds oddsOf(const std::string& literal, const TOddsInputs& in = {}) {
  TSideCounts sc;
  fillsidecounts(sc, test::position(literal));
  TOdds o;
  EXPECT_TRUE(estimateodds(sc, in, o)) << literal;
  return o;
}

TEST(Odds, StartingPositionIsEvenEverywhere) {
  // Both sides have 167 pips; one black point blocks white (-10 for white), one white point
  // blocks black (-10 for black), and there are no blots.
  const TOdds o = oddsOf(test::kStart);
  EXPECT_EQ(o.WhiteWin, 50);
  EXPECT_EQ(o.BlackWin, 50);
  EXPECT_EQ(o.WhiteGammon, 50);
  EXPECT_EQ(o.BlackGammon, 50);
  EXPECT_EQ(o.WhiteBackgammon, 50);
  EXPECT_EQ(o.BlackBackgammon, 50);
  EXPECT_EQ(o.WhiteGameEquity, 0.5);
  EXPECT_EQ(o.BlackGameEquity, 0.5);
  EXPECT_EQ(o.WhiteMatch, 0.5);
  EXPECT_EQ(o.BlackMatch, 0.5);
  EXPECT_EQ(o.WhiteCubeEquity, 0.5);  // a centred cube: both sides may double
  EXPECT_EQ(o.BlackCubeEquity, 0.5);
}

TEST(Odds, RaceFormulaIsComputedInTheOrderWritten) {
  // 15 against 18 pips: ((18 - 15) / 33 + 1) * 50 is one bit below 100 * 18 / 33.
  const TOdds o = oddsOf("W 24:15 | B 1:12 2:3");
  EXPECT_EQ(o.WhiteWin, (3.0 / 33.0 + 1) * 50);
  EXPECT_NE(o.WhiteWin, 100.0 * 18 / 33);
  EXPECT_EQ(o.BlackWin, 100 - o.WhiteWin);
}

TEST(Odds, AdjustmentsInTheirOrder) {
  struct Case {
    const char* pos;
    double whiteWin;
    const char* why;
  };
  const Case cases[] = {
      // Borne off: +5 per checker ahead, capped at 100.
      {"W 19:10 off:5 | B 6:15", (30.0 / 150.0 + 1) * 50 + 25, "white 5 more off"},
      {"W 24:1 off:14 | B 1:15", 100, "capped"},
      // The bar counts 25 pips; two more on the bar than the other side: -10.
      {"W 24:13 bar:2 | B 7:15", (42.0 / 168.0 + 1) * 50 - 10, "two on the bar"},
      // Blocked: the most black points within six in front of one white checker, 10 each; a
      // lone white checker is a blot too: one more per black point in reach.
      {"W 1:1 24:14 | B 2:2 3:2 4:2 5:9", (25.0 / 101.0 + 1) * 50 - 40 - 4, "4 points, a blot"},
      {"W bar:1 1:1 24:13 | B 2:2 3:2 4:2 5:2 6:2 7:5", 0, "6 points: lowered to 0"},
  };
  for (const Case& c : cases) {
    const TOdds o = oddsOf(c.pos);
    EXPECT_DOUBLE_EQ(o.WhiteWin, c.whiteWin) << c.why;
    EXPECT_EQ(o.BlackWin, 100 - o.WhiteWin) << c.why;
  }
}

TEST(Odds, GammonAndBackgammon) {
  // Black has borne off 3 and white none: no white gammon or backgammon.
  TOdds o = oddsOf("W 1:2 12:5 17:3 19:5 | B 24:2 13:2 8:3 6:5 off:3");
  EXPECT_EQ(o.WhiteGammon, 0);
  EXPECT_EQ(o.WhiteBackgammon, 0);
  EXPECT_EQ(o.BlackGammon, o.BlackWin);  // white has not borne off; black still has checkers out

  // Black all home, white with 4 checkers out of home (o = 4 < h = 15): black's gammon is
  // lowered by 110, to 0. Its backgammon needs white checkers in black's home board: none.
  o = oddsOf("W 7:4 19:11 | B 1:15");
  EXPECT_EQ(o.BlackGammon, 0);
  EXPECT_EQ(o.BlackBackgammon, 0);

  // Black all home against 13 white checkers not yet home, 2 of them in black's home board:
  // gammon lowered by 10 x (15 - 13) = 20, backgammon by 10 x (15 - 2) = 130 (to 0).
  o = oddsOf("W 1:2 12:11 19:2 | B 2:15");
  EXPECT_DOUBLE_EQ(o.BlackGammon, o.BlackWin - 20);
  EXPECT_EQ(o.BlackBackgammon, 0);

  // Backgammon when white has borne off: none, whatever is left in black's home board.
  o = oddsOf("W 1:2 24:12 off:1 | B 2:15");
  EXPECT_EQ(o.BlackGammon, 0);
  EXPECT_EQ(o.BlackBackgammon, 0);
}

TEST(Odds, MatchOddsInSignedArithmetic) {
  TOddsInputs in;
  in.MatchLength = 3;
  in.WhiteScore = 0;
  in.BlackScore = 5;  // beyond the length: (3 + 0 - 5) / 6
  TOdds o = oddsOf(test::kStart, in);
  EXPECT_DOUBLE_EQ(o.WhiteMatch, -2.0 / 6.0);
  EXPECT_DOUBLE_EQ(o.BlackMatch, 1 + 2.0 / 6.0);
  in.MatchLength = 7;
  in.WhiteScore = 4;
  in.BlackScore = 1;
  o = oddsOf(test::kStart, in);
  EXPECT_DOUBLE_EQ(o.WhiteMatch, 10.0 / 14.0);
}

TEST(Odds, CubeEquity) {
  struct Case {
    int value, owner;
    bool enabled;
    double white, black;
  };
  const Case cases[] = {
      {1, ComputerSide, true, 0.5, 0.5}, {2, HumanSide, true, 0.5, 0},
      {4, ComputerSide, true, 0, 0.5},   {1, ComputerSide, false, 0, 0},
      {2, HumanSide, false, 0, 0},
  };
  for (const Case& c : cases) {
    TOddsInputs in;
    in.CubeValue = c.value;
    in.CubeOwner = c.owner;
    in.DoublingCube = c.enabled;
    const TOdds o = oddsOf(test::kStart, in);
    EXPECT_EQ(o.WhiteCubeEquity, c.white) << c.value << " " << c.owner << " " << c.enabled;
    EXPECT_EQ(o.BlackCubeEquity, c.black) << c.value << " " << c.owner << " " << c.enabled;
  }
  // The window is on the percentage itself: WhiteWin = 0.517... percent gives
  // |0.517... - 0.53| x 16 + 0.5.
  const TOdds o = oddsOf("W 6:2 15:4 18:4 23:1 off:4 | B 4:1 5:4 13:1 off:9");
  ASSERT_NEAR(o.WhiteWin, 0.5172413793, 1e-9);
  EXPECT_NEAR(o.WhiteCubeEquity, 0.704137931, 1e-9);
  EXPECT_EQ(o.BlackCubeEquity, 0.5);
}

TEST(Odds, BothSidesOffHaveNoOdds) {
  const TBoard b = test::position("W off:15 | B off:15");
  EXPECT_FALSE(hasodds(b));
  TSideCounts sc;
  fillsidecounts(sc, b);
  TOdds o;
  EXPECT_FALSE(estimateodds(sc, TOddsInputs{}, o));
  EXPECT_TRUE(hasodds(test::position("W off:15 | B 1:1 off:14")));
}

TEST(Odds, ShownOddsReadFiftyUntilTheSecondTurn) {
  const TOdds o = oddsOf("W 1:2 12:5 17:3 19:5 | B 24:2 13:2 8:3 6:5 off:3");
  TShownOdds s = shownodds(o, {1, 1});
  EXPECT_EQ(s, TShownOdds{});
  s = shownodds(o, {1, 2});  // white (side 1) has begun its second turn
  EXPECT_EQ(s.WhiteWin, o.WhiteWin);
  EXPECT_EQ(s.WhiteGammon, o.WhiteGammon);
  EXPECT_EQ(s.BlackWin, 50);
  s = shownodds(o, {2, 0});
  EXPECT_EQ(s.BlackBackgammon, o.BlackBackgammon);
  EXPECT_EQ(s.WhiteWin, 50);
}

// ---------------------------------------------------------------------------------------------
// Cube decisions.

TOdds winning(double blackWin, double blackBackgammon) {
  TOdds o;
  o.BlackWin = blackWin;
  o.WhiteWin = 100 - blackWin;
  o.BlackBackgammon = blackBackgammon;
  return o;
}

TEST(Cube, DoubleThresholds) {
  struct Case {
    int level;
    TPhase phase;
    double win, backgammon;
    bool doubles;
  };
  const Case cases[] = {
      {2, phRunning, 60, 0, false},    {2, phRunning, 60.5, 60, true},
      {2, phRunning, 61, 60.5, false}, {1, phBearingOff, 60.5, 60, true},
      {3, phBearingOff, 68, 0, false}, {3, phBearingOff, 71, 0, true},
      {3, phAllHome, 70, 0, false},    {3, phRunning, 65.5, 65, true},
      {3, phBack, 65, 0, false},       {3, phOnBar, 90, 65.5, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(doublesat(winning(c.win, c.backgammon), c.phase, c.level), c.doubles)
        << "level " << c.level << " phase " << int(c.phase) << " win " << c.win;
}

TEST(Cube, TakeThresholds) {
  struct Case {
    int level;
    TPhase phase;
    double win;
    bool takes;
  };
  const Case cases[] = {
      {3, phRunning, 45, true},  {3, phAllHome, 45, false},    {3, phBack, 41, false},
      {3, phOnBar, 41.5, true},  {3, phBearingOff, 48, false}, {3, phBearingOff, 48.5, true},
      {2, phAllHome, 40, false}, {1, phAllHome, 40.5, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(takesat(winning(c.win, 0), c.phase, c.level), c.takes)
        << "level " << c.level << " phase " << int(c.phase) << " win " << c.win;
}

TEST(Cube, DecisionsOnTheBoard) {
  TSettings settings = defaultSettings();
  const TCube cube;
  const TMatch match;
  // Black far ahead in a race, all home: BlackWin 100, no backgammon chance (no white checker in
  // black's home board).
  const TBoard ahead = test::position("W 13:15 | B 1:15");
  // Even: 50.
  const TBoard even = test::position(test::kStart);
  for (int level : {1, 2, 3}) {
    settings.GameLevel = static_cast<std::uint8_t>(level);
    EXPECT_TRUE(computerdoubles(ahead, cube, match, settings)) << level;
    EXPECT_TRUE(computertakes(ahead, cube, match, settings)) << level;
    EXPECT_FALSE(computerdoubles(even, cube, match, settings)) << level;
    EXPECT_TRUE(computertakes(even, cube, match, settings)) << level;
  }
  const TBoard done = test::position("W off:15 | B off:15");
  EXPECT_FALSE(computerdoubles(done, cube, match, settings));
  EXPECT_FALSE(computertakes(done, cube, match, settings));
}

}  // namespace
}  // namespace qv
