// Games and matches: the end of a game and its score, the match and the rating, resignation,
// saved games, the automatic save at exit and its resume.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/match.h"
#include "game/savecommands.h"
#include "records/files.h"
#include "records/savegame.h"
#include "records/settings.h"
#include "tests/turn_support.h"

namespace qv {
namespace {

using platform::MouseButton;
using test::TurnRig;

// A rig whose game knows its folders, in a match of `length` at the given score.
struct MatchRig : TurnRig {
  explicit MatchRig(std::uint32_t length = 3, std::uint32_t human = 0, std::uint32_t computer = 0) {
    g.s.ExeDir = sim.programDir();
    g.s.SystemDir = sim.systemDir();
    g.s.match.Length = length;
    g.s.match.Score = {computer, human};
    g.s.match.InProgress = human + computer > 0;
  }
  // Ends the game in this position with the winner's pips at 0, then acknowledges the panel.
  void endIn(const char* pos, int winner, bool dropped = false) {
    show(pos);
    g.s.GameInProgress = 1;
    calcphases(g.s);
    countpips(g);
    g.s.board.Pips[static_cast<std::size_t>(winner)] = 0;
    g.s.DoubleDropped = dropped;
    endgame(g, false);
  }
  std::vector<std::string> panelLines() {
    std::vector<std::string> out;
    for (const auto& t : board().layer(LastSprite + 1).bitmap().texts()) out.push_back(t.text);
    return out;
  }
};

struct ResultCase {
  const char* name;
  const char* pos;  // the loser's position (the winner has borne off)
  int cube;
  bool backgammonScore, jacoby, dropped;
  const char* line;
};

TEST(GameEnd, ResultTypesAndPoints) {
  const ResultCase cases[] = {
      {"single", "W off:15 | B 6:14 off:1", 1, true, false, false, "Single 1 pt."},
      {"single at cube 4", "W off:15 | B 6:14 off:1", 4, true, false, false, "Single 4 pts."},
      {"gammon", "W off:15 | B 6:15", 1, true, false, false, "Gammon 2 pts."},
      {"backgammon", "W off:15 | B 20:1 6:14", 1, true, false, false, "Backgammon 3 pts."},
      {"backgammon counted as gammon", "W off:15 | B 20:1 6:14", 1, false, false, false,
       "Gammon 2 pts."},
      {"bar means backgammon", "W off:15 | B bar:1 6:14", 2, true, false, false,
       "Backgammon 6 pts."},
      {"Jacoby, cube never turned", "W off:15 | B 6:15", 1, true, true, false, "Single 1 pt."},
      {"Jacoby, cube turned", "W off:15 | B 6:15", 2, true, true, false, "Gammon 4 pts."},
      {"refused double", "W 20:15 | B 6:15", 8, true, false, true, "Single 8 pts."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MatchRig r(64, 0, 0);
    r.g.s.match.InProgress = 1;
    r.g.s.match.GameNumber = 1;
    r.g.s.cube.Value = static_cast<std::uint8_t>(c.cube);
    r.g.s.settings.BackgammonScore = c.backgammonScore;
    r.g.s.settings.JacobyRule = c.jacoby;
    r.endIn(c.pos, HumanSide, c.dropped);
    ASSERT_EQ(r.g.s.QuestionCode, qGameOver);
    const auto lines = r.panelLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Game over");
    EXPECT_EQ(lines[1], "White player wins");
    EXPECT_EQ(lines[2], c.line);
    EXPECT_EQ(r.g.s.GameInProgress, 0);
  }
}

TEST(GameEnd, MatchEndsRatingMovesAndTheScoreIsSavedAtOnce) {
  MatchRig r(3, 2, 0);
  r.g.s.settings.GameLevel = 3;
  r.g.s.match.GameNumber = 3;
  r.endIn("W off:15 | B 6:15", HumanSide);  // a gammon: 4 - 0
  const auto lines = r.panelLines();
  EXPECT_EQ(lines.back(), "and the match 4 - 0");
  EXPECT_EQ(r.g.s.match.InProgress, 0);
  EXPECT_NEAR(r.g.s.profile.Rating, 1517.22, 0.005);
  EXPECT_EQ(r.g.s.profile.Experience, 3u);
  // Written at the game's end, not only at exit.
  const SettingsRecord saved = loadSettings(r.g.s.ExeDir);
  EXPECT_NEAR(saved.rating, 1517.22, 0.005);
  const auto bytes = readFile(r.g.s.ExeDir + "quorvel.dat");
  ASSERT_TRUE(bytes);
  EXPECT_EQ((*bytes)[10], 4);  // the human's score as stored (a finished match loads as 0 - 0)
  // OK on the panel ends the match: scores back to 0.
  SpeedButtonRound11Click(r.g);
  EXPECT_EQ(r.g.s.match.Score, (std::array<std::uint32_t, 2>{0, 0}));

  MatchRig level2(3, 2, 0);
  level2.g.s.settings.GameLevel = 2;
  level2.endIn("W off:15 | B 6:15", HumanSide);
  EXPECT_EQ(level2.g.s.profile.Rating, 1500.0);
  EXPECT_EQ(level2.g.s.profile.Experience, 0u);
}

TEST(Match, ResigningForANewGameStartsItOnlyAfterTheGameOverPanel) {
  MatchRig r(5, 0, 0);
  SpeedButtonRound1Click(r.g);  // a new match
  r.settle();
  ASSERT_EQ(r.g.s.GameInProgress, 1);
  EXPECT_EQ(r.g.s.match.GameNumber, 1);
  // Make sure the human is to move for a calm state, then ask for a new game.
  r.g.s.Busy = 0;
  r.g.s.ComputerPlanStep = 0;
  SpeedButtonRound1Click(r.g);
  ASSERT_EQ(r.g.s.QuestionCode, qResignNew);
  SpeedButtonRound12Click(r.g);  // No: nothing waits
  EXPECT_EQ(r.g.s.Pending, PendingAction::None);
  EXPECT_EQ(r.g.s.GameInProgress, 1);
  SpeedButtonRound1Click(r.g);
  SpeedButtonRound11Click(r.g);  // Yes: the computer wins this game
  EXPECT_EQ(r.g.s.QuestionCode, qGameOver);
  EXPECT_EQ(r.g.s.Pending, PendingAction::NewGame);
  EXPECT_GT(r.g.s.match.Score[ComputerSide], 0u);
  SpeedButtonRound11Click(r.g);  // acknowledged: the new game starts
  r.settle();
  EXPECT_EQ(r.g.s.GameInProgress, 1);
  EXPECT_EQ(r.g.s.match.GameNumber, 2);
  EXPECT_EQ(r.g.s.Pending, PendingAction::None);
}

// "Finish current game" pressed in a game that is already won but not yet ended (as a resumed
// game could be): wherever the game's end falls, the finish ends with it and the program
// answers again.
TEST(Match, FinishingAGameThatIsAlreadyWonEndsWithIt) {
  for (std::uint32_t at = 0; at < 50; at += 5) {
    SCOPED_TRACE(testing::Message() << "F pressed at " << at << " ms");
    MatchRig r;
    r.g.s.settings.SoundFX = 1;
    r.g.s.settings.CheckersSpeed = 2;
    r.humanRolled("W 24:1 off:14 | B off:15", 6, 1);
    r.sim.postAfter(at, [&r] { SpeedButtonRound10Click(r.g); });
    r.sim.runFor(3000);
    EXPECT_EQ(r.g.s.AutoFinish, 0);
    EXPECT_EQ(r.g.s.GameInProgress, 0);
    EXPECT_EQ(r.g.s.QuestionCode, qGameOver);
    EXPECT_EQ(r.g.s.settings.CheckersSpeed, 2);
  }
}

TEST(Match, CrawfordGameIsTheFirstAtMatchPointMinusOne) {
  MatchRig r(5, 2, 4);  // the computer needs one point
  r.g.s.match.InProgress = 1;
  r.g.s.match.GameNumber = 4;
  SpeedButtonRound1Click(r.g);
  r.settle();
  EXPECT_EQ(r.g.s.match.CrawfordGame, 5);
  EXPECT_TRUE(crawfordgame(r.g.s));
  // No double in the Crawford game: the cube press says so.
  r.g.s.Busy = 0;
  r.g.s.ComputerPlanStep = 0;
  r.g.s.HumanToMove = 0;
  r.at(CubeX + 10, CubeRowMiddle + 10);
  EXPECT_EQ(r.g.s.QuestionCode, qCrawford);
}

TEST(SavedGames, SaveAndLoadOutsideAMatch) {
  MatchRig r;
  r.humanRolled("W 3:1 10:1 24:13 | B 9:2 17:2 6:11", 6, 1);
  const std::string path = r.sim.programDir() + "Saved/one.sav";
  r.sim.saveAnswers.push_back(path);
  SpeedButtonRound5Click(r.g);
  ASSERT_EQ(r.sim.saveDialogs.size(), 1u);
  EXPECT_EQ(r.sim.saveDialogs[0].defaultExt, "sav");
  EXPECT_TRUE(std::filesystem::is_directory(r.sim.programDir() + "Saved"));
  ASSERT_TRUE(readSavedGame(path));

  // Loading while a game is in progress asks to resign first; during a match it is refused.
  r.g.s.match.InProgress = 1;
  r.g.s.GameInProgress = 0;
  SpeedButtonRound4Click(r.g);
  EXPECT_EQ(r.g.s.QuestionCode, qMatchInProgress);
  SpeedButtonRound11Click(r.g);
  EXPECT_TRUE(r.sim.openDialogs.empty());

  r.g.s.match.InProgress = 0;
  r.show(test::kStart);
  r.sim.openAnswers.push_back(path);
  SpeedButtonRound4Click(r.g);
  r.settle();
  EXPECT_EQ(r.sim.openDialogs.back().title, "Load a game");
  EXPECT_EQ(r.g.s.GameInProgress, 1);
  EXPECT_EQ(r.count(10), 1);
  EXPECT_EQ(r.g.s.dice.Remaining, (std::array<std::uint8_t, 4>{6, 1, 0, 0}));
  EXPECT_EQ(r.g.s.dice.Rolls, (std::array<std::uint16_t, 2>{1, 1}));

  // An invalid file leaves the game alone.
  ASSERT_TRUE(writeFileAtomic(r.sim.programDir() + "bad.sav", std::string(58, '\x20')));
  r.g.s.GameInProgress = 0;
  r.sim.openAnswers.push_back(r.sim.programDir() + "bad.sav");
  SpeedButtonRound4Click(r.g);
  EXPECT_EQ(r.count(10), 1);
  EXPECT_EQ(r.g.s.Busy, 0);
}

TEST(AutoSave, ExitDuringAMatchSavesAndTheNextStartResumes) {
  MatchRig r(5, 1, 2);
  r.humanRolled("W 3:1 10:1 24:13 | B 9:2 17:2 6:11", 6, 1);
  r.press(10, MouseButton::Right);  // a move after the roll: the save keeps the roll's position
  SpeedButtonRound2Click(r.g);
  EXPECT_TRUE(r.sim.quitting());
  const auto saved = readSavedGame(r.g.s.SystemDir + "kelmi.dlg");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->counts[10], 1);
  EXPECT_EQ(saved->die1, 6);
  // The farewell faded to 76, and the settings were written.
  EXPECT_EQ(r.g.scene.farewell->layer(0).alpha(), 76);
  EXPECT_EQ(r.g.scene.farewell->layer(0).bitmap().texts().back().text, "Bye bye, Player");
  EXPECT_EQ(loadSettings(r.g.s.ExeDir).score[ComputerSide], 2u);

  // A second copy of the game resumes it as game 1 of the stored match.
  MatchRig next(5, 1, 2);
  next.g.s.ExeDir = r.g.s.ExeDir;
  next.g.s.SystemDir = r.g.s.SystemDir;
  ASSERT_TRUE(resumeautosave(next.g));
  EXPECT_EQ(next.g.s.GameInProgress, 1);
  EXPECT_EQ(next.g.s.match.GameNumber, 1);
  EXPECT_EQ(next.count(10), 1);
  EXPECT_EQ(next.g.s.dice.Rolls, (std::array<std::uint16_t, 2>{1, 1}));
  // Acknowledging "Game loaded" deletes the file.
  askquestion(next.g, qGameLoaded, ' ', "Game loaded", "Resume your last play", "", "", 1);
  SpeedButtonRound11Click(next.g);
  EXPECT_FALSE(std::filesystem::exists(next.g.s.SystemDir + "kelmi.dlg"));

  // While a file is there, exiting during a game asks to resign instead of overwriting it.
  MatchRig third(5, 1, 2);
  third.humanRolled(test::kStart, 3, 1);
  ASSERT_TRUE(writeSavedGame(third.g.s.SystemDir + "kelmi.dlg", *saved));
  SpeedButtonRound2Click(third.g);
  EXPECT_EQ(third.g.s.QuestionCode, qResignExit);
  EXPECT_FALSE(third.sim.quitting());
}

TEST(Match, AFinishedMatchNeverComesBackAfterAKill) {
  // The computer wins 3-1: the settings file is written while the game-over panel is up. A start
  // from that file (the program killed before OK) finds no match in progress.
  MatchRig r(3, 1, 2);
  r.g.s.settings.GameLevel = 3;
  r.endIn("W 19:14 off:1 | B 1:1 off:14", ComputerSide);
  ASSERT_EQ(r.g.s.match.Score[ComputerSide], 3u);
  const SettingsRecord stored = loadSettings(r.g.s.ExeDir);
  EXPECT_EQ(stored.score, (std::array<std::uint32_t, 2>{0, 0}));
  EXPECT_FALSE(stored.matchInProgress);
  EXPECT_EQ(stored.experience, 3u);
}

TEST(Match, ALoadedGameIsNeverTheCrawfordGame) {
  // The last match ended in its Crawford game (game 3); a loaded game stands alone.
  MatchRig r;
  r.g.s.match.InProgress = 0;
  r.g.s.match.GameNumber = 3;
  r.g.s.match.CrawfordGame = 3;
  EXPECT_FALSE(crawfordgame(r.g.s));
  r.humanRolled(test::kStart, 3, 1);
  r.g.s.HumanToMove = 0;  // before the human's roll the cube may be pressed
  r.at(CubeX + 10, CubeRowMiddle + 10);
  EXPECT_EQ(r.g.s.QuestionCode, qHumanDoubles);
}

TEST(Match, ATakenDoubleIsSaved) {
  MatchRig r;
  r.humanRolled(test::kStart, 3, 1);
  r.g.s.HumanToMove = 0;
  r.at(CubeX + 10, CubeRowMiddle + 10);
  ASSERT_EQ(r.g.s.QuestionCode, qHumanDoubles);
  SpeedButtonRound11Click(r.g);  // the computer takes at the start
  r.settle();
  ASSERT_EQ(r.g.s.cube.Value, 2);
  const std::string path = r.sim.programDir() + "Saved/doubled.sav";
  r.sim.saveAnswers.push_back(path);
  SpeedButtonRound5Click(r.g);
  const auto saved = readSavedGame(path);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->cubeValue, 2);
  EXPECT_EQ(saved->cubeOwner, ComputerSide);
}

TEST(AutoSave, AMatchHasOneCrawfordGameAcrossARestart) {
  // X during the Crawford game (game 3 of a 3-point match at 2-1), then a new start.
  MatchRig r(3, 2, 1);
  r.g.s.match.GameNumber = 3;
  r.g.s.match.CrawfordGame = 3;
  r.humanRolled(test::kStart, 3, 1);
  SpeedButtonRound2Click(r.g);
  ASSERT_TRUE(r.sim.quitting());

  MatchRig next(3, 2, 1);
  next.g.s.ExeDir = r.g.s.ExeDir;
  next.g.s.SystemDir = r.g.s.SystemDir;
  ASSERT_TRUE(resumeautosave(next.g));
  EXPECT_EQ(next.g.s.match.GameNumber, 3);
  EXPECT_TRUE(crawfordgame(next.g.s));  // the resumed game is still the Crawford game
  askquestion(next.g, qGameLoaded, ' ', "Game loaded", "Resume your last play", "", "", 1);
  SpeedButtonRound11Click(next.g);
  EXPECT_FALSE(std::filesystem::exists(next.g.s.SystemDir + kMatchStateName));
  // The computer wins it (2-2); the next game is not a Crawford game.
  next.endIn("W 19:14 off:1 | B 1:1 off:14", ComputerSide);
  SpeedButtonRound11Click(next.g);
  SpeedButtonRound1Click(next.g);
  next.settle();
  EXPECT_EQ(next.g.s.match.GameNumber, 4);
  EXPECT_FALSE(crawfordgame(next.g.s));
}

TEST(AutoSave, TheSessionEndSavesWithoutQuestions) {
  struct Case {
    const char* name;
    bool inMatch;
    bool saved;
  };
  for (const Case& c :
       {Case{"a match game is kept", true, true}, Case{"a loaded game is not", false, false}}) {
    SCOPED_TRACE(c.name);
    MatchRig r(5, 1, 2);
    r.g.s.match.InProgress = c.inMatch;
    r.sim.setSessionEndHandler([&r] { sessionend(r.g); });
    r.humanRolled("W 3:1 10:1 24:13 | B 9:2 17:2 6:11", 6, 1);
    r.sim.queueSessionEnd(10);
    r.sim.runFor(100);
    EXPECT_TRUE(r.sim.quitting());
    EXPECT_EQ(r.g.s.QuestionOpen, 0);
    EXPECT_EQ(std::filesystem::exists(r.g.s.SystemDir + kAutoSaveName), c.saved);
    EXPECT_TRUE(std::filesystem::exists(r.g.s.ExeDir + kSettingsFileName));
  }
}

}  // namespace
}  // namespace qv
