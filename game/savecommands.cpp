#include "game/savecommands.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "game/computerturn.h"
#include "game/logbook.h"
#include "game/match.h"
#include "game/turn.h"
#include "game/versioncheck.h"
#include "records/savegame.h"
#include "records/settings.h"
#include "scene/scene.h"

namespace qv {

namespace {

void clicksound(Game& g) {
  if (!g.s.settings.SoundFX) return;
  g.hooks->play(g, Sound::Click);
  g.pf.loop().delay(30);
}

void errorsound(Game& g) {
  if (!g.s.settings.SoundFX) return;
  g.hooks->play(g, Sound::Refuse);
  g.pf.loop().delay(100);
}

platform::FileDialogOptions dialog(const TGameState& s, const char* title) {
  return platform::FileDialogOptions{title, savedgamesfolder(s), "Saved games (*.sav)", "sav"};
}

// The statistics of a game that starts from a saved roll: that roll counts as each side's first.
void startloadedgame(TGameState& s) {
  resetgamestats(s);
  s.dice.Rolls = {1, 1};
  s.dice.AvgRoll = {0, 0};
  s.dice.Doublets = {0, 0};
  s.MaxPips = {0, 0};
}

// announce: say "Game loaded" once loaded (the load button does; a load that follows a
// resignation does not).
void load(Game& g, bool announce) {
  TGameState& s = g.s;
  if (s.AutoFinish || !programidle(s)) return;
  s.Pending = PendingAction::Load;
  if (s.GameInProgress) {
    askquestion(g, qResignLoad, kGrow, "Game in progress", "Do you want to resign?", "", "", 2);
    return;
  }
  s.Pending = PendingAction::None;
  if (s.match.InProgress) {
    askquestion(g, qMatchInProgress, kGrow, "Match in progress", "Finish it then load a game", "",
                "", 1);
    return;
  }
  s.GameInProgress = 0;
  s.Busy = 1;
  const auto path = g.pf.openFileDialog(dialog(s, "Load a game"));
  if (!path) {
    s.Busy = 0;
    return;
  }
  const auto record = readSavedGame(*path);
  if (!record) {
    errorsound(g);
    s.Busy = 0;
    return;
  }
  applySavedGame(s, *record);
  if (announce && s.settings.VoiceAlerts) {
    g.hooks->play(g, Sound::GameLoaded);
    g.pf.loop().delay(100);
  }
  s.match.InProgress = 0;
  s.match.GameStart = g.pf.loop().now();
  fadeoutpieces(g);
  rebuildscene(g, false);
  fadeinpieces(g);
  startloadedgame(s);
  calcphases(s);
  countpips(g);
  s.Busy = 0;
  if (!s.HumanToMove) mutanegrutoate(g);
}

// The automatic save of a match game: the turn snapshot, and the game's place in the match.
void autosave(Game& g) {
  const TGameState& s = g.s;
  // A failed write never stops the exit.
  writeSavedGame(s.SystemDir + kAutoSaveName, s.snapshot);
  writeMatchPlace(s.SystemDir + kMatchStateName, {s.match.GameNumber, s.match.CrawfordGame});
}

// The farewell: "Bye bye" over the board, fading out.
void farewell(Game& g) {
  TGameState& s = g.s;
  platform::LayeredView* view = g.scene.farewell;
  platform::LayeredView* board = g.scene.board;
  if (!view || view->layerCount() == 0) return;
  if (board)
    view->setPosition(board->x() + (board->width() - view->width()) / 2,
                      board->y() + (board->height() - view->height()) / 2);
  platform::Layer& l = view->layer(0);
  l.setAlpha(200);
  platform::Canvas& c = l.bitmap();
  const platform::Font font{"Arial", 14, true};
  const std::string text = "Bye bye, " + s.HumanName;
  const int x = (view->width() - c.textWidth(text, font)) / 2;
  c.drawText(x + 3, 103, text, font, 0xFF010101u, 4);
  c.drawText(x, 100, text, font, 0xFFA0A0CFu, 4);
  l.changed();
  if (s.settings.VoiceAlerts) g.hooks->play(g, Sound::ByeBye);
  view->setVisible(true);
  view->repaint();
  g.pf.loop().delay(150);
  for (int i = 0; i <= 20; ++i) {
    l.setAlpha(static_cast<std::uint8_t>(std::lround(255.0 - 40.0 * std::sqrt(double(i)))));
    view->repaint();
    g.pf.loop().delay(60);
  }
}

void exitcommand(Game& g) {
  TGameState& s = g.s;
  if (s.AutoFinish || s.QuestionOpen) return;
  abandonversioncheck(g);  // its answer would open a panel over the farewell
  s.Pending = PendingAction::Exit;
  s.Busy = 1;
  if (s.GameInProgress) {
    const std::string autosavePath = s.SystemDir + kAutoSaveName;
    if (!s.match.InProgress || !s.settings.AutosaveOnExit ||
        std::filesystem::exists(autosavePath)) {
      askquestion(g, qResignExit, kGrow, "Game in progress", "Do you want to resign?", "", "", 2);
      s.Busy = 0;
      return;
    }
    autosave(g);
  }
  s.Pending = PendingAction::None;
  s.HintText.clear();
  g.pf.loop().setTimerEnabled(g.timers.Timer2, false);
  g.hooks->hidegamescreen(g);
  farewell(g);
  saveini(s.ExeDir, settingsrecord(s));
  // The desktop's panels were never hidden on this platform: nothing to show again.
  g.pf.loop().quit();
}

}  // namespace

std::string savedgamesfolder(const TGameState& s) {
  const std::string dir = s.ExeDir + "Saved";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

void SpeedButtonRound5Click(Game& g) {
  clicksound(g);
  TGameState& s = g.s;
  if (s.AutoFinish || !programidle(s) || !s.GameInProgress) return;
  s.Busy = 1;
  if (const auto path = g.pf.saveFileDialog(dialog(s, "Save a game")))
    writeSavedGame(*path, s.snapshot);
  s.Busy = 0;
}

void SpeedButtonRound4Click(Game& g) {
  clicksound(g);
  load(g, true);
}

void SpeedButtonRound4ClickDublura(Game& g) {
  load(g, false);
}

void SpeedButtonRound2Click(Game& g) {
  clicksound(g);
  exitcommand(g);
}

void SpeedButtonRound2ClickDublura(Game& g) {
  exitcommand(g);
}

void sessionend(Game& g) {
  TGameState& s = g.s;
  if (g.pf.loop().quitting()) return;
  if (s.GameInProgress && s.match.InProgress && s.settings.AutosaveOnExit) autosave(g);
  saveini(s.ExeDir, settingsrecord(s));
  g.pf.loop().quit();
}

bool resumeautosave(Game& g) {
  TGameState& s = g.s;
  const auto record = readSavedGame(s.SystemDir + kAutoSaveName);
  if (!record) return false;  // missing or invalid: a rejected file stays where it is
  applySavedGame(s, *record);
  const platform::DateTime now = g.pf.loop().now();
  writelog(g, "Game resumed at: " + logtime(g, now) + ", " + logdate(g, now));
  // Which game of the match it is and which was the Crawford game, when kept beside it.
  const auto place = readMatchPlace(s.SystemDir + kMatchStateName);
  s.match.GameNumber = place ? place->gameNumber : 1;
  s.match.CrawfordGame = place ? place->crawfordGame : 0;
  s.match.InProgress = 1;
  s.match.GameStart = now;
  s.match.MatchStart = now;
  rebuildscene(g, false);
  calcphases(s);
  startloadedgame(s);
  return true;
}

}  // namespace qv
