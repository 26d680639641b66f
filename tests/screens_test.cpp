// The settings screen with its nickname dialog, the statistics and the results history in the
// simulator, and the log file of whole matches.
#include "game/screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/catalog.h"
#include "cli/selfplay.h"
#include "game/commands.h"
#include "game/logbook.h"
#include "game/mainform.h"
#include "platform/sim/sim.h"
#include "records/files.h"
#include "records/logfile.h"
#include "records/settings.h"
#include "tests/tempdir.h"

namespace qv {
namespace {

// Remembers the sounds, the volumes and the screens the game asked for.
struct ScreenRecorder : FormHooks {
  std::vector<Sound> played;
  std::vector<std::pair<Sound, int>> volumes;
  std::map<std::string, bool> visible;
  bool soundOutput = true;

  void play(Game&, Sound s) override { played.push_back(s); }
  bool setvolume(Game&, Sound s, int percent) override {
    volumes.emplace_back(s, percent);
    return soundOutput;
  }
  void showform(Game&, int form) override { visible[formname(form)] = true; }
  void showcontrol(Game&, const std::string& name, bool v) override { visible[name] = v; }
  int count(Sound s) const { return static_cast<int>(std::count(played.begin(), played.end(), s)); }
};

struct ScreenRig {
  explicit ScreenRig(platform::sim::SimConfig cfg = {}) : sim(cfg), g(sim, hooks) {
    g.scene.pictures = assets::placeholderPictures();
    sim.setKeyHandler([this](char32_t c) { FormKeyPress(g, c); });
    FormCreate(g, platform::Image(160, 25, 0xFF000000u));
    sim.runUntil([&] { return g.s.SplashTicks >= kRevealTick && !g.s.Busy; }, 10'000);
    sim.runFor(50);
    hooks.played.clear();
  }
  void key(char32_t c) {
    sim.queueKey(c);
    sim.processMessages();
    sim.runFor(50);
  }
  void openSettings() {
    key(U'T');
    ASSERT_TRUE(g.screens.SettingsShown);
    hooks.played.clear();
  }
  const std::string& value(SettingRow r) const {
    return g.screens.values[static_cast<std::size_t>(r)];
  }

  platform::sim::SimPlatform sim;
  ScreenRecorder hooks;
  Game g;
};

// ---- Settings rows ----

struct RowCase {
  const char* name;
  int button;
  std::function<void(TGameState&)> prepare;
  std::function<bool(const TGameState&)> expected;
};

void inMatch(TGameState& s) {
  s.GameInProgress = 1;
  s.match.InProgress = 1;
}
void matchOver(TGameState& s) {  // a match just ended: scores still shown, no match in progress
  s.match.InProgress = 0;
  s.match.Score = {3, 1};
}

TEST(SettingsScreen, EveryRowChangesOrIsRefusedByItsGuard) {
  auto none = [](TGameState&) {};
  const RowCase cases[] = {
      {"speed cycles during a match", 3, inMatch,
       [](const TGameState& s) { return s.settings.CheckersSpeed == 0; }},
      {"bar display during a match", 2, inMatch,
       [](const TGameState& s) { return s.settings.BarDisplay == 2; }},
      {"board during a match", 13, inMatch,
       [](const TGameState& s) { return s.settings.Board == 1; }},
      {"checkers type during a match", 14, inMatch,
       [](const TGameState& s) { return s.settings.CheckersType == 2; }},
      {"dice animation during a match", 1, inMatch,
       [](const TGameState& s) { return s.settings.DiceAnimation == 0; }},
      {"show info during a match", 4, inMatch,
       [](const TGameState& s) { return s.settings.ShowInfo == 0; }},
      {"first move during a match", 9, inMatch,
       [](const TGameState& s) { return s.settings.FirstMove == 1; }},
      {"left mouse button during a match", 10, inMatch,
       [](const TGameState& s) { return s.settings.LeftMouseButton == 0; }},
      {"autosave during a match", 12, inMatch,
       [](const TGameState& s) { return s.settings.AutosaveOnExit == 0; }},
      {"log file during a match", 18, inMatch,
       [](const TGameState& s) { return s.settings.LogFile == 1; }},
      {"cube locked in a match", 5, inMatch,
       [](const TGameState& s) { return s.settings.DoublingCube == 1; }},
      {"cube locked in a game outside a match", 5, [](TGameState& s) { s.GameInProgress = 1; },
       [](const TGameState& s) { return s.settings.DoublingCube == 1; }},
      {"cube off between matches", 5, none,
       [](const TGameState& s) { return s.settings.DoublingCube == 0; }},
      {"cube on puts white dice to mouse click", 5,
       [](TGameState& s) {
         s.settings.DoublingCube = 0;
         s.settings.WhiteDice = 1;
       },
       [](const TGameState& s) {
         return s.settings.DoublingCube == 1 && s.settings.WhiteDice == 0;
       }},
      {"crawford locked in a match", 6, inMatch,
       [](const TGameState& s) { return s.settings.CrawfordRule == 1; }},
      {"crawford refused without the cube", 6, [](TGameState& s) { s.settings.DoublingCube = 0; },
       [](const TGameState& s) { return s.settings.CrawfordRule == 1; }},
      {"crawford off between matches", 6, none,
       [](const TGameState& s) { return s.settings.CrawfordRule == 0; }},
      {"jacoby locked in a match", 7, inMatch,
       [](const TGameState& s) { return s.settings.JacobyRule == 0; }},
      {"jacoby refused without the cube", 7, [](TGameState& s) { s.settings.DoublingCube = 0; },
       [](const TGameState& s) { return s.settings.JacobyRule == 0; }},
      {"jacoby on between matches", 7, none,
       [](const TGameState& s) { return s.settings.JacobyRule == 1; }},
      {"backgammon score locked", 19, inMatch,
       [](const TGameState& s) { return s.settings.BackgammonScore == 1; }},
      {"backgammon score off", 19, none,
       [](const TGameState& s) { return s.settings.BackgammonScore == 0; }},
      {"game level locked", 17, inMatch,
       [](const TGameState& s) { return s.settings.GameLevel == 2; }},
      {"game level three to one", 17, [](TGameState& s) { s.settings.GameLevel = 3; },
       [](const TGameState& s) { return s.settings.GameLevel == 1; }},
      {"game level 0 stays", 17, [](TGameState& s) { s.settings.GameLevel = 0; },
       [](const TGameState& s) { return s.settings.GameLevel == 0; }},
      {"match size locked", 8, inMatch, [](const TGameState& s) { return s.match.Length == 3; }},
      {"match size refused while the last score shows", 8, matchOver,
       [](const TGameState& s) { return s.match.Length == 3; }},
      {"match size down refused while the last score shows", 23, matchOver,
       [](const TGameState& s) { return s.match.Length == 3; }},
      {"match size up", 8, none, [](const TGameState& s) { return s.match.Length == 4; }},
      {"match size 64 up is 1", 8, [](TGameState& s) { s.match.Length = 64; },
       [](const TGameState& s) { return s.match.Length == 1; }},
      {"match size 1 down is 64", 23, [](TGameState& s) { s.match.Length = 1; },
       [](const TGameState& s) { return s.match.Length == 64; }},
      {"white dice automatic refused with the cube", 20, none,
       [](const TGameState& s) { return s.settings.WhiteDice == 0; }},
      {"white dice back to mouse click with the cube", 20,
       [](TGameState& s) { s.settings.WhiteDice = 1; },
       [](const TGameState& s) { return s.settings.WhiteDice == 0; }},
      {"white dice automatic without the cube", 20,
       [](TGameState& s) { s.settings.DoublingCube = 0; },
       [](const TGameState& s) { return s.settings.WhiteDice == 1; }},
      {"white dice free during a match", 20,
       [](TGameState& s) {
         inMatch(s);
         s.settings.DoublingCube = 0;
       },
       [](const TGameState& s) { return s.settings.WhiteDice == 1; }},
      {"voice alerts off during a match", 16, inMatch,
       [](const TGameState& s) { return s.settings.VoiceAlerts == 0; }},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenRig r;
    r.openSettings();
    c.prepare(r.g.s);
    r.hooks.played.clear();
    settingsform::buttondown(r.g, c.button);
    EXPECT_TRUE(c.expected(r.g.s));
    // Changed or refused, the press only clicks.
    EXPECT_EQ(r.hooks.played, std::vector<Sound>{Sound::Click});
  }
}

TEST(SettingsScreen, TextsFollowTheValues) {
  ScreenRig r;
  r.openSettings();
  EXPECT_EQ(r.value(SettingRow::CheckersSpeed), "slow");
  EXPECT_EQ(r.value(SettingRow::MatchSize), "3 pts.");
  EXPECT_EQ(r.value(SettingRow::Rating), "1500.00");
  EXPECT_EQ(r.value(SettingRow::Nickname), "tester");
  std::vector<std::string> up;
  for (int i = 0; i < 64; ++i) {
    settingsform::buttondown(r.g, 8);
    up.push_back(r.value(SettingRow::MatchSize));
  }
  EXPECT_EQ(up[60], "64 pts.");
  EXPECT_EQ(up[61], "1 pt.");
  EXPECT_EQ(up[62], "2 pts.");
  EXPECT_EQ(r.g.s.match.Length, 3u);
  // Without the cube the rule buttons hide; their values stay.
  settingsform::buttondown(r.g, 5);
  EXPECT_FALSE(r.g.screens.CubeRulesShown);
  EXPECT_EQ(r.value(SettingRow::CrawfordRule), "enabled");
  // A value outside the listed ones leaves the text as it was.
  r.g.s.settings.BarDisplay = 7;
  settingsform::refresh(r.g);
  EXPECT_EQ(r.value(SettingRow::BarDisplay), "dots");
}

TEST(SettingsScreen, SoundRowsAndVolumeBarsProbeTheOutput) {
  ScreenRig r;
  r.openSettings();
  r.hooks.volumes.clear();             // the volumes given at start-up
  settingsform::sfxMouseDown(r.g, 0);  // the left end: volume 0, the sample still plays
  EXPECT_EQ(r.g.s.settings.SoundFXVolume, 0);
  EXPECT_EQ(r.hooks.volumes.front(), (std::pair{Sound::Click, 0}));
  EXPECT_EQ(r.hooks.count(Sound::Click), 1);
  EXPECT_EQ(r.hooks.volumes.size(), 4u);  // the click, then moves, dice and refusal
  r.hooks.volumes.clear();
  settingsform::valertsMouseDown(r.g, 140);  // outside the bar's 0..100: 75
  EXPECT_EQ(r.g.s.settings.VoiceAlertsVolume, 75);
  EXPECT_EQ(r.hooks.volumes.size(), 7u);
  EXPECT_EQ(r.hooks.count(Sound::Welcome), 1);

  r.hooks.soundOutput = false;  // the sound device goes away
  settingsform::sfxMouseDown(r.g, 50);
  EXPECT_EQ(r.g.s.settings.SoundFX, 0);
  EXPECT_EQ(r.g.s.settings.VoiceAlerts, 0);
  EXPECT_FALSE(r.g.screens.SoundFXBarShown);
  settingsform::buttondown(r.g, 15);  // switching it on fails too
  EXPECT_EQ(r.g.s.settings.SoundFX, 0);
  r.hooks.soundOutput = true;
  settingsform::buttondown(r.g, 15);
  EXPECT_EQ(r.g.s.settings.SoundFX, 1);
}

TEST(SettingsScreen, NicknameResetsTheProfileAndIsWrittenOnClosing) {
  ScreenRig r;
  TGameState& s = r.g.s;
  s.profile.Rating = 1612.5;
  s.profile.Experience = 9;
  r.openSettings();
  // During a game the row is refused with the error sound.
  s.GameInProgress = 1;
  settingsform::buttondown(r.g, 21);
  EXPECT_FALSE(r.g.screens.NicknameOpen);
  EXPECT_EQ(r.hooks.count(Sound::Refuse), 1);
  s.GameInProgress = 0;

  // The same name again changes nothing.
  settingsform::buttondown(r.g, 21);
  ASSERT_TRUE(r.g.screens.NicknameOpen);
  EXPECT_EQ(r.g.screens.NicknameEdit, "tester");
  r.key(13);  // Enter is OK
  EXPECT_FALSE(r.g.screens.NicknameOpen);
  EXPECT_EQ(s.profile.Rating, 1612.5);

  settingsform::buttondown(r.g, 21);
  r.g.screens.NicknameEdit = "Ann\tLee\x01 and a very long tail";
  // The screen cannot close while the dialog is open.
  r.hooks.played.clear();
  r.key(27);
  EXPECT_TRUE(r.g.screens.SettingsShown);
  EXPECT_EQ(r.hooks.count(Sound::Refuse), 0) << "Escape belongs to the dialog";
  settingsform::buttondown(r.g, 11);
  EXPECT_TRUE(r.g.screens.SettingsShown);
  EXPECT_EQ(r.hooks.count(Sound::Refuse), 1);

  nicknameform::SpeedButtonRound1Click(r.g);
  EXPECT_EQ(s.profile.Rating, 1500.0);  // at once
  EXPECT_EQ(s.profile.Experience, 0u);
  EXPECT_EQ(r.value(SettingRow::Nickname), "Ann Lee  and a very ");
  EXPECT_EQ(r.value(SettingRow::Rating), "1500.00");
  EXPECT_EQ(s.HumanName, "tester");
  // Another row's change keeps the name being changed.
  settingsform::buttondown(r.g, 3);
  EXPECT_EQ(r.value(SettingRow::Nickname), "Ann Lee  and a very ");

  r.key(27);  // Escape closes the screen like its button
  EXPECT_FALSE(r.g.screens.SettingsShown);
  EXPECT_FALSE(r.hooks.visible["Form2"]);
  EXPECT_EQ(s.HumanName, "Ann Lee  and a very ");
  const auto user = readFile(s.ExeDir + kNicknameFileName);
  ASSERT_TRUE(user);
  EXPECT_EQ(std::string(user->begin(), user->end()), "Ann Lee  and a very \r\n");
  const SettingsRecord saved = loadSettings(s.ExeDir);
  EXPECT_EQ(saved.rating, 1500.0);
  EXPECT_EQ(saved.settings.CheckersSpeed, 0);
}

TEST(Screens, KeysGoToTheShownScreenOnly) {
  ScreenRig r;
  r.key(U'A');
  ASSERT_TRUE(r.g.screens.StatisticsShown);
  r.key(U'T');  // no command reaches the game screen
  r.key(13);
  EXPECT_FALSE(r.g.screens.SettingsShown);
  EXPECT_FALSE(r.g.s.GameInProgress);
  r.key(27);
  EXPECT_FALSE(r.g.screens.StatisticsShown);
  r.key(U'R');
  ASSERT_TRUE(r.g.screens.HistoryShown);
  EXPECT_EQ(r.g.screens.historyWon.size(), 23u);
  r.key(27);
  EXPECT_FALSE(r.g.screens.HistoryShown);
  r.key(13);
  EXPECT_TRUE(r.g.s.GameInProgress);
}

TEST(StatisticsScreen, CaptionsAndTheFirstRollsFigures) {
  ScreenRig r;
  r.key(13);  // a new game: its opening roll
  ASSERT_TRUE(r.sim.runUntil([&] { return !r.g.s.Busy && !r.g.s.InFlight; }, 30'000));
  r.key(U'A');
  const auto& t = r.g.screens.statistics;
  EXPECT_EQ(t[0][0], " Game");
  EXPECT_EQ(t[1][0], " Single odds ");
  EXPECT_EQ(t[3][0], " Backgammon  odds");
  EXPECT_EQ(t[12][0], " Match");
  EXPECT_EQ(t[11][0], "");
  const TGameState& s = r.g.s;
  // A side that has rolled once shows 50.00 in its shown odds.
  const std::size_t c = s.dice.Rolls[HumanSide] <= 1 ? 3 : 4;
  EXPECT_EQ(t[1][c], "50.00");
  EXPECT_EQ(t[9][1], std::to_string(s.board.Pips[HumanSide]));
  EXPECT_NE(t[1][1].find('.'), std::string::npos);
  EXPECT_EQ(t[1][1].size() - t[1][1].find('.'), 3u);
}

// ---- Log file ----

std::vector<std::string> logLines(const std::string& path) {
  const auto bytes = readFile(path);
  std::vector<std::string> lines;
  if (!bytes) return lines;
  const std::string text(bytes->begin(), bytes->end());
  std::size_t from = 0;
  for (std::size_t crlf; (crlf = text.find("\r\n", from)) != std::string::npos; from = crlf + 2)
    lines.push_back(text.substr(from, crlf - from));
  EXPECT_EQ(from, text.size()) << "every line ends with CR LF";
  return lines;
}

TEST(LogFile, AThreePointMatchFromStartToEnd) {
  test::TempDir tmp;
  // Four games of this seed make one 3-point match, won 3-1.
  const SelfPlayResult res = selfplay(5, 4, 3, 3, {tmp.dir(), true});
  ASSERT_FALSE(res.stalled);
  const std::vector<std::string> lines = logLines(tmp.dir() + kLogFileName);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_TRUE(lines[0].starts_with("******** Match of 3 started at: 12:00:"));
  EXPECT_TRUE(lines[0].ends_with(", 1/1/2026"));
  EXPECT_EQ(lines[1], "tester - Computer");
  const char* scores[] = {"1 - 0", "1 - 1", "2 - 1", "3 - 1"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(lines[2 + k].starts_with("Game finished at: 12:0")) << lines[2 + k];
    EXPECT_TRUE(lines[2 + k].ends_with(", 1/1/2026   " + std::string(scores[k]))) << lines[2 + k];
  }
  EXPECT_TRUE(lines[6].starts_with(">>>>>>>> Match ended at: "));
  EXPECT_TRUE(lines[6].ends_with("   3 - 1"));
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "");
  // The history has the match as its row 1.
  const HistoryTable h = loadhistory(tmp.dir());
  EXPECT_EQ(h.at(1, 2), "3 - 1");
  EXPECT_EQ(h.at(1, 3), "3");
  EXPECT_TRUE(historywon(h, 1));
  EXPECT_EQ(h.at(2, 1), "");
}

TEST(LogFile, NothingWhenOffAndTheDesktopTimeBeforeTheFirstMatch) {
  test::TempDir tmp;
  ASSERT_FALSE(selfplay(5, 1, 1, 1, {tmp.dir(), false}).stalled);
  EXPECT_FALSE(readFile(tmp.dir() + kLogFileName));
  EXPECT_TRUE(readFile(tmp.dir() + kHistoryFileName)) << "the history is written whatever";

  ScreenRig r;
  r.g.s.settings.LogFile = 1;
  const platform::DateTime t{2026, 1, 2, 15, 4, 5, 0};
  writelog(r.g, logtime(r.g, t) + ", " + logdate(r.g, t));
  r.key(U'I');  // the time display: from now on hh:mm:ss
  writelog(r.g, logtime(r.g, t));
  EXPECT_EQ(logLines(r.g.s.ExeDir + kLogFileName),
            (std::vector<std::string>{"3:04:05 PM, 1/2/2026", "15:04:05"}));
}

}  // namespace
}  // namespace qv
