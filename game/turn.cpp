#include "game/turn.h"
#include "game/computerturn.h"

#include <cstdio>

#include "computer/search.h"
#include "engine/board.h"
#include "engine/dice.h"
#include "engine/rules.h"
#include "game/match.h"
#include "game/savecommands.h"
#include "records/savegame.h"
#include "scene/scene.h"

namespace qv {

namespace {

using platform::MouseButton;
using platform::MouseEvent;

std::size_t at(int i) {
  return static_cast<std::size_t>(i);
}

constexpr int kPanelPicture = 2;
constexpr int kPanelWidth = 400, kPanelHeight = 300;
constexpr int kPanelLeft = 193, kPanelTop = 150;

void sound(Game& g, Sound s) {
  if (g.s.settings.SoundFX) g.hooks->play(g, s);
}

// The refusal: its sound and a short pause, when sounds are on.
void refuse(Game& g) {
  if (!g.s.settings.SoundFX) return;
  g.hooks->play(g, Sound::Refuse);
  g.pf.loop().delay(100);
}

void clicksound(Game& g) {
  if (!g.s.settings.SoundFX) return;
  g.hooks->play(g, Sound::Click);
  g.pf.loop().delay(30);
}

void redrawPanels(Game& g) {
  g.hooks->showcomputername(g);
  g.hooks->ovalalb(g);
  g.hooks->showscore(g);
}

void afterMove(Game& g) {
  calcphases(g.s);
  countpips(g);
}

bool holdsHuman(const TGameState& s, int slot) {
  const int p = s.SlotPoint[at(slot)];
  return s.board.PointCount[at(p)] > 0 && s.board.PointOwner[at(p)] == HumanSide;
}

bool inputBlocked(const TGameState& s) {
  // During an automatic finish the finish plays both sides: the board takes no press.
  return !programidle(s) || !s.GameInProgress || s.AutoFinish;
}

// Launches the move of the checker on slot to its destination code with die. The keys held by the
// press that launched it (none for a planned step) decide whether the checker goes on after it
// lands.
void launch(Game& g, int slot, int die, int code, platform::KeyMods mods) {
  sound(g, Sound::Move);
  usedie(g, die);
  g.s.ClickShift = mods;
  if (code == kBearOff) {
    flyoff(g, slot);
    g.s.LastTargetSlot = static_cast<std::uint8_t>(slot);
    return;
  }
  const int to = g.s.SlotPoint[at(targetPoint(code))];
  flymove(g, slot, to);
  g.s.LastTargetSlot = static_cast<std::uint8_t>(to);
}

void launchEntry(Game& g, int side, int die, int code, platform::KeyMods mods) {
  sound(g, Sound::Move);
  usedie(g, die);
  g.s.ClickShift = mods;
  const int to = g.s.SlotPoint[at(targetPoint(code))];
  flyenter(g, to, side);
  g.s.LastTargetSlot = static_cast<std::uint8_t>(to);
  afterMove(g);
}

void plannedMove(Game& g, int slot, int die, int code) {
  if (code == kIllegal) {
    refuse(g);
    g.s.PlanStepInFlight = 0;
    return;
  }
  launch(g, slot, die, code, {});
  afterMove(g);
}

void plannedEntry(Game& g, int side, int die, int code) {
  if (code == kIllegal) {
    refuse(g);
    g.s.PlanStepInFlight = 0;
    return;
  }
  launchEntry(g, side, die, code, {});
}

// A taken double goes into the turn snapshot at once, so that a save before the next roll keeps it.
void keepcube(TGameState& s) {
  s.snapshot.cubeValue = s.cube.Value;
  s.snapshot.cubeOwner = s.cube.Owner;
}

void mark(TGameState& s, int point) {
  s.Marks[s.SlotPoint[at(point)]] = 1;
}

// Closes the panel: click, hide the buttons, remove the panel layer above the checkers.
void closequestion(Game& g) {
  clicksound(g);
  g.hooks->hidequestionbuttons(g);
  platform::LayeredView* board = g.scene.board;
  if (board && board->layerCount() > LastSprite + 1) board->removeLayer(LastSprite + 1);
  if (board) board->repaint();
  g.s.QuestionOpen = 0;
}

void runPending(Game& g) {
  const PendingAction a = g.s.Pending;
  switch (a) {
    case PendingAction::Load:
      SpeedButtonRound4ClickDublura(g);
      break;
    case PendingAction::NewGame:
      SpeedButtonRound1ClickDublura(g);
      break;
    case PendingAction::Exit:
      SpeedButtonRound2ClickDublura(g);
      break;
    case PendingAction::None:
      break;
  }
  g.s.Pending = PendingAction::None;
}

// The computer's turn after its roll (the roll is counted and shown).
void computerRolls(Game& g) {
  TGameState& s = g.s;
  rolldice(g, true);
  s.dice.Rolls[ComputerSide]++;
  drawdice(g, ComputerSide, s.dice.Die1, s.dice.Die2, 255, 255, true);
  dicestats(s.dice, ComputerSide);
  mutanegrutoate(g);
}

}  // namespace

void usedie(Game& g, int die) {
  TDice& d = g.s.dice;
  int i = 0;
  while (i < 4 && d.Remaining[at(i)] != die) ++i;
  if (i == 4 || die == 0) return;
  d.Remaining[at(i)] = 0;
  std::uint8_t i1 = 255, i2 = 255;
  if (d.Die1 != d.Die2) {
    if (!diceleft(g.s)) {
      i1 = i2 = 192;
    } else if (die == d.Die1) {
      i1 = 192;
    } else {
      i2 = 192;
    }
  } else {
    int played = 0;
    for (auto r : d.Remaining) played += r == 0;
    static constexpr std::uint8_t kDim[5][2] = {
        {255, 255}, {192, 255}, {128, 255}, {128, 192}, {128, 128}};
    i1 = kDim[played][0];
    i2 = kDim[played][1];
  }
  drawdice(g, g.s.HumanToMove, d.Die1, d.Die2, i1, i2, false);
  g.pf.loop().processMessages();
}

void humanmove(Game& g, int slot, MouseButton button, platform::KeyMods mods) {
  if (!humancanmove(g.s)) {
    refuse(g);
    endturn(g);
    return;
  }
  int die = pickdie(g.s, button);
  int code = die ? humantarget(g.s, slot, die) : kIllegal;
  if (code == kIllegal) {
    die = pickdie(g.s, otherButton(button));
    code = die ? humantarget(g.s, slot, die) : kIllegal;
  }
  if (code == kIllegal) {
    refuse(g);
    endturn(g);
    return;
  }
  launch(g, slot, die, code, mods);
  afterMove(g);
}

void humanenter(Game& g, MouseButton button, platform::KeyMods mods) {
  int die = pickdie(g.s, button);
  int code = die ? humanentry(g.s, die) : kIllegal;
  if (code == kIllegal) {
    die = pickdie(g.s, otherButton(button));
    code = die ? humanentry(g.s, die) : kIllegal;
  }
  if (code == kIllegal) {
    refuse(g);
    endturn(g);
    return;
  }
  launchEntry(g, HumanSide, die, code, mods);
}

void planhumanmove(Game& g, int slot, int die) {
  sound(g, Sound::Move);
  plannedMove(g, slot, die, humantarget(g.s, slot, die));
}

void computermove(Game& g, int slot, int die) {
  plannedMove(g, slot, die, computertarget(g.s, slot, die));
}

void planhumanenter(Game& g, int die) {
  plannedEntry(g, HumanSide, die, humanentry(g.s, die));
}

void computerenter(Game& g, int die) {
  plannedEntry(g, ComputerSide, die, computerentry(g.s, die));
}

void markmoves(Game& g, int slot) {
  TGameState& s = g.s;
  s.Marks.fill(0);
  const int p = s.SlotPoint[at(slot)];
  const TBoard& b = s.board;
  if (holdsHuman(s, slot) && s.HumanToMove) {
    const auto& r = s.dice.Remaining;
    // Single dice.
    for (int d : r)
      if (d > 0 && p + d <= 24 && openForHuman(b, p + d)) mark(s, p + d);
    // Both dice of a non-double, through either die's point.
    if (r[0] && r[1] && r[0] != r[1] && p + r[0] + r[1] <= 24) {
      if ((openForHuman(b, p + r[0]) || openForHuman(b, p + r[1])) &&
          openForHuman(b, p + r[0] + r[1]))
        mark(s, p + r[0] + r[1]);
    }
    // A double, two, three and four steps on, each only when the one before it was marked.
    if (s.dice.Die1 == s.dice.Die2) {
      const int d = s.dice.Die1;
      int sum = 0;
      for (int v : r) sum += v;
      if (sum >= 2 * d && p + 2 * d <= 24 && openForHuman(b, p + d) && openForHuman(b, p + 2 * d)) {
        mark(s, p + 2 * d);
        if (sum >= 3 * d && p + 3 * d <= 24 && openForHuman(b, p + 3 * d)) {
          mark(s, p + 3 * d);
          if (sum == 4 * d && p + 4 * d <= 24 && openForHuman(b, p + 4 * d)) mark(s, p + 4 * d);
        }
      }
    }
  }
  showmarks(g);
  g.pf.loop().processMessages();
}

void markentries(Game& g) {
  TGameState& s = g.s;
  s.Marks.fill(0);
  if (s.HumanToMove)
    for (int d : s.dice.Remaining)
      if (d > 0 && openForHuman(s.board, d)) mark(s, d);
  showmarks(g);
  g.pf.loop().processMessages();
}

void cubapasat(Game& g) {
  const TGameState& s = g.s;
  if (s.QuestionOpen || s.SceneBusy || s.InFlight || s.Busy || !s.GameInProgress || s.AutoFinish)
    return;
  g.s.CubeClicked = 1;
}

void Image321MouseDown(Game& g, const MouseEvent& e) {
  TGameState& s = g.s;
  // The cube's mark belongs to this press alone, whatever becomes of it.
  const bool cube = s.CubeClicked;
  s.CubeClicked = 0;
  if (inputBlocked(s)) return;
  if (cube) {
    // The human asks to double.
    clicksound(g);
    const bool mayDouble = s.settings.DoublingCube && !s.HumanToMove && s.cube.Value != 64 &&
                           s.cube.Value + s.match.Score[HumanSide] < s.match.Length;
    if (!mayDouble) {
      refuse(g);
    } else if (!s.settings.CrawfordRule || !crawfordgame(s)) {
      if (s.cube.Owner == HumanSide || s.cube.Value == 1) {
        if (s.settings.VoiceAlerts) g.hooks->play(g, Sound::DoubleVoice);
        askquestion(g, qHumanDoubles, kGrow, "Cube", "Do you want to double", "game's stake?", "",
                    2);
      } else {
        refuse(g);
      }
    } else {
      askquestion(g, qCrawford, kGrow, "Rule alert", "You cannot double now",
                  "due to the Crawford rule!", "", 1);
    }
    return;
  }
  const int slot = hitslot(e.x, e.y);
  if (slot >= 1 && slot <= 24 && holdsHuman(s, slot) && s.HumanToMove &&
      s.board.Bar[HumanSide] == 0) {
    if (diceleft(s))
      humanmove(g, slot, e.button, e.mods);
    else
      endturn(g);
  } else if (slot == 25 && s.board.Bar[HumanSide] > 0 && s.HumanToMove) {
    if (diceleft(s))
      humanenter(g, e.button, e.mods);
    else
      endturn(g);
  } else {
    endturn(g);
  }
}

namespace {
// The marks under the pointer (mouse move and release).
void hovermarks(Game& g, const MouseEvent& e) {
  TGameState& s = g.s;
  s.Marks.fill(0);
  if (s.settings.BarDisplay != 0) {
    const int slot = hitslot(e.x, e.y);
    if (slot >= 1 && slot <= 24 && holdsHuman(s, slot) && s.HumanToMove) {
      if (s.board.Bar[HumanSide] == 0) markmoves(g, slot);
      return;
    }
    if (slot == 25 && s.board.Bar[HumanSide] > 0 && s.HumanToMove) {
      markentries(g);
      return;
    }
  }
  showmarks(g);
}
}  // namespace

void Image321MouseMove(Game& g, const MouseEvent& e) {
  if (g.s.HintFade == 0) g.s.HintText.clear();
  if (inputBlocked(g.s)) return;
  hovermarks(g, e);
}

void Image321MouseUp(Game& g, const MouseEvent& e) {
  if (!g.s.GameInProgress) return;
  hovermarks(g, e);
}

bool humanmustplaymore(const TGameState& s) {
  TSearchState ws{};
  return mustplaymore(ws, s.snapshot, s.dice.Remaining, s.HumanToMove);
}

void endturn(Game& g) {
  TGameState& s = g.s;
  if (!s.GameInProgress || finished(s.board, HumanSide) || finished(s.board, ComputerSide)) return;
  if (s.HumanToMove) {
    if (diceleft(s)) {
      // A turn cannot be passed while a legal move is left.
      if (s.board.Phase[HumanSide] == phOnBar ? humancanenter(s) : humancanmove(s)) return;
      g.pf.loop().delay(100);
      if (humanmustplaymore(s)) {
        askquestion(g, qAllDice, kGrow, "Rule alert", "You have to play all dice",
                    "or the higher one!", "Restoring position...", 1);
        return;
      }
    }
    s.HumanToMove = 0;
    s.ClickShift = {};
    redrawPanels(g);
    // The computer may double before it rolls.
    const bool cubeFree = s.cube.Value == 1 || s.cube.Owner == ComputerSide;
    if (s.settings.DoublingCube && cubeFree &&
        s.cube.Value + s.match.Score[ComputerSide] < s.match.Length &&
        (!s.settings.CrawfordRule || !crawfordgame(s)) && !s.AutoFinish && computerdoublesnow(g)) {
      computeroffersdouble(g);
      return;
    }
    computerRolls(g);
    return;
  }
  // The human's turn begins.
  s.HumanToMove = 1;
  redrawPanels(g);
  rolldice(g, true);
  s.dice.Rolls[HumanSide]++;
  drawdice(g, HumanSide, s.dice.Die1, s.dice.Die2, 255, 255, true);
  dicestats(s.dice, HumanSide);
}

void askquestion(Game& g, int code, char mark, const std::string& title, const std::string& line1,
                 const std::string& line2, const std::string& line3, int buttons) {
  TGameState& s = g.s;
  s.QuestionCode = static_cast<std::uint8_t>(code);
  s.QuestionButtons = static_cast<std::uint8_t>(buttons);
  s.QuestionOpen = 1;
  platform::LayeredView* board = g.scene.board;
  if (!board) return;
  // The panel goes just above the topmost checker, so flying checkers pass under it.
  platform::Layer& panel = board->insertLayer(std::min(LastSprite + 1, board->layerCount()));
  panel.setPicture(kPanelPicture);
  panel.setMode(platform::DrawMode::Blend);
  panel.setAlpha(255);
  platform::Canvas& c = panel.bitmap();
  c.drawText(30, 27, title, platform::Font{"Arial", 10, true}, 0xFFD0D0FFu, 2);
  const platform::Font lineFont{"Arial", 12, true};
  const std::string lines[3] = {line1, line2, line3};
  for (int i = 0; i < 3; ++i) {
    const int x = (kPanelWidth - c.textWidth(lines[i], lineFont)) / 2 - 13;
    c.drawText(x, 85 + 20 * i, lines[i], lineFont, 0xFFB0B0EFu, 3);
  }
  panel.changed();
  if (mark == kGrow) {
    s.QuestionGrowing = 1;
    for (int i = 1; i <= 10; ++i) {
      const double top = kPanelHeight / 2 - (kPanelHeight * i * 5) / 100 + 150;
      const double height = (kPanelHeight * i * 10) / 100;
      panel.setLocation({double(kPanelLeft), top, double(kPanelLeft + kPanelWidth), top + height});
      if (i % 2 == 0) panel.setAlpha(static_cast<std::uint8_t>(25 * i));
      board->repaint();
      g.pf.loop().delay(1);
    }
    s.QuestionGrowing = 0;
  } else {
    panel.setLocation({double(kPanelLeft), double(kPanelTop), double(kPanelLeft + kPanelWidth),
                       double(kPanelTop + kPanelHeight)});
  }
  board->repaint();
  g.hooks->showquestionbuttons(g, buttons);
}

void SpeedButtonRound11Click(Game& g) {
  TGameState& s = g.s;
  if (!s.QuestionOpen || s.QuestionGrowing) return;
  closequestion(g);
  switch (s.QuestionCode) {
    case qGameLoaded:
      std::remove((s.SystemDir + kAutoSaveName).c_str());
      std::remove((s.SystemDir + kMatchStateName).c_str());
      calcphases(s);
      countpips(g);
      if (!s.HumanToMove) mutanegrutoate(g);
      return;
    case qResignLoad:
    case qResignNew:
    case qResignExit:
    case qResignStop:
      // Resigning: the computer wins the game; the waiting command runs once it is acknowledged.
      s.board.Pips[ComputerSide] = 0;
      s.DoubleDropped = 0;
      endgame(g, false);
      return;
    case qAllDice:
      SpeedButtonRound7Click(g);
      break;
    case qGameOver:
      if (s.match.Score[HumanSide] >= s.match.Length ||
          s.match.Score[ComputerSide] >= s.match.Length) {
        s.match.Score = {0, 0};
        g.hooks->showcomputername(g);
        g.hooks->ovalalb(g);
        s.match.InProgress = 0;
        g.hooks->showscore(g);
      }
      break;
    case qHumanDoubles:
      if (!computertakesnow(g)) {
        s.board.Pips[HumanSide] = 0;
        s.DoubleDropped = 1;
        endgame(g, false);
        return;
      }
      s.cube.Value = static_cast<std::uint8_t>(s.cube.Value * 2);
      s.cube.Owner = ComputerSide;
      keepcube(s);
      movecube(g, CubeRowComputer, 's');
      break;
    case qComputerDoubles:
      s.cube.Value = static_cast<std::uint8_t>(s.cube.Value * 2);
      s.cube.Owner = HumanSide;
      keepcube(s);
      movecube(g, CubeRowHuman, 's');
      computerRolls(g);
      break;
    default:  // notices: nothing to do
      break;
  }
  runPending(g);
}

void SpeedButtonRound12Click(Game& g) {
  TGameState& s = g.s;
  if (!s.QuestionOpen || s.QuestionGrowing) return;
  closequestion(g);
  if (s.QuestionCode == qComputerDoubles) {
    s.board.Pips[ComputerSide] = 0;
    s.DoubleDropped = 1;
    endgame(g, false);
  }
  // A refused resignation cancels the command that asked for it.
  s.Pending = PendingAction::None;
}

bool humancanrewind(const TGameState& s) {
  return !s.AutoFinish && programidle(s) && s.GameInProgress && s.HumanToMove;
}

void backtoroll(Game& g) {
  TGameState& s = g.s;
  const TTurnSnapshot& t = s.snapshot;
  s.board.PointCount = t.counts;
  s.board.PointOwner = t.owners;
  s.board.Off = t.off;
  s.board.Bar = t.bar;
  setremaining(s.dice);
  s.ClickShift = {};
  rebuildscene(g, true);
  drawdice(g, HumanSide, s.dice.Die1, s.dice.Die2, 255, 255, false);
  calcphases(s);
}

void SpeedButtonRound7Click(Game& g) {
  clicksound(g);
  if (humancanrewind(g.s)) backtoroll(g);
}

void IdleHandler(Game& g) {
  TGameState& s = g.s;
  if (!s.InFlight || s.SceneBusy) return;
  HandlerGate gate(s);
  if (!gate) return;
  if (stepflight(g)) return;  // still moving: the next idle pass brings the next frame
  const bool followOn = s.ClickShift.shift || s.ClickShift.ctrl;
  s.ClickShift = {};
  if (followOn && s.HumanToMove && !s.PlanStepInFlight && !s.AutoFinish) {
    // The press was made with Shift or Ctrl: the same checker goes on with the next die, when it
    // still stands on the board and no checker waits on the bar.
    const int slot = s.LastTargetSlot;
    markmoves(g, slot);
    s.InFlight = 0;
    g.pf.loop().delay(300);
    if (s.GameInProgress && s.HumanToMove && diceleft(s) && s.board.Bar[HumanSide] == 0 &&
        slot >= 1 && slot <= 24 && holdsHuman(s, slot))
      humanmove(g, slot, MouseButton::Left);
    return;
  }
  if (s.PlanStepInFlight) {
    if (s.settings.WhiteDice == 1 || !s.PlanLastStep) g.pf.loop().delay(300);
    s.PlanStepInFlight = 0;
  }
  s.InFlight = 0;
}

void wireboard(Game& g) {
  g.scene.onCubePress = [&g] {
    HandlerGate gate(g.s);
    if (gate) cubapasat(g);
  };
  g.scene.onCubeMove = [&g] {
    if (g.s.HintText != "Double the game stake") g.hooks->showhint(g, "Double the game stake");
  };
  g.scene.board->setMouseHandler([&g](const MouseEvent& e, platform::Layer*) {
    HandlerGate gate(g.s);
    if (!gate) {
      // A press while another handler runs is dropped, and so is the cube's mark it left.
      if (e.action == platform::MouseAction::Down) g.s.CubeClicked = 0;
      return;
    }
    switch (e.action) {
      case platform::MouseAction::Down:
        Image321MouseDown(g, e);
        break;
      case platform::MouseAction::Move:
        Image321MouseMove(g, e);
        break;
      case platform::MouseAction::Up:
        Image321MouseUp(g, e);
        break;
    }
  });
}

}  // namespace qv
