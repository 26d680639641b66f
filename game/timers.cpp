#include "game/timers.h"

#include "engine/board.h"
#include "game/mainform.h"
#include "game/match.h"
#include "game/turn.h"

namespace qv {

namespace {

// One step of a plan: launches step k (when it has a die), then skips empty steps.
// Returns the new step index (5: the last step was launched).
std::uint8_t launchstep(Game& g, const TPlay& plan, std::uint8_t k, bool computer) {
  TGameState& s = g.s;
  const TStep& step = plan.step(k);
  if (step.Die > 0) {
    s.PlanStepInFlight = 1;
    const int side = computer ? ComputerSide : HumanSide;
    const bool onBar = s.board.Phase[static_cast<std::size_t>(side)] == phOnBar;
    const int slot = step.From >= 1 && step.From <= 24 ? s.SlotPoint[step.From] : 0;
    if (computer) {
      if (onBar)
        computerenter(g, step.Die);
      else
        computermove(g, slot, step.Die);
    } else {
      if (onBar)
        planhumanenter(g, step.Die);
      else
        planhumanmove(g, slot, step.Die);
    }
  }
  s.PlanLastStep = 0;
  ++k;
  for (int i = 0; i < 3; ++i)
    if (k < 5 && plan.step(k).Die == 0) ++k;
  if (k == 5) s.PlanLastStep = 1;
  return k;
}

}  // namespace

void stepplans(Game& g) {
  TGameState& s = g.s;
  if (s.PlanStepInFlight) return;
  if (s.ComputerPlanStep > 0) {
    if (s.ComputerPlanStep > 4) {
      s.PlanStepInFlight = 0;
      s.ComputerPlanStep = 0;
      s.Busy = 0;
      // During an automatic finish the finish timer alone passes the turns.
      if (s.settings.WhiteDice == 1 && !s.AutoFinish) endturn(g);
    } else {
      s.ComputerPlanStep = launchstep(g, g.search.ComputerPlan, s.ComputerPlanStep, true);
    }
  }
  if (s.HumanPlanStep > 0 && !s.PlanStepInFlight) {
    if (s.HumanPlanStep > 4) {
      s.PlanStepInFlight = 0;
      s.HumanPlanStep = 0;
      s.Busy = 0;
    } else {
      s.HumanPlanStep = launchstep(g, g.search.HumanPlan, s.HumanPlanStep, false);
    }
  }
}

void Timer2Timer(Game& g) {
  TGameState& s = g.s;
  stepplans(g);
  // A side has borne off its last checker: the game ends.
  if (s.GameInProgress && programidle(s) &&
      (finished(s.board, HumanSide) || finished(s.board, ComputerSide))) {
    s.DoubleDropped = 0;
    endgame(g, true);
  }
  // The hint strip covers its text again over 25 ticks.
  if (s.HintFade > 0) {
    --s.HintFade;
    g.hooks->fadehint(g, static_cast<std::uint8_t>(250 - 10 * s.HintFade));
  }
}

void installgameloop(Game& g) {
  // A tick that comes while another handler waits is skipped: the next one comes soon.
  auto gated = [&g](void (*tick)(Game&)) {
    return [&g, tick] {
      HandlerGate gate(g.s);
      if (gate) tick(g);
    };
  };
  g.timers = installMainLoop(g.pf.loop(), {gated(Timer1Timer), gated(Timer2Timer),
                                           gated(Timer3Timer), [&g] { IdleHandler(g); }});
}

}  // namespace qv
