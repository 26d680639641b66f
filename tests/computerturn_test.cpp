// The computer on the board: its turn carried out step by step, the suggestion, and no move.
#include <gtest/gtest.h>

#include "game/computerturn.h"
#include "tests/turn_support.h"

namespace qv {
namespace {

using test::TurnRig;

// The computer has rolled d1-d2 in this position.
void computerRolled(TurnRig& r, const char* pos, int d1, int d2) {
  r.humanRolled(pos, d1, d2);
  r.g.s.HumanToMove = 0;
  takesnapshot(r.g.s);
}

// Runs until the plan in progress is carried out.
void finishPlan(TurnRig& r) {
  r.sim.runUntil(
      [&] {
        return !r.g.s.Busy && r.g.s.ComputerPlanStep == 0 && r.g.s.HumanPlanStep == 0 &&
               !r.g.s.InFlight;
      },
      60'000);
  r.check();
}

TEST(ComputerTurn, PlaysItsRollStepByStep) {
  TurnRig r;
  r.g.s.dice.Rolls = {2, 2};  // past the opening book
  computerRolled(r, test::kStart, 6, 5);
  const std::uint64_t t0 = r.sim.monotonicMs();
  mutanegrutoate(r.g);
  EXPECT_EQ(r.g.s.Busy, 1);
  EXPECT_GE(r.sim.monotonicMs() - t0, 500u);  // it thinks for half a second first
  EXPECT_EQ(r.g.s.ComputerPlanStep, 1);
  finishPlan(r);
  EXPECT_EQ(r.g.s.board.Pips[ComputerSide], 167 - 11);
  EXPECT_FALSE(diceleft(r.g.s));
  EXPECT_EQ(r.g.s.HumanToMove, 0);  // "White dice" by mouse click: the human rolls with a press
}

TEST(ComputerTurn, ADoublePlayableOnlyTwiceTakesTwoSteps) {
  TurnRig r;
  r.g.s.dice.Rolls = {2, 2};
  // Black 5-5: only the checker on 24 can move, 24 -> 19 -> 14, then 9 is blocked.
  computerRolled(r, "W 9:2 4:2 1:11 | B 24:1 6:14", 5, 5);
  mutanegrutoate(r.g);
  EXPECT_EQ(r.g.search.ComputerPlan.step(3).Die, 0);
  finishPlan(r);
  EXPECT_EQ(r.count(14), 1);
  EXPECT_EQ(r.g.s.dice.Remaining, (std::array<std::uint8_t, 4>{0, 0, 5, 5}));
}

TEST(ComputerTurn, NoMoveRefusesPausesAndWithAutomaticDiceRollsForTheHuman) {
  TurnRig r;
  r.g.s.settings.SoundFX = 1;
  r.g.s.settings.WhiteDice = 1;
  r.g.s.settings.DoublingCube = 0;
  computerRolled(r, "W 19:2 20:2 21:2 22:2 23:2 24:2 1:3 | B bar:1 6:14", 3, 5);
  const std::uint64_t t0 = r.sim.monotonicMs();
  mutanegrutoate(r.g);
  EXPECT_GE(r.sim.monotonicMs() - t0, 400u);
  EXPECT_EQ(r.g.s.HumanToMove, 1);
  EXPECT_EQ(r.g.s.dice.Rolls[HumanSide], 1);
  EXPECT_EQ(r.g.s.Busy, 0);
}

TEST(Suggestion, UndoesMovesAlreadyMadeAndPlaysFromTheRoll) {
  TurnRig r;
  r.g.s.dice.Rolls = {2, 2};
  r.humanRolled(test::kStart, 3, 1);
  r.press(17);  // one checker moved by hand first
  ASSERT_EQ(r.count(20), 1);
  SpeedButtonRound6Click(r.g);
  finishPlan(r);
  EXPECT_FALSE(diceleft(r.g.s));
  EXPECT_EQ(r.g.s.board.Pips[HumanSide], 167 - 4);
  EXPECT_EQ(r.g.s.HumanToMove, 1);  // the human still ends the turn
}

TEST(Suggestion, RefusedDuringTheComputersTurnAndTheFinish) {
  TurnRig r;
  r.humanRolled(test::kStart, 3, 1);
  r.g.s.HumanToMove = 0;
  SpeedButtonRound6Click(r.g);
  EXPECT_EQ(r.g.s.HumanPlanStep, 0);
  EXPECT_EQ(r.g.s.Busy, 0);
  r.g.s.HumanToMove = 1;
  r.g.s.AutoFinish = 1;
  SpeedButtonRound6Click(r.g);
  EXPECT_EQ(r.g.s.HumanPlanStep, 0);
}

TEST(Suggestion, OpeningBookForTheFirstRoll) {
  TurnRig r;
  r.humanRolled(test::kStart, 3, 1);
  r.g.s.dice.Rolls = {0, 1};  // the human's first roll, the computer has not rolled
  SpeedButtonRound6Click(r.g);
  finishPlan(r);
  // 8/3 6/1 in the computer's numbering: 17/20 and 19/20 for white.
  EXPECT_EQ(r.count(20), 2);
  EXPECT_EQ(r.count(17), 2);
  EXPECT_EQ(r.count(19), 4);
}

}  // namespace
}  // namespace qv
