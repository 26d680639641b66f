#include "game/mainform.h"

#include <algorithm>

#include "engine/board.h"
#include "engine/dice.h"
#include "game/commands.h"
#include "game/savecommands.h"
#include "game/screens.h"
#include "game/sound.h"
#include "game/timers.h"
#include "game/turn.h"
#include "records/files.h"
#include "records/history.h"
#include "records/savegame.h"
#include "records/settings.h"
#include "scene/panels.h"
#include "scene/scene.h"

namespace qv {

namespace {

// The views of the game screen besides the board, whose pointer shows their hints.
constexpr const char* kPanelViews[] = {"Image322", "Image323", "Image325", "Image326", "Image328"};
constexpr const char* kScreenViews[] = {"Image321", "Image322", "Image323", "Image324",
                                        "Image325", "Image326", "Image328"};

// Where the D key presses the board: on the cube's column, between the two halves.
constexpr int kDoubleKeyX = 384, kDoubleKeyY = 310;

constexpr char32_t kEnter = 13, kEscape = 27, kSpace = 32;

char32_t upcase(char32_t c) {
  return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c;
}

const ControlPlace& placeof(std::string_view name) {
  return *std::find_if(kLayout.begin(), kLayout.end(),
                       [name](const ControlPlace& c) { return name == c.name; });
}

// The window's controls at their places: the splash picture and its progress bar centred on
// the screen, the background centred, the buttons from the layout table and the question panel
// over the board. All but the splash picture and the bar start hidden.
void placewindow(Game& g, const ScreenOrigin& o) {
  GameHooks& h = *g.hooks;
  const platform::ScreenInfo screen = g.pf.screen();
  const int splashX = (screen.width - kSplashWidth) / 2;
  const int splashY = (screen.height - kSplashHeight) / 2;
  h.placecontrol(g, "Image2", splashX, splashY);
  h.placecontrol(g, "Gauge1", (screen.width - kGaugeWidth) / 2, splashY + kGaugeTopInSplash);
  h.placecontrol(g, "Image1", o.x, o.y);
  const ControlPlace& board = placeof("Image321");
  h.placecontrol(g, "Panel1", o.x + board.dx + kPanel1BoardX, o.y + board.dy + kPanel1BoardY);
  for (const ControlPlace& c : kLayout)
    if (std::string_view(c.name).starts_with("SpeedButtonRound"))
      h.placecontrol(g, c.name, o.x + c.dx, o.y + c.dy);

  h.showcontrol(g, "Image2", true);
  h.showcontrol(g, "Gauge1", true);
  h.setprogress(g, 0);
  h.showcontrol(g, "Image1", false);
  h.showcontrol(g, "Panel1", false);
  for (int b : kToolbarButtons) h.showcontrol(g, buttonname(b), false);
}

// The views at their places, hidden until the start-up sequence shows them; the board takes
// the mouse, the panels show their hints.
void placeviews(Game& g, const ScreenOrigin& o) {
  for (const ControlPlace& c : kLayout) {
    if (platform::LayeredView* v = viewof(g, c.name)) {
      v->setPosition(o.x + c.dx, o.y + c.dy);
      v->setVisible(false);
    }
  }
  wireboard(g);
  for (const char* name : kPanelViews) {
    platform::LayeredView* v = viewof(g, name);
    if (!v) continue;
    const std::string control = name;
    v->setMouseHandler([&g, control](const platform::MouseEvent& e, platform::Layer*) {
      if (e.action == platform::MouseAction::Move) hoverhint(g, control);
    });
  }
}

void readsettings(Game& g) {
  TGameState& s = g.s;
  const SettingsRecord r = loadSettings(s.ExeDir);
  s.settings = r.settings;
  s.match.Length = r.matchLength;
  s.match.Score = r.score;
  s.match.InProgress = r.matchInProgress ? 1 : 0;
  s.profile.Rating = r.rating;
  s.profile.Experience = r.experience;
}

// The end of the splash: the game screen with its views and buttons.
void revealscreen(Game& g) {
  GameHooks& h = *g.hooks;
  h.showcontrol(g, "Image2", false);
  h.showcontrol(g, "Gauge1", false);
  h.showcontrol(g, "Image1", true);
  for (const char* name : kScreenViews)
    if (platform::LayeredView* v = viewof(g, name)) v->setVisible(true);
  for (int b : kToolbarButtons) h.showcontrol(g, buttonname(b), true);
}

}  // namespace

ScreenOrigin screenorigin(const platform::ScreenInfo& screen) {
  return {(screen.width - kBackgroundWidth) / 2, (screen.height - kBackgroundHeight) / 2};
}

std::string buttonname(int button) {
  return "SpeedButtonRound" + std::to_string(button);
}

platform::LayeredView* viewof(Game& g, const std::string& name) {
  Scene& sc = g.scene;
  if (name == "Image321") return sc.board;
  if (name == "Image322") return sc.computerCount;
  if (name == "Image323") return sc.humanCount;
  if (name == "Image324") return sc.hint;
  if (name == "Image325") return sc.computerName;
  if (name == "Image326") return sc.humanName;
  if (name == "Image328") return sc.score;
  return nullptr;
}

void FormCreate(Game& g, const platform::Image& digits) {
  TGameState& s = g.s;
  platform::EventLoop& loop = g.pf.loop();

  s.Busy = 1;
  // The colour depth has been checked by the program's entry, before the window was made.

  s.Pending = PendingAction::None;
  s.AutoFinish = 0;
  s.InFlight = 0;
  s.CubeClicked = 0;
  s.DoubleDropped = 0;
  s.QuestionOpen = 0;
  s.match.GameNumber = 0;
  s.match.CrawfordGame = 0;
  s.ShownStyle = 255;  // the first drawing of the marks always happens
  s.ShownMarks.fill(0);
  s.ClickShift = {};
  s.LastTargetSlot = 0;
  s.match.MatchStart = s.match.GameStart = loop.now();
  s.PlanStepInFlight = 0;
  s.HumanPlanStep = 0;
  s.ComputerPlanStep = 0;
  s.FadeOut = 0;

  seedGenerators(s.rnd, s.uni, loop.highResCounter());
  installgameloop(g);
  s.ExeDir = g.pf.programDir();
  s.SystemDir = g.pf.systemDir();
  // Writes cut short by a crash or a kill leave their temporaries: remove ours, only those.
  removeStaleTemporaries(s.ExeDir, {kSettingsFileName, kNicknameFileName, kHelpPageName,
                                    "history.csv", "quorvellog.txt"});
  removeStaleTemporaries(s.SystemDir, {kAutoSaveName});

  const ScreenOrigin origin = screenorigin(g.pf.screen());
  placewindow(g, origin);
  loaddigits(g, digits);

  // HumanSide and ComputerSide are constants (engine/sides.h). Who opens the first game in
  // alternate mode is drawn once.
  const std::uint32_t r = s.rnd.random(10);
  s.ComputerStartsNext = r >= 5 ? 1 : 0;
  s.HumanToMove = s.ComputerStartsNext ? 0 : 1;

  s.GameInProgress = 0;
  s.match.InProgress = 0;
  readsettings(g);
  applyvolumes(g);
  s.HumanName = loadNickname(s.ExeDir, g.pf.userName());
  s.profile.HumanName = s.HumanName;
  s.ComputerName = "Computer";
  g.screens.history = loadhistory(s.ExeDir);

  setv(s.SlotPoint, s.settings.FlipSides);
  buildscene(g);
  placeviews(g, origin);

  s.match.MatchAvgRoll = {0, 0};
  s.match.MatchDoublets = {0, 0};
  s.EvalStats = {0, 0, 0, 0};

  if (!resumeautosave(g)) {
    // No game is in progress: the board shows the starting position and a throw of the dice.
    initposition(g);
    rolldice(g, false);
  }

  s.SplashTicks = 0;
  loop.setTimerEnabled(g.timers.Timer1, true);
  s.InFlight = 0;
  loop.setTimerEnabled(g.timers.Timer2, true);
  // The window covers the whole screen above the desktop's panels, so nothing is hidden here
  // and nothing needs showing again at the exit or on minimizing.
}

void Timer1Timer(Game& g) {
  TGameState& s = g.s;
  if (s.SplashTicks == kRevealTick - 1) revealscreen(g);
  if (s.SplashTicks < kRevealTick) {
    ++s.SplashTicks;
    g.hooks->setprogress(g, std::min(3 * s.SplashTicks, 100));
    return;
  }
  g.pf.loop().setTimerEnabled(g.timers.Timer1, false);
  drawdice(g, s.HumanToMove ? HumanSide : ComputerSide, s.dice.Die1, s.dice.Die2, 0, 0, false);
  fadeinpieces(g);  // the dice of the side to move come in with the checkers
  if (s.settings.VoiceAlerts) g.hooks->play(g, Sound::Welcome);
  g.hooks->showhint(g, "Welcome !");
  s.Busy = 0;
  if (s.GameInProgress)  // the game saved at the last exit
    askquestion(g, qGameLoaded, kGrow, "Game loaded", "Resume your last play", "", "", 1);
}

void FormKeyPress(Game& g, char32_t c) {
  TGameState& s = g.s;
  HandlerGate gate(s);
  if (!gate) return;            // a key while another handler waits is dropped
  if (screenkey(g, c)) return;  // a screen over the game screen takes the keys
  const char32_t k = upcase(c);
  if (s.QuestionOpen) {
    if (k == kEnter || k == kSpace) {
      SpeedButtonRound11Click(g);
      return;
    }
    if (k == kEscape || k == U'N') {
      // No exists only where the panel shows it; on a notice these keys are its OK.
      if (s.QuestionButtons == 2)
        SpeedButtonRound12Click(g);
      else
        SpeedButtonRound11Click(g);
      return;
    }
  }
  for (const KeyCommand& kc : kKeyCommands) {
    if (kc.key == k) {
      clickbutton(g, kc.button);
      return;
    }
  }
  if (k == U'D' && s.GameInProgress && !s.QuestionOpen && !s.SceneBusy && !s.InFlight && !s.Busy) {
    // The same as pressing the cube: the board's press handler takes it as a wish to double.
    s.CubeClicked = 1;
    Image321MouseDown(g, platform::MouseEvent{platform::MouseAction::Down,
                                              platform::MouseButton::Left,
                                              {},
                                              kDoubleKeyX,
                                              kDoubleKeyY});
  }
}

// ---- FormHooks ----

void FormHooks::showcomputername(Game& g) {
  qv::showcomputername(g);
}
void FormHooks::ovalalb(Game& g) {
  qv::ovalalb(g);
}
void FormHooks::showscore(Game& g) {
  qv::showscore(g);
}
void FormHooks::showhumancount(Game& g) {
  qv::showhumancount(g);
}
void FormHooks::showcomputercount(Game& g) {
  qv::showcomputercount(g);
}
void FormHooks::showhint(Game& g, const std::string& text) {
  qv::showhint(g, text);
}
void FormHooks::fadehint(Game& g, std::uint8_t alpha) {
  sethintalpha(g, alpha);
}

void FormHooks::hidegamescreen(Game& g) {
  for (const char* name : kScreenViews)
    if (platform::LayeredView* v = viewof(g, name)) v->setVisible(false);
  for (int b : kToolbarButtons) showcontrol(g, buttonname(b), false);
  showcontrol(g, "Panel1", false);
}

void FormHooks::play(Game&, Sound s) {
  if (sounds) sounds->play(s);
}

bool FormHooks::setvolume(Game&, Sound s, int percent) {
  return !sounds || sounds->setvolume(s, percent);
}

}  // namespace qv
