#include "cli/selfplay.h"

#include "assets/catalog.h"
#include "engine/board.h"
#include "game/mainform.h"
#include "game/turn.h"
#include "platform/sim/sim.h"
#include "scene/scene.h"

namespace qv {

namespace {
constexpr std::uint64_t kGameBudgetMs = 6 * 60 * 60 * 1000ull;  // virtual time for one game
}

SelfPlayResult selfplay(std::uint32_t seed, int games, int level, std::uint32_t matchLength,
                        const SelfPlayFiles& files) {
  platform::sim::SimConfig cfg;
  cfg.highResCounter = seed;
  cfg.programDir = files.dir;
  platform::sim::SimPlatform sim(cfg);
  FormHooks hooks;
  Game g(sim, hooks);
  g.scene.pictures = assets::placeholderPictures();
  FormCreate(g, platform::Image(160, 25, 0xFF000000u));
  sim.setKeyHandler([&g](char32_t c) { FormKeyPress(g, c); });  // as the window does
  TGameState& s = g.s;
  s.settings.GameLevel = static_cast<std::uint8_t>(level);
  s.settings.CheckersSpeed = 0;
  if (files.log) s.settings.LogFile = *files.log ? 1 : 0;
  s.match.Length = matchLength;
  s.match.Score = {0, 0};
  s.match.InProgress = 0;

  SelfPlayResult r;
  // After every landing: the sprite table agrees with the board and each side has 15.
  bool flying = false;
  auto watch = [&] {
    if (s.InFlight) {
      flying = true;
    } else if (flying && !s.SceneBusy) {
      flying = false;
      std::string problem = spriteTableProblem(g);
      for (int side : {HumanSide, ComputerSide})
        if (problem.empty() && checkerTotal(s.board, side) != 15)
          problem = "a side does not have 15 checkers";
      if (!problem.empty()) {
        if (r.invariantViolations == 0) r.firstViolation = problem;
        ++r.invariantViolations;
      }
    }
    return false;
  };
  auto runUntil = [&](const std::function<bool()>& done, std::uint64_t budget) {
    return sim.runUntil(
        [&] {
          watch();
          return done();
        },
        budget);
  };
  auto idle = [&] { return !s.Busy && !s.SceneBusy && !s.InFlight; };

  // The start-up sequence.
  runUntil([&] { return s.SplashTicks >= kRevealTick && !s.Busy; }, 60'000);

  while (r.games < games) {
    if (!runUntil([&] { return idle() && !s.GameInProgress && !s.QuestionOpen; }, 60'000)) {
      r.stalled = true;
      break;
    }
    sim.queueKey(U'\r');  // a new game
    if (!runUntil([&] { return s.GameInProgress || s.QuestionOpen; }, 60'000)) {
      r.stalled = true;
      break;
    }
    // Finish it automatically once the program is idle, then wait for the game-over panel.
    if (!runUntil([&] { return (idle() && !s.QuestionOpen) || !s.GameInProgress; }, 600'000)) {
      r.stalled = true;
      break;
    }
    if (s.GameInProgress) sim.queueKey(U'f');
    const bool ended = runUntil(
        [&] {
          if (s.QuestionOpen && s.QuestionCode != qGameOver && idle()) sim.queueKey(U'\r');
          return s.QuestionOpen && s.QuestionCode == qGameOver && idle();
        },
        kGameBudgetMs);
    if (!ended) {
      r.stalled = true;
      break;
    }
    ++r.games;
    const bool whiteWon = s.board.Pips[HumanSide] == 0 && s.board.Bar[HumanSide] == 0;
    (whiteWon ? r.whiteWins : r.blackWins)++;
    const int type = s.cube.Value ? s.match.LastPoints / s.cube.Value : 1;
    (type >= 3 ? r.backgammons : type == 2 ? r.gammons : r.singles)++;
    r.turns += s.dice.Rolls[HumanSide] + s.dice.Rolls[ComputerSide];
    sim.queueKey(U'\r');  // OK on the game-over panel
    runUntil([&] { return !s.QuestionOpen; }, 60'000);
  }
  return r;
}

}  // namespace qv
