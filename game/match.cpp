#include "game/match.h"

#include <cmath>
#include <cstdio>

#include "engine/board.h"
#include "engine/dice.h"
#include "game/computerturn.h"
#include "game/logbook.h"
#include "game/turn.h"
#include "records/rating.h"
#include "records/settings.h"
#include "records/timetext.h"
#include "scene/scene.h"

namespace qv {

namespace {

void clicksound(Game& g) {
  if (!g.s.settings.SoundFX) return;
  g.hooks->play(g, Sound::Click);
  g.pf.loop().delay(30);
}

void newgame(Game& g) {
  TGameState& s = g.s;
  if (s.AutoFinish || !programidle(s)) return;
  s.Pending = PendingAction::NewGame;
  if (s.GameInProgress) {
    askquestion(g, qResignNew, kGrow, "Game in progress", "Do you want to resign?", "", "", 2);
    return;
  }
  s.Pending = PendingAction::None;
  s.Busy = 1;
  TMatch& m = s.match;
  if (!m.InProgress) {  // a new match begins
    m.GameNumber = 0;
    m.CrawfordGame = 0;
    m.MatchStart = g.pf.loop().now();
    m.MatchAvgRoll = {0, 0};
    m.MatchDoublets = {0, 0};
    g.screens.FixedTimeFormat = true;
    writelog(g, "******** Match of " + std::to_string(m.Length) +
                    " started at: " + logtime(g, m.MatchStart) + ", " + logdate(g, m.MatchStart));
    writelog(g, s.HumanName + " - " + "Computer");
  }
  m.InProgress = 1;
  m.GameNumber = static_cast<std::uint8_t>(m.GameNumber + 1);
  // The first game started while a side needs one point is the Crawford game.
  if ((m.Score[HumanSide] + 1 == m.Length || m.Score[ComputerSide] + 1 == m.Length) &&
      m.CrawfordGame == 0)
    m.CrawfordGame = m.GameNumber;
  m.GameStart = g.pf.loop().now();
  initposition(g);
  resetgamestats(s);
  calcphases(s);
  countpips(g);
  if (platform::LayeredView* board = g.scene.board) {
    board->beginUpdate();
    for (int l = FirstSprite; l <= LastSprite && l < board->layerCount(); ++l)
      board->layer(l).setAlpha(255);
    board->endUpdate();
    board->repaint();
  }
  firstmove(g);
  g.pf.loop().processMessages();
  s.Busy = 0;
  if (!s.HumanToMove) mutanegrutoate(g);
}

std::string scoreline(const TMatch& m) {
  return std::to_string(m.Score[HumanSide]) + " - " + std::to_string(m.Score[ComputerSide]);
}

}  // namespace

bool programidle(const TGameState& s) {
  return !s.QuestionOpen && !s.SceneBusy && !s.InFlight && !s.Busy;
}

bool crawfordgame(const TGameState& s) {
  // 0 means "not yet determined"; a game outside a match (a loaded one) is never the Crawford
  // game, whatever the last match left behind.
  return s.match.InProgress && s.match.CrawfordGame != 0 &&
         s.match.CrawfordGame == s.match.GameNumber;
}

void SpeedButtonRound1Click(Game& g) {
  clicksound(g);
  newgame(g);
}

void SpeedButtonRound1ClickDublura(Game& g) {
  newgame(g);
}

void SpeedButtonRound9Click(Game& g) {
  clicksound(g);
  TGameState& s = g.s;
  if (s.AutoFinish || !programidle(s)) return;
  s.Pending = PendingAction::None;
  if (s.GameInProgress)
    askquestion(g, qResignStop, kGrow, "Game in progress", "Do you want to resign?", "", "", 2);
}

void SpeedButtonRound10Click(Game& g) {
  clicksound(g);
  TGameState& s = g.s;
  if (s.AutoFinish || !programidle(s) || !s.GameInProgress) return;
  s.match.SpeedBeforeFinish = s.settings.CheckersSpeed;
  s.settings.CheckersSpeed = 0;
  s.AutoFinishTicks = s.HumanToMove ? 0 : 5;
  // The flag goes up before anything waits: a game that ends inside the first play (its end
  // clears the flag and restores the speed) then leaves nothing behind.
  s.AutoFinish = 1;
  g.pf.loop().setTimerEnabled(g.timers.Timer3, true);
  if (s.HumanToMove) {
    // The human's roll is played for the human, as "Suggest moves" does, with its click.
    if (s.settings.SoundFX) {
      g.hooks->play(g, Sound::Click);
      g.pf.loop().delay(30);
    }
    // A game that ended during the click has cleared the flag: nothing is left to play.
    if (!s.AutoFinish || !s.GameInProgress) return;
    backtoroll(g);
    mutaalbtoate(g);
  }
}

void Timer3Timer(Game& g) {
  TGameState& s = g.s;
  if (!s.AutoFinish || finished(s.board, HumanSide) || finished(s.board, ComputerSide)) {
    g.pf.loop().setTimerEnabled(g.timers.Timer3, false);
    return;
  }
  if (s.Busy || s.InFlight || s.SceneBusy || s.QuestionOpen) return;
  if (++s.AutoFinishTicks <= 5) return;
  const int side = s.HumanToMove ? ComputerSide : HumanSide;
  s.HumanToMove = side == HumanSide ? 1 : 0;
  g.hooks->showcomputername(g);
  g.hooks->ovalalb(g);
  g.hooks->showscore(g);
  rolldice(g, true);
  s.dice.Rolls[static_cast<std::size_t>(side)]++;
  drawdice(g, side, s.dice.Die1, s.dice.Die2, 255, 255, true);
  dicestats(s.dice, side);
  if (side == ComputerSide)
    mutanegrutoate(g);
  else
    mutaalbtoate(g);
}

int resulttype(const TGameState& s, int winner) {
  const auto loser = static_cast<std::size_t>(1 - winner);
  int type = 1;
  if (s.board.Off[loser] == 0) type = 2;
  const TPhase ph = s.board.Phase[loser];
  if (s.settings.BackgammonScore && (ph == phOnBar || ph == phBack) && s.board.Off[loser] == 0)
    type = 3;
  if (s.DoubleDropped) type = 1;
  if (s.settings.DoublingCube && s.settings.JacobyRule && s.cube.Value == 1) type = 1;
  return type;
}

SettingsRecord settingsrecord(const TGameState& s) {
  SettingsRecord r;
  r.settings = s.settings;
  r.matchLength = s.match.Length;
  r.score = s.match.Score;
  r.rating = s.profile.Rating;
  r.experience = s.profile.Experience;
  r.matchInProgress = s.match.InProgress != 0;
  return r;
}

void endgame(Game& g, bool animated) {
  TGameState& s = g.s;
  TMatch& m = s.match;
  if (s.AutoFinish) s.settings.CheckersSpeed = m.SpeedBeforeFinish;
  s.AutoFinish = 0;
  s.GameInProgress = 0;
  g.hooks->showhumancount(g);
  g.hooks->showcomputercount(g);

  const int winner = s.board.Pips[HumanSide] == 0 ? HumanSide : ComputerSide;
  const auto w = static_cast<std::size_t>(winner);
  const int type = resulttype(s, winner);
  const int points = type * s.cube.Value;
  m.LastPoints = static_cast<std::uint8_t>(points);
  static const char* kResult[] = {"", "Single", "Gammon", "Backgammon"};
  const std::string result =
      std::string(kResult[type]) + " " + std::to_string(points) + (points == 1 ? " pt." : " pts.");
  const std::string winnerText = winner == HumanSide ? "White player wins" : "Black player wins";

  TMatch after = m;
  after.Score[w] += static_cast<std::uint32_t>(points);
  const platform::DateTime now = g.pf.loop().now();
  writelog(g, "Game finished at: " + logtime(g, now) + ", " + logdate(g, now) + "   " +
                  scoreline(after));

  const char mark = animated ? kGrow : ' ';
  if (m.InProgress) {
    m.Score[w] += static_cast<std::uint32_t>(points);
    std::string prefix;
    if (m.Score[HumanSide] >= m.Length || m.Score[ComputerSide] >= m.Length) {
      prefix = "and the match ";
      m.InProgress = 0;
      if (s.settings.GameLevel == 3) {
        const RatingUpdate u = updaterating(s.profile.Rating, s.profile.Experience, m.Length,
                                            m.Score[HumanSide] >= m.Length);
        s.profile.Rating = u.rating;
        s.profile.Experience = u.experience;
      }
      hsave(g);
      writelog(g, ">>>>>>>> Match ended at: " + logtime(g, now) + ", " + logdate(g, now) + "   " +
                      scoreline(m));
      writelog(g, "\r\n");
    }
    // The match score, rating and experience survive a crash from here on.
    saveini(s.ExeDir, settingsrecord(s));
    g.hooks->showcomputername(g);
    g.hooks->ovalalb(g);
    g.hooks->showscore(g);
    askquestion(g, qGameOver, mark, "Game over", winnerText, result, prefix + scoreline(m), 1);
    const double n = m.GameNumber ? m.GameNumber : 1;
    for (std::size_t side = 0; side < 2; ++side) {
      m.MatchAvgRoll[side] = ((n - 1) * m.MatchAvgRoll[side] + s.dice.AvgRoll[side]) / n;
      m.MatchDoublets[side] =
          static_cast<std::uint16_t>(m.MatchDoublets[side] + s.dice.Doublets[side]);
    }
  } else {
    askquestion(g, qGameOver, mark, "Loaded game over", winnerText, result, "", 1);
    m.MatchAvgRoll = s.dice.AvgRoll;
    m.MatchDoublets = s.dice.Doublets;
  }
  if (s.settings.VoiceAlerts) {
    g.pf.loop().delay(100);
    g.hooks->play(g, winner == HumanSide ? Sound::HumanWins : Sound::ComputerWins);
  }
}

void SpeedButtonRound19Click(Game& g) {
  clicksound(g);
  if (g.s.AutoFinish || !programidle(g.s)) return;
  g.pf.shellOpen(ratingsmail(g.s.profile.Rating, g.s.profile.Experience));
}

}  // namespace qv
