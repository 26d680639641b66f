// The main window in the simulator: its start-up, the start-up sequence tick by tick, the keys
// and the commands of the game screen.
#include "game/mainform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/catalog.h"
#include "engine/board.h"
#include "engine/dice.h"
#include "engine/rules.h"
#include "game/commands.h"
#include "game/turn.h"
#include "platform/sim/sim.h"
#include "records/files.h"
#include "records/savegame.h"
#include "records/settings.h"
#include "scene/scene.h"
#include "tests/positions.h"

namespace qv {
namespace {

using platform::MouseAction;
using platform::MouseButton;
using platform::MouseEvent;

// Remembers what the game asked of the window.
struct WindowRecorder : FormHooks {
  struct Control {
    int x = -1, y = -1;
    bool visible = false;
  };
  std::map<std::string, Control> controls;
  std::vector<int> progress;
  std::vector<std::string> calls;
  int clicks = 0;

  void placecontrol(Game&, const std::string& name, int x, int y) override {
    controls[name].x = x;
    controls[name].y = y;
  }
  void showcontrol(Game&, const std::string& name, bool visible) override {
    controls[name].visible = visible;
  }
  void setprogress(Game&, int percent) override { progress.push_back(percent); }
  void play(Game&, Sound s) override {
    if (s == Sound::Click) ++clicks;
  }
  void showform(Game&, int form) override { calls.push_back("form " + std::to_string(form)); }
  // The volumes are given out once, the click's first.
  bool setvolume(Game&, Sound s, int) override {
    if (s == Sound::Click) calls.push_back("volumes");
    return true;
  }
};

// The program's start-up on the simulator, with placeholder pictures.
struct FormRig {
  explicit FormRig(platform::sim::SimConfig cfg = {}) : sim(cfg), g(sim, hooks) {
    g.scene.pictures = assets::placeholderPictures();
    sim.setKeyHandler([this](char32_t c) { FormKeyPress(g, c); });  // as the window does
  }

  void create() { FormCreate(g, platform::Image(160, 25, 0xFF000000u)); }
  // Runs until Timer1 has ticked `ticks` times in all.
  void tickTo(int ticks) {
    ASSERT_TRUE(
        sim.runUntil([&] { return g.s.SplashTicks >= std::min(ticks, kRevealTick); }, 10'000));
    if (ticks == kStartupTicks) {
      ASSERT_TRUE(sim.runUntil([&] { return g.s.Busy == 0; }, 1'000));
    }
  }
  // FormCreate and the whole start-up sequence.
  void start() {
    create();
    tickTo(kStartupTicks);
    sim.runFor(50);
  }

  void key(char32_t c) {
    sim.queueKey(c);
    settle();
  }
  // A left press on the top checker of a point, then everything it started runs to rest.
  void press(int point, MouseButton button = MouseButton::Left) {
    const int slot = g.s.SlotPoint[static_cast<std::size_t>(point)];
    const int y = slot <= 12 ? 100 : 500;
    sim.queueMouse(*g.scene.board, MouseEvent{MouseAction::Down, button, {}, slotX(slot) + 25, y});
    settle();
  }
  void settle() {
    sim.processMessages();
    sim.runUntil([this] { return !g.s.InFlight && !g.s.SceneBusy && !g.s.PlanStepInFlight; },
                 30'000);
    sim.runFor(20);
  }

  // The human has rolled d1-d2 in the starting position of a match game.
  void humanRolled(int d1, int d2) {
    TGameState& s = g.s;
    s.GameInProgress = 1;
    s.match.InProgress = 1;
    s.HumanToMove = 1;
    s.board = test::position(test::kStart);
    rebuildscene(g, true);
    s.dice.Die1 = static_cast<std::uint8_t>(d1);
    s.dice.Die2 = static_cast<std::uint8_t>(d2);
    setremaining(s.dice);
    takesnapshot(s);
    calcphases(s);
  }

  int count(int point) const { return g.s.board.PointCount[static_cast<std::size_t>(point)]; }
  const WindowRecorder::Control& control(const std::string& name) { return hooks.controls[name]; }

  platform::sim::SimPlatform sim;
  WindowRecorder hooks;
  Game g;
};

std::vector<platform::LayeredView*> gameViews(Game& g) {
  return {g.scene.board,        g.scene.computerCount, g.scene.humanCount, g.scene.hint,
          g.scene.computerName, g.scene.humanName,     g.scene.score};
}

const std::vector<std::string>& buttonNames() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> v;
    for (int n = 1; n <= 21; ++n)
      if (n != 11 && n != 12) v.push_back("SpeedButtonRound" + std::to_string(n));
    return v;
  }();
  return kNames;
}

// ---- Start-up ----

TEST(MainFormStartup, SplashProgressThenTheGameScreenThenTheBoardAnswers) {
  FormRig r;
  r.create();
  EXPECT_EQ(r.g.s.Busy, 1);
  EXPECT_TRUE(r.control("Image2").visible);
  EXPECT_TRUE(r.control("Gauge1").visible);
  EXPECT_FALSE(r.control("Image1").visible);
  for (const std::string& b : buttonNames()) EXPECT_FALSE(r.control(b).visible) << b;
  for (platform::LayeredView* v : gameViews(r.g)) EXPECT_FALSE(v->visible()) << v->name();

  std::vector<int> expected{0};
  for (int tick = 1; tick <= 35; ++tick) {
    r.tickTo(tick);
    expected.push_back(tick * 3 > 100 ? 100 : tick * 3);
    ASSERT_EQ(r.hooks.progress, expected) << "after tick " << tick;
    EXPECT_FALSE(r.control("Image1").visible) << "after tick " << tick;
    EXPECT_FALSE(r.g.scene.board->visible()) << "after tick " << tick;
  }
  EXPECT_EQ(r.hooks.progress[34], 100);  // tick 34: 102 clamped

  r.tickTo(36);  // the game screen shows; the board does not answer yet
  EXPECT_FALSE(r.control("Image2").visible);
  EXPECT_FALSE(r.control("Gauge1").visible);
  EXPECT_TRUE(r.control("Image1").visible);
  for (const std::string& b : buttonNames()) EXPECT_TRUE(r.control(b).visible) << b;
  for (platform::LayeredView* v : gameViews(r.g)) EXPECT_TRUE(v->visible()) << v->name();
  EXPECT_EQ(r.g.s.Busy, 1);
  EXPECT_EQ(r.g.scene.board->layer(FirstSprite).alpha(), 0);

  r.tickTo(37);
  EXPECT_EQ(r.g.s.Busy, 0);
  EXPECT_FALSE(r.sim.timerEnabled(r.g.timers.Timer1));
  EXPECT_TRUE(r.sim.timerEnabled(r.g.timers.Timer2));
  EXPECT_EQ(r.g.s.HintText, "Welcome !");
  for (int l = FirstSprite; l <= LastSprite; ++l)
    EXPECT_EQ(r.g.scene.board->layer(l).alpha(), 255) << "checker layer " << l;
  // A fresh board: the starting position and a throw of the dice, but no game.
  EXPECT_EQ(r.g.s.GameInProgress, 0);
  EXPECT_EQ(r.count(12), 5);
  EXPECT_EQ(r.count(6), 5);
  EXPECT_EQ(spriteTableProblem(r.g), "");
  EXPECT_EQ(r.hooks.progress.size(), 37u);
  EXPECT_FALSE(r.g.s.QuestionOpen);
}

struct LayoutCase {
  int width, height;
  int boardX, boardY;    // Image321
  int splashX, splashY;  // Image2
  int gaugeX, gaugeY;    // Gauge1
  int exitX, exitY;      // SpeedButtonRound2
  int humanCountX;       // Image323, at the board's y + 612
};

TEST(MainFormStartup, EveryControlIsPlacedFromTheCentredBackground) {
  const LayoutCase cases[] = {
      {1024, 768, 133, 84, 112, 84, 412, 584, 809, 24, 824},
      {1280, 1024, 261, 212, 240, 212, 540, 712, 937, 152, 952},
      {1025, 769, 133, 84, 112, 84, 412, 584, 809, 24, 824},  // halves truncate
      {1920, 1080, 581, 240, 560, 240, 860, 740, 1257, 180, 1272},
  };
  for (const LayoutCase& c : cases) {
    platform::sim::SimConfig cfg;
    cfg.screen = {c.width, c.height, 32};
    FormRig r(cfg);
    r.create();
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(r.g.scene.board->x(), c.boardX);
    EXPECT_EQ(r.g.scene.board->y(), c.boardY);
    EXPECT_EQ(r.control("Image1").x, c.boardX - 133);
    EXPECT_EQ(r.control("Image2").x, c.splashX);
    EXPECT_EQ(r.control("Image2").y, c.splashY);
    EXPECT_EQ(r.control("Gauge1").x, c.gaugeX);
    EXPECT_EQ(r.control("Gauge1").y, c.gaugeY);
    EXPECT_EQ(r.control("SpeedButtonRound2").x, c.exitX);
    EXPECT_EQ(r.control("SpeedButtonRound2").y, c.exitY);
    EXPECT_EQ(r.g.scene.humanCount->x(), c.humanCountX);
    EXPECT_EQ(r.g.scene.humanCount->y(), c.boardY + 612);
    // The question panel's buttons lie on the board.
    const auto& panel = r.control("Panel1");
    EXPECT_GE(panel.x, c.boardX);
    EXPECT_LE(panel.x + kPanel1Width, c.boardX + 758);
    EXPECT_GE(panel.y, c.boardY);
    EXPECT_LE(panel.y + 44, c.boardY + 600);
    for (const std::string& b : buttonNames()) EXPECT_GE(r.control(b).x, 0) << b << " placed";
  }
}

TEST(MainFormStartup, ReadsTheSettingsAndTheNicknameOfTheProgramFolder) {
  FormRig r;
  SettingsRecord stored;
  stored.settings.FlipSides = 1;
  stored.settings.CheckersType = 2;
  stored.settings.Board = 1;
  stored.matchLength = 7;
  stored.score = {2, 1};
  ASSERT_TRUE(saveini(r.sim.programDir(), stored));
  ASSERT_TRUE(saveuser(r.sim.programDir(), "Ana"));
  r.start();
  const TGameState& s = r.g.s;
  EXPECT_EQ(s.ExeDir, r.sim.programDir());
  EXPECT_EQ(s.SystemDir, r.sim.systemDir());
  EXPECT_EQ(s.HumanName, "Ana");
  EXPECT_EQ(s.match.Length, 7u);
  EXPECT_EQ(s.match.InProgress, 1);
  EXPECT_EQ(s.SlotPoint[1], 1);  // flipped: slot 1 shows point 1
  EXPECT_EQ(r.g.scene.board->layer(FirstSprite).picture(), checkerPicture(2, HumanSide));
  EXPECT_EQ(r.g.scene.board->bitmap().picture(), boardPicture(1));
  EXPECT_EQ(r.hooks.calls, std::vector<std::string>{"volumes"});
}

// Folders standing at the names of its files read as missing files: the program starts.
TEST(MainFormStartup, StartsWhenItsFilesAreFolders) {
  FormRig r;
  const std::string dir = r.sim.programDir();
  for (const std::string name : {"quorvel.dat", "user.txt", kHelpPageName})
    std::filesystem::create_directory(dir + name);
  std::filesystem::create_directory(r.sim.systemDir() + kAutoSaveName);
  r.start();
  EXPECT_EQ(r.g.s.Busy, 0);
  EXPECT_EQ(r.g.s.GameInProgress, 0);
  EXPECT_EQ(r.g.s.match.Length, 3u);
  EXPECT_EQ(r.g.s.HumanName, r.sim.userName().empty() ? "Player" : r.sim.userName());
  EXPECT_FALSE(installhelppage(dir, "<html>help</html>"));
}

// Writes cut short leave temporaries beside the files; the next start removes them, only them.
TEST(MainFormStartup, RemovesTheTemporariesOfInterruptedWrites) {
  FormRig r;
  const std::string dir = r.sim.programDir(), sys = r.sim.systemDir();
  const std::vector<std::string> ours = {dir + "quorvel.dat.a1B2c3", dir + "user.txt.Zq09xY",
                                         dir + std::string(kHelpPageName) + ".Kk3j2H",
                                         sys + "kelmi.dlg.TTt9a0"};
  const std::vector<std::string> others = {dir + "quorvel.dat.backup1", sys + "kelmi.dlg.bak",
                                           dir + "kelmi.dlg.a1B2c3", sys + "my.sav.a1B2c3"};
  for (const auto& f : ours) std::ofstream(f) << "half";
  for (const auto& f : others) std::ofstream(f) << "keep";
  r.create();
  for (const auto& f : ours) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  for (const auto& f : others) EXPECT_TRUE(std::filesystem::exists(f)) << f;
}

TEST(MainFormStartup, TheBoardIgnoresPressesUntilTheSequenceHasEnded) {
  FormRig r;
  TTurnSnapshot saved;
  const TBoard start = test::position(test::kStart);
  saved.counts = start.PointCount;
  saved.owners = start.PointOwner;
  saved.die1 = 3;
  saved.die2 = 1;
  saved.humanToMove = 1;
  saved.cubeEnabled = 1;
  const std::string autosave = r.sim.systemDir() + kAutoSaveName;
  ASSERT_TRUE(writeSavedGame(autosave, saved));
  r.create();
  ASSERT_EQ(r.g.s.GameInProgress, 1) << "the game saved at the last exit is resumed";

  r.tickTo(20);
  r.key(U'c');  // commands wait too
  r.tickTo(36);
  r.press(17);
  EXPECT_EQ(r.count(17), 3);
  EXPECT_EQ(r.g.s.settings.CheckersType, 1);

  r.tickTo(37);
  ASSERT_TRUE(r.g.s.QuestionOpen);
  EXPECT_EQ(r.g.s.QuestionCode, qGameLoaded);
  r.key(U'\r');  // OK
  EXPECT_FALSE(r.g.s.QuestionOpen);
  EXPECT_FALSE(std::filesystem::exists(autosave));

  r.press(17);  // the same press now plays the 3
  EXPECT_EQ(r.count(17), 2);
  EXPECT_EQ(r.count(20), 1);
}

// ---- Keyboard ----

struct KeyCase {
  char32_t key;
  bool game;  // a game of a match is in progress, the human has rolled 3-1
  std::function<void(FormRig&)> prepare;
  std::function<bool(FormRig&)> reached;  // the command has run
  int clicks = 1;                         // the common start's click
};

std::vector<KeyCase> keyCases() {
  auto noPrep = [](FormRig&) {};
  auto opened = [](const std::string& prefix) {
    return [prefix](FormRig& r) {
      return r.sim.shellOpened.size() == 1 && r.sim.shellOpened[0].starts_with(prefix);
    };
  };
  auto form = [](int n) {
    return [n](FormRig& r) {
      return r.hooks.calls == std::vector<std::string>{"volumes", "form " + std::to_string(n)};
    };
  };
  auto question = [](int code) {
    return [code](FormRig& r) { return r.g.s.QuestionOpen && r.g.s.QuestionCode == code; };
  };
  return {
      {8, true, [](FormRig& r) { r.press(17); },
       [](FormRig& r) { return r.count(17) == 3 && r.count(20) == 0; }},
      {U'M', true, noPrep,
       [](FormRig& r) {
         // The computer plays the whole roll for the human.
         return r.sim.runUntil([&] { return !r.g.s.Busy && r.g.s.HumanPlanStep == 0; }, 30'000) &&
                !diceleft(r.g.s) &&
                r.g.s.board.PointCount != test::position(test::kStart).PointCount;
       }},
      {13, false, noPrep, [](FormRig& r) { return r.g.s.GameInProgress == 1; }},
      {U'S', false, noPrep, [](FormRig& r) { return r.g.s.settings.FlipSides == 1; }},
      {U'L', false, noPrep, [](FormRig& r) { return r.sim.openDialogs.size() == 1; }},
      {U'V', true, noPrep, [](FormRig& r) { return r.sim.saveDialogs.size() == 1; }},
      {U'C', false, noPrep, [](FormRig& r) { return r.g.s.settings.CheckersType == 2; }},
      // The finish first plays the human's roll with "Suggest moves", which clicks as well.
      {U'F', true, noPrep, [](FormRig& r) { return r.g.s.AutoFinish == 1; }, 2},
      {U'P', true, noPrep, question(qResignStop)},
      {U'T', false, noPrep, form(kSettingsForm)},
      {U'H', false, noPrep, opened("file:///")},
      {U'Z', false, noPrep, [](FormRig& r) { return r.sim.minimized == 1; }},
      {U'X', false, noPrep,
       [](FormRig& r) { return r.sim.quitting() && !r.g.scene.board->visible(); }},
      {U'W', false, noPrep, opened("https://")},
      // The version check is not there yet: the button only clicks.
      {U'U', false, noPrep, [](FormRig& r) { return r.hooks.calls.size() == 1; }},
      {U'R', false, noPrep, form(kHistoryForm)},
      {U'I', false, noPrep, question(qTime)},
      {U'E', false, noPrep, opened("mailto:")},
      {U'A', false, noPrep, form(kStatisticsForm)},
  };
}

TEST(Keyboard, EveryCommandKeyInEitherCaseGivesItsCommand) {
  for (const KeyCase& c : keyCases()) {
    const bool letter = c.key >= U'A' && c.key <= U'Z';
    for (const char32_t k :
         letter ? std::vector<char32_t>{c.key, c.key + 32} : std::vector{c.key}) {
      SCOPED_TRACE("key " + std::to_string(static_cast<int>(k)));
      FormRig r;
      r.start();
      if (c.game) r.humanRolled(3, 1);
      c.prepare(r);
      r.hooks.clicks = 0;
      r.key(k);
      EXPECT_TRUE(c.reached(r));
      EXPECT_EQ(r.hooks.clicks, c.clicks) << "the click of the command's common start";
    }
  }
}

TEST(Keyboard, OtherKeysDoNothing) {
  for (const char32_t k : {U'q', U'B', U'1', U' ', U'\x1b', U'n', U'\t', U'é'}) {
    SCOPED_TRACE("key " + std::to_string(static_cast<int>(k)));
    FormRig r;
    r.start();
    r.humanRolled(3, 1);
    const TGameState before = r.g.s;
    r.key(k);
    EXPECT_EQ(r.hooks.clicks, 0);
    EXPECT_FALSE(r.g.s.QuestionOpen);
    EXPECT_EQ(r.g.s.board.PointCount, before.board.PointCount);
    EXPECT_EQ(r.g.s.settings.CheckersType, before.settings.CheckersType);
    EXPECT_EQ(r.g.s.settings.FlipSides, before.settings.FlipSides);
    EXPECT_EQ(r.sim.shellOpened.size(), 0u);
  }
}

TEST(Keyboard, WithAQuestionOpenEnterAndSpaceSayYesEscapeAndNSayNo) {
  struct Case {
    char32_t key;
    bool yes;
  };
  for (const Case c :
       {Case{13, true}, Case{U' ', true}, Case{27, false}, Case{U'n', false}, Case{U'N', false}}) {
    SCOPED_TRACE("key " + std::to_string(static_cast<int>(c.key)));
    FormRig r;
    r.start();
    r.humanRolled(3, 1);
    r.key(U'p');  // "Do you want to resign?"
    ASSERT_EQ(r.g.s.QuestionCode, qResignStop);
    r.key(c.key);
    if (c.yes) {
      // Resigned: the game is over and its result is shown; no new game was started.
      EXPECT_EQ(r.g.s.GameInProgress, 0);
      EXPECT_TRUE(r.g.s.QuestionOpen);
      EXPECT_EQ(r.g.s.QuestionCode, qGameOver);
    } else {
      EXPECT_EQ(r.g.s.GameInProgress, 1);
      EXPECT_FALSE(r.g.s.QuestionOpen);
    }
  }
}

TEST(Keyboard, EnterClosesANoticeWithoutStartingANewGame) {
  FormRig r;
  r.start();
  r.key(U'i');  // the time
  ASSERT_EQ(r.g.s.QuestionCode, qTime);
  r.key(13);
  EXPECT_FALSE(r.g.s.QuestionOpen);
  EXPECT_EQ(r.g.s.GameInProgress, 0);
  r.key(13);  // now it is the new-game key
  EXPECT_EQ(r.g.s.GameInProgress, 1);
}

TEST(Keyboard, DAsksToDoubleOnlyDuringAGame) {
  {
    FormRig r;
    r.start();
    r.key(U'd');
    EXPECT_EQ(r.g.s.CubeClicked, 0);
    EXPECT_FALSE(r.g.s.QuestionOpen);
    // The next board press is an ordinary one: with no game it does nothing.
    r.press(17);
    EXPECT_FALSE(r.g.s.QuestionOpen);
    EXPECT_EQ(r.count(17), 3);
  }
  {
    FormRig r;
    r.start();
    r.humanRolled(3, 1);
    r.g.s.HumanToMove = 0;  // the computer has played; the human has not rolled yet
    r.key(U'D');
    EXPECT_EQ(r.g.s.CubeClicked, 0);
    EXPECT_TRUE(r.g.s.QuestionOpen);
    EXPECT_EQ(r.g.s.QuestionCode, qHumanDoubles);
  }
}

// ---- Commands of the game screen ----

TEST(Commands, FlipSidesKeepsEveryCheckerOnItsPoint) {
  FormRig r;
  r.start();
  r.humanRolled(3, 1);
  r.g.s.board = test::position("W 1:1 5:2 12:4 17:3 19:4 bar:1 | B 24:2 13:4 8:3 6:5 off:1");
  rebuildscene(r.g, true);
  const TBoard before = r.g.s.board;
  const std::uint8_t slotOf12 = r.g.s.SlotPoint[12];

  r.key(U's');
  EXPECT_EQ(r.g.s.settings.FlipSides, 1);
  EXPECT_EQ(r.g.s.board.PointCount, before.PointCount);
  EXPECT_EQ(r.g.s.board.PointOwner, before.PointOwner);
  EXPECT_EQ(r.g.s.board.Bar, before.Bar);
  EXPECT_EQ(r.g.s.board.Off, before.Off);
  EXPECT_NE(r.g.s.SlotPoint[12], slotOf12) << "point 12 is drawn elsewhere";
  EXPECT_EQ(spriteTableProblem(r.g), "") << "every checker stands in its point's new slot";
  EXPECT_EQ(loadSettings(r.g.s.ExeDir).settings.FlipSides, 1) << "written at once";
  EXPECT_EQ(r.g.s.Busy, 0);
  for (int l = FirstSprite; l <= LastSprite; ++l)
    EXPECT_EQ(r.g.scene.board->layer(l).alpha(), 255) << "faded in again";

  r.key(U'S');
  EXPECT_EQ(r.g.s.SlotPoint[12], slotOf12);
  EXPECT_EQ(r.g.s.board.PointCount, before.PointCount);
  EXPECT_EQ(spriteTableProblem(r.g), "");
}

TEST(Commands, ChangeCheckersThreeTimesReturnsToTheFirstType) {
  FormRig r;
  r.start();
  const TBoard before = r.g.s.board;
  const int first = r.g.s.settings.CheckersType;
  for (int i = 1; i <= 3; ++i) {
    r.key(U'c');
    const int type = r.g.s.settings.CheckersType;
    EXPECT_EQ(type, (first + i) % 3);
    for (int l = FirstSprite; l <= LastSprite; ++l) {
      const int side = r.g.scene.CheckerSprites[static_cast<std::size_t>(l)].Side;
      EXPECT_EQ(r.g.scene.board->layer(l).picture(), checkerPicture(type, side)) << "layer " << l;
    }
  }
  EXPECT_EQ(r.g.s.settings.CheckersType, first);
  EXPECT_EQ(r.g.s.board.PointCount, before.PointCount);
  EXPECT_EQ(r.g.s.SceneBusy, 0);
}

TEST(Commands, OnlyClickWhileTheProgramIsBusyOrAsks) {
  struct Case {
    const char* what;
    std::function<void(TGameState&)> block;
  };
  const Case cases[] = {
      {"flight", [](TGameState& s) { s.InFlight = 1; }},
      {"scene", [](TGameState& s) { s.SceneBusy = 1; }},
      {"busy", [](TGameState& s) { s.Busy = 1; }},
      {"finish", [](TGameState& s) { s.AutoFinish = 1; }},
      {"question", [](TGameState& s) { s.QuestionOpen = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormRig r;
    r.start();
    c.block(r.g.s);
    for (const char32_t k : {U'c', U's', U'h', U'w', U'z', U't'}) FormKeyPress(r.g, k);
    EXPECT_EQ(r.hooks.clicks, 6);
    EXPECT_EQ(r.g.s.settings.CheckersType, 1);
    EXPECT_EQ(r.g.s.settings.FlipSides, 0);
    EXPECT_TRUE(r.sim.shellOpened.empty());
    EXPECT_EQ(r.sim.minimized, 0);
    EXPECT_EQ(r.hooks.calls, std::vector<std::string>{"volumes"});
  }
}

TEST(Commands, HelpOpensThePageInTheProgramFolderAsAFileAddress) {
  platform::sim::SimConfig cfg;
  const std::string dir =
      (std::filesystem::temp_directory_path() / "quorvel test #1 %ü").string() + "/";
  std::filesystem::create_directories(dir);
  cfg.programDir = dir;
  {
    FormRig r(cfg);
    r.start();
    ASSERT_TRUE(installhelppage(r.g.s.ExeDir, "<html>help</html>"));
    r.key(U'h');
    ASSERT_EQ(r.sim.shellOpened.size(), 1u);
    EXPECT_EQ(r.sim.shellOpened[0], "file://" + std::filesystem::temp_directory_path().string() +
                                        "/quorvel%20test%20%231%20%25%C3%BC/Quorvelhelp.htm");
  }
  std::filesystem::remove_all(dir);
}

TEST(Commands, TheHelpPageIsWrittenWhenMissingOrDifferent) {
  platform::sim::SimPlatform sim;
  const std::string dir = sim.programDir();
  const std::string path = dir + kHelpPageName;
  const auto text = [&] {
    const auto bytes = readFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
  };
  EXPECT_TRUE(installhelppage(dir, "first"));
  EXPECT_EQ(text(), "first");
  EXPECT_TRUE(installhelppage(dir, "second"));
  EXPECT_EQ(text(), "second");
  const auto written = std::filesystem::last_write_time(path);
  EXPECT_TRUE(installhelppage(dir, "second"));
  EXPECT_EQ(std::filesystem::last_write_time(path), written) << "the same page is left alone";
}

}  // namespace
}  // namespace qv
