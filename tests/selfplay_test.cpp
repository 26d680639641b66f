#include <gtest/gtest.h>

#include "cli/selfplay.h"

namespace qv {
namespace {

TEST(SelfPlay, WholeMatchesEndWithEveryCheckerAccountedFor) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    const SelfPlayResult r = selfplay(1000u + static_cast<std::uint32_t>(level), 3, level, 3);
    EXPECT_FALSE(r.stalled);
    EXPECT_EQ(r.games, 3);
    EXPECT_EQ(r.whiteWins + r.blackWins, 3);
    EXPECT_EQ(r.singles + r.gammons + r.backgammons, 3);
    EXPECT_EQ(r.invariantViolations, 0) << r.firstViolation;
    EXPECT_GT(r.turns, 3 * 10);
  }
}

TEST(SelfPlay, TheSameSeedPlaysTheSameGames) {
  const SelfPlayResult a = selfplay(7, 2, 2, 1), b = selfplay(7, 2, 2, 1);
  EXPECT_EQ(a.turns, b.turns);
  EXPECT_EQ(a.whiteWins, b.whiteWins);
  EXPECT_EQ(a.gammons, b.gammons);
}

}  // namespace
}  // namespace qv
