#include "game/computerturn.h"

#include "computer/cube.h"
#include "computer/evalplay.h"
#include "computer/odds.h"
#include "engine/dice.h"
#include "game/turn.h"
#include "scene/scene.h"

namespace qv {

namespace {

TTurnDecision decide(Game& g, int side) {
  TGameState& s = g.s;
  return decideplay(g.decision, s.board, side, s.dice.Die1, s.dice.Die2, s.dice.Rolls, s.rnd,
                    s.match, s.cube, s.settings);
}

bool nomove(const TTurnDecision& d) {
  return d.choice == TChoice::NoMove || d.noOdds;
}

}  // namespace

void mutanegrutoate(Game& g) {
  TGameState& s = g.s;
  s.Busy = 1;
  calcphases(s);
  const TTurnDecision d = decide(g, ComputerSide);
  if (nomove(d)) {
    if (s.settings.SoundFX) {
      g.pf.loop().delay(200);
      g.hooks->play(g, Sound::Refuse);
    }
    g.pf.loop().delay(200);
    s.Busy = 0;
    if (s.settings.WhiteDice == 1 && !s.AutoFinish) endturn(g);
    return;
  }
  g.search.ComputerPlan = d.play;
  g.pf.loop().processMessages();
  g.pf.loop().delay(500);
  s.PlanStepInFlight = 0;
  s.PlanLastStep = 0;
  s.ComputerPlanStep = 1;
}

void mutaalbtoate(Game& g) {
  TGameState& s = g.s;
  s.Busy = 1;
  g.pf.loop().delay(500);
  calcphases(s);
  const TTurnDecision d = decide(g, HumanSide);
  if (nomove(d)) {
    g.pf.loop().delay(200);
    s.Busy = 0;
    return;
  }
  g.search.HumanPlan = d.play;
  g.pf.loop().processMessages();
  s.PlanStepInFlight = 0;
  s.PlanLastStep = 0;
  s.HumanPlanStep = 1;
}

void SpeedButtonRound6Click(Game& g) {
  TGameState& s = g.s;
  if (s.settings.SoundFX) {
    g.hooks->play(g, Sound::Click);
    g.pf.loop().delay(30);
  }
  if (!humancanrewind(s)) return;
  backtoroll(g);
  mutaalbtoate(g);
}

void procente(Game& g) {
  const TGameState& s = g.s;
  procente(s.board, oddsinputs(s.match, s.cube, s.settings), s.dice.Rolls, g.odds, g.shown);
}

bool computerdoublesnow(Game& g) {
  return computerdoubles(g.s.board, g.s.cube, g.s.match, g.s.settings);
}

void computeroffersdouble(Game& g) {
  if (g.s.settings.VoiceAlerts) g.hooks->play(g, Sound::DoubleVoice);
  askquestion(g, qComputerDoubles, kGrow, "Cube", "Computer doubles the game stake.",
              "Do you agree with?", "", 2);
}

bool computertakesnow(Game& g) {
  return computertakes(g.s.board, g.s.cube, g.s.match, g.s.settings);
}

}  // namespace qv
